#pragma once
// A fake chat service: it connects to nothing. Tests and headless runs hand it over to the
// hub and feed it chat lines as if a viewer had written them (the Twitch and YouTube
// connections take its place in the client). Lines may be fed from any thread.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "streaming/StreamingBridge.h"

namespace scrivora {

class FakeChatService final : public ZoStreamingService {
public:
    explicit FakeChatService(Platform platform, bool initialises = true)
        : platform_(platform), initialises_(initialises) {}

    Platform Type() const override { return platform_; }
    bool InitialiseService(MsgCallback onMsg, ErrCallback onErr, DisconnectCallback onDisconnect) override {
        OnMsg = std::move(onMsg);
        OnErr = std::move(onErr);
        OnDisconnect = std::move(onDisconnect);
        return initialises_;
    }
    void SendMessage(const std::string& text) override { Sent.push_back(text); }
    void Disconnect() override {
        ++DisconnectCalls;
        if (OnDisconnect) OnDisconnect(platform_);
    }
    void DisconnectAsync() override { Disconnect(); }

    // A viewer's line, as the platform would deliver it.
    void Say(const std::string& userId, const std::string& nick, const std::string& msg,
             std::optional<std::chrono::system_clock::time_point> at = std::chrono::system_clock::now()) {
        if (OnMsg) OnMsg(StreamerChatMessage{platform_, userId, nick, msg, at});
    }
    // The connection broke: the flag only, as a service that has not reported it yet.
    void Fail() { HasError = true; }

    std::vector<std::string> Sent;
    int DisconnectCalls = 0;

private:
    Platform platform_;
    bool initialises_;
};

}  // namespace scrivora
