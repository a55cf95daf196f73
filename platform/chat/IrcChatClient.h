#pragma once
// A chat client for IRC over WebSocket (the Twitch chat's form): it logs in with the nick
// and the "oauth:" token, asks for message tags, joins one channel and delivers its
// lines with the sender's id and the server's sent time; it answers the server's PING and
// sends lines to joined channels.
//
// Events run on the client's own thread (the WebSocket thread). Handlers can be replaced or
// cleared at any time from any thread; an event that runs meanwhile uses the old ones.
// The token is never logged or shown.
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/chat/IrcMessage.h"
#include "platform/runtime/OptionalHook.h"

namespace scrivora::platform {

class WebSocketClient;

struct IrcChatLine {
    std::string channel;                                          // without '#'
    std::string userId;                                           // the "user-id" tag
    std::string login;                                            // the sender's nick
    std::string displayName;                                      // the "display-name" tag (may be empty)
    std::string text;                                             // the text; for an action the text inside the action
    bool action = false;                                          // a CTCP ACTION ("/me") line
    std::optional<std::chrono::system_clock::time_point> sentAt;  // the "tmi-sent-ts" tag
};

// Turns a PRIVMSG into a chat line; nothing for any other line or one without a channel.
std::optional<IrcChatLine> ChatLineFrom(const IrcMessage& message);

struct IrcChatClientConfig {
    std::string url;         // "wss://..." (or "ws://127.0.0.1:..." for the local stand-in)
    std::string login;       // the nick, lower case
    std::string oauthToken;  // with or without the leading "oauth:"
    std::string channel;     // to join, without '#'; lower-cased when joined
    int openTimeoutMs = 10000;
};

class IrcChatClient {
public:
    struct Handlers {
        // Optional: the sign-in prompt's check connection reads no chat lines.
        OptionalHook<void(const IrcChatLine&)> onMessage;
        // Optional: only the sign-in prompt waits for the join; the audience service does not.
        OptionalHook<void(const std::string& channel)> onJoined;
        // Optional: only the sign-in prompt tells the player the login was refused.
        OptionalHook<void()> onIncorrectLogin;
        // Optional: a notification; a connection that fails without a listener just ends.
        OptionalHook<void(const std::string& error)> onConnectionError;
        // After DisconnectAsync; a connection the server ends is a connection error.
        // Optional: the game never waits for a disconnect it asked for.
        OptionalHook<void()> onDisconnected;
    };

    explicit IrcChatClient(IrcChatClientConfig config);
    ~IrcChatClient();  // never from one of its handlers
    IrcChatClient(const IrcChatClient&) = delete;
    IrcChatClient& operator=(const IrcChatClient&) = delete;

    void SetHandlers(Handlers handlers);
    void ClearHandlers() { SetHandlers({}); }

    // Starts connecting; false (with the reason) when the address is unusable.
    bool ConnectAsync(std::string* error = nullptr);
    // A PRIVMSG to a joined channel; line breaks in `text` are removed. False when not
    // connected or the channel is not joined.
    bool SendMessage(const std::string& channel, const std::string& text);
    // Starts closing the connection; the disconnected event follows.
    void DisconnectAsync();

    std::vector<std::string> JoinedChannels() const;
    // The joined channel of that name (compared without case), if joined.
    std::optional<std::string> JoinedChannel(const std::string& name) const;
    const IrcChatClientConfig& Config() const { return config_; }

private:
    void OnOpen();
    void OnText(const std::string& frame);
    void HandleLine(const IrcMessage& message);
    Handlers CurrentHandlers() const;
    bool SendLine(const std::string& line);

    IrcChatClientConfig config_;
    mutable std::mutex mutex_;
    Handlers handlers_;
    std::vector<std::string> joined_;
    bool loginFailed_ = false;
    bool closing_ = false;  // DisconnectAsync was called
    std::unique_ptr<WebSocketClient> socket_;
};

}  // namespace scrivora::platform
