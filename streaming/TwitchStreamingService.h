#pragma once
// The Twitch chat as a streaming service of the hub: it turns the chat client's lines into
// chat lines (action lines ignored), posts the game's announcements to the own channel,
// and re-checks its access token every 45 minutes; an invalid token ends the connection
// and the sign-in.
//
// The chat client's events run on its own thread: lines go straight into the hub's queue
// (which any thread may fill), a connection error is posted to the main thread. The token
// re-check is scheduled on the main thread's clock (Update, once a frame), runs on the HTTP
// client's worker and reaches the service through the validation relay.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "core/RequiredHook.h"
#include "core/GameClock.h"
#include "platform/chat/IrcChatClient.h"
#include "platform/runtime/MainThreadQueue.h"
#include "platform/web/HttpClient.h"
#include "streaming/StreamingBridge.h"
#include "streaming/TwitchAuthValidator.h"
#include "streaming/TwitchValidationPoll.h"

namespace scrivora {

class TwitchStreamingService final : public ZoStreamingService,
                                     public std::enable_shared_from_this<TwitchStreamingService> {
public:
    struct Deps {
        platform::HttpClient* http = nullptr;  // the token re-check
        TwitchSettings settings;
        TwitchValidationPoll* validationPoll = nullptr;
        platform::MainThreadQueue* mainThread = nullptr;  // where client-thread errors go
        const GameClock* clock = nullptr;                 // the main thread's clock
        // Required: a token the platform refused must not be tried again (the sign-in
        // prompt fills it).
        RequiredHook<void()> clearLoginCredentials{"TwitchStreamingService::Deps", "clearLoginCredentials"};
    };

    // `hub`: the hub it is handed over to, which outlives it on the main thread.
    TwitchStreamingService(StreamingBridge& hub, std::shared_ptr<platform::IrcChatClient> client, Deps deps);
    ~TwitchStreamingService() override;

    Platform Type() const override { return Platform::Twitch; }
    bool InitialiseService(MsgCallback onMsg, ErrCallback onErr, DisconnectCallback onDisconnect) override;
    void SendMessage(const std::string& text) override;
    void Disconnect() override;
    void DisconnectAsync() override;

    // Once a frame on the main thread: starts the token re-check when it is due.
    void Update();
    void CheckValidationStatus();
    void OnTokenValidationResult(bool valid);

    const std::string& MainChannel() const { return mainChannel_; }

    // A chat line as the hub takes it; nothing for an action line.
    static std::optional<StreamerChatMessage> ToStreamerMessage(const platform::IrcChatLine& line);

private:
    void OnClientError(const std::string& error);

    StreamingBridge& hub_;
    std::shared_ptr<platform::IrcChatClient> client_;
    Deps deps_;
    std::string mainChannel_;
    platform::SubscriptionId validationSubscription_{};
    bool subscribed_ = false;
    bool timerRunning_ = false;
    double nextCheck_ = 0;
    platform::HttpRequestHandle check_;
    // Alive while the service is; the client thread's posts check it first.
    std::shared_ptr<std::atomic<bool>> alive_ = std::make_shared<std::atomic<bool>>(true);
};

}  // namespace scrivora
