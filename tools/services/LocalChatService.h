#pragma once
// The local chat service: it stands for the Twitch chat service (IRC lines over WebSocket)
// on 127.0.0.1. A client logs in with "PASS oauth:<token>" and "NICK <login>" (the token
// must be one the identity stand-in issued to that login), joins channels and writes; every
// line written to a channel goes to its other members with the tags the real service adds
// ("user-id", "display-name", "tmi-sent-ts"). Test chatters are ordinary clients: they sign
// in as test accounts, join the streamer's channel and type.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/chat/WebSocketServer.h"
#include "tools/services/TwitchStandIn.h"

namespace scrivora {

class LocalChatService {
public:
    // Whose token this is (without "oauth:"); nothing for an unknown one.
    using TokenCheck = std::function<std::optional<TwitchTestAccount>(const std::string& token)>;
    // Milliseconds since the Unix epoch, for the sent times (tests step it); empty: system clock.
    using Clock = std::function<std::int64_t()>;

    explicit LocalChatService(TokenCheck checkToken, Clock clock = {});
    // Over the stand-in's tokens and clock.
    explicit LocalChatService(const TwitchStandIn& twitch);
    ~LocalChatService();

    bool Start(std::uint16_t port = 0, std::string* error = nullptr);
    void Stop();
    std::string Url() const;  // "ws://127.0.0.1:<port>"

    // The lines written to a channel so far, as "login: text" (the farewell line included).
    std::vector<std::string> ChannelLog(const std::string& channel) const;
    // Logins in a channel now.
    std::vector<std::string> Members(const std::string& channel) const;
    // Ends every connection as a broken chat would.
    void DropAll();

private:
    struct Connection {
        std::string token;
        std::string login;
        std::string userId;
        bool loggedIn = false;
        bool tags = false;
        std::set<std::string> channels;
    };
    void OnText(platform::WebSocketServer::ConnectionId id, const std::string& frame);
    void Send(platform::WebSocketServer::ConnectionId id, const std::string& line);

    TokenCheck checkToken_;
    Clock clock_;
    mutable std::mutex mutex_;
    std::map<platform::WebSocketServer::ConnectionId, Connection> connections_;
    std::map<std::string, std::vector<std::string>> logs_;
    std::unique_ptr<platform::WebSocketServer> server_;
};

}  // namespace scrivora
