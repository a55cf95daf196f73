// The local stand-in for the Twitch chat service on 127.0.0.1: IRC lines over WebSocket, nothing
// before the login.
#include "tools/services/LocalChatService.h"

#include <chrono>

#include "platform/chat/IrcMessage.h"

namespace scrivora {

namespace {

// Plays a small chat server: it logs clients in, tracks their channels and passes each message on
// to the channel's other members. The socket server's callbacks add and remove connection entries
// and hand incoming frames to OnText, which handles them line by line. For each line, state
// changes and replies are worked out under the mutex, and sending or closing happens after it is
// released. Connections and channel logs share that mutex, but the logs outlive the connections
// that wrote them.
constexpr const char* kHost = "tmi.twitch.tv";

// Accepts 1 to 25 characters from a-z, 0-9 and underscore. Capitals are refused rather than
// folded, so "#Ann" cannot become a second channel beside "#ann".
bool IsChannelName(const std::string& name) {
    if (name.empty() || name.size() > 25) return false;
    for (const char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

std::string Source(const std::string& login) { return login + "!" + login + "@" + login + "." + kHost; }

}  // namespace

// The callbacks capture this object, so it must stay in place while the server runs. The server is
// built last, once everything the callbacks use exists.
LocalChatService::LocalChatService(TokenCheck checkToken, Clock clock)
    : checkToken_(std::move(checkToken)), clock_(std::move(clock)) {
    platform::WebSocketServer::Callbacks callbacks;
    callbacks.onOpen = [this](platform::WebSocketServer::ConnectionId id) {
        std::lock_guard lock(mutex_);
        connections_[id] = Connection{};
    };
    callbacks.onText = [this](platform::WebSocketServer::ConnectionId id, const std::string& frame) {
        OnText(id, frame);
    };
    callbacks.onClose = [this](platform::WebSocketServer::ConnectionId id) {
        std::lock_guard lock(mutex_);
        connections_.erase(id);
    };
    server_ = std::make_unique<platform::WebSocketServer>(std::move(callbacks));
}

LocalChatService::LocalChatService(const TwitchStandIn& twitch)
    : LocalChatService(
          [&twitch](const std::string& token) -> std::optional<TwitchTestAccount> {
              const auto info = twitch.Check(token);
              return info ? std::optional(info->account) : std::nullopt;
          },
          [&twitch] { return twitch.NowSeconds() * 1000; }) {}

// Stops the server before any member is destroyed, since its callbacks use the mutex and the
// connection map.
LocalChatService::~LocalChatService() { Stop(); }

bool LocalChatService::Start(std::uint16_t port, std::string* error) { return server_->Start(port, error); }

void LocalChatService::Stop() { server_->Stop(); }

std::string LocalChatService::Url() const { return server_->Url(); }

void LocalChatService::Send(platform::WebSocketServer::ConnectionId id, const std::string& line) {
    server_->SendText(id, line + "\r\n");
}

// One frame may carry several lines, for example the whole login. The lock is taken anew for each
// line, and handling stops if the connection has gone in between. The token check and the clock
// are called under the lock, so they must not call back into this service.
void LocalChatService::OnText(platform::WebSocketServer::ConnectionId id, const std::string& frame) {
    for (const std::string_view text : platform::SplitIrcLines(frame)) {
        const auto message = platform::ParseIrcLine(text);
        if (!message) continue;  // the real service ignores what it cannot read
        const std::string& command = message->command;
        // Replies wait here until the mutex is free. The onClose callback takes the same mutex, so
        // closing from inside the locked block could deadlock.
        std::vector<std::pair<platform::WebSocketServer::ConnectionId, std::string>> out;
        bool close = false;
        {
            std::lock_guard lock(mutex_);
            const auto found = connections_.find(id);
            if (found == connections_.end()) return;
            Connection& c = found->second;
            // Capabilities may be requested before the login. The whole requested list is
            // acknowledged, but only "twitch.tv/tags" changes anything: this connection then
            // receives messages with tags.
            if (command == "CAP") {
                if (message->Trailing().find("twitch.tv/tags") != std::string::npos) c.tags = true;
                out.emplace_back(id, std::string(":") + kHost + " CAP * ACK :" + message->Trailing());
            } else if (command == "PASS" && !message->params.empty()) {
                // PASS only stores the token and gets no answer; NICK checks it. A client must
                // therefore send PASS first, or an empty token is checked. "oauth:abc" is stored
                // as "abc".
                std::string token = message->params.front();
                if (token.starts_with("oauth:")) token = token.substr(6);
                c.token = token;
            } else if (command == "NICK" && !message->params.empty() && !c.loggedIn) {
                const auto account = checkToken_ ? checkToken_(c.token) : std::nullopt;
                // The token must belong to exactly the login named, so a valid token cannot be
                // used under another name. With no check function set, every login fails.
                if (!account || account->login != message->params.front()) {
                    out.emplace_back(id, std::string(":") + kHost + " NOTICE * :Login authentication failed");
                    close = true;
                } else {
                    c.loggedIn = true;
                    c.login = account->login;
                    c.userId = account->userId;
                    out.emplace_back(id, std::string(":") + kHost + " 001 " + c.login + " :Welcome, GLHF!");
                    out.emplace_back(id, std::string(":") + kHost + " 376 " + c.login + " :>");
                }
            } else if (command == "PING") {
                // Pings are answered before the login too, because this branch stands above the
                // login test.
                out.emplace_back(id, std::string(":") + kHost + " PONG " + kHost + " :" + message->Trailing());
            } else if (!c.loggedIn) {
                // Nothing but the login before the login.
            } else if (command == "JOIN" && !message->params.empty()) {
                // A name without "#" becomes an empty string, which IsChannelName refuses, so such
                // a join gets no reply.
                const std::string channel =
                    message->params.front().starts_with('#') ? message->params.front().substr(1) : "";
                if (IsChannelName(channel)) {
                    c.channels.insert(channel);
                    out.emplace_back(id, ":" + Source(c.login) + " JOIN #" + channel);
                    // The names list holds only the joining login, even when others are present;
                    // Members gives the full list.
                    out.emplace_back(
                        id, ":" + c.login + "." + kHost + " 353 " + c.login + " = #" + channel + " :" + c.login);
                    out.emplace_back(
                        id, ":" + c.login + "." + kHost + " 366 " + c.login + " #" + channel + " :End of /NAMES list");
                }
            } else if (command == "PART" && !message->params.empty()) {
                const std::string& target = message->params.front();
                if (target.starts_with('#')) c.channels.erase(target.substr(1));
            } else if (command == "PRIVMSG" && message->params.size() >= 2 &&
                       message->params.front().starts_with('#')) {
                const std::string channel = message->params.front().substr(1);
                // Writing needs an earlier JOIN on this connection. Otherwise the line is dropped
                // without a reply and does not reach the log.
                if (c.channels.count(channel) != 0) {
                    const std::string& body = message->params.back();
                    // Logged before delivery, so a line written to a channel with no other members
                    // is still recorded.
                    logs_[channel].push_back(c.login + ": " + body);
                    const std::int64_t ms = clock_ ? clock_()
                                                   : std::chrono::duration_cast<std::chrono::milliseconds>(
                                                         std::chrono::system_clock::now().time_since_epoch())
                                                         .count();
                    const std::string plain = ":" + Source(c.login) + " PRIVMSG #" + channel + " :" + body;
                    // Tag values are escaped because a raw space or semicolon would end the value
                    // early and break the line for the reader.
                    const std::string tagged = "@display-name=" + platform::EscapeIrcTagValue(c.login) +
                                               ";room-id=0;tmi-sent-ts=" + std::to_string(ms) +
                                               ";user-id=" + platform::EscapeIrcTagValue(c.userId) + " " + plain;
                    // The sender gets no copy of its own line. Each receiver gets the form it
                    // asked for, so two members can see the same message with and without tags.
                    for (const auto& [otherId, other] : connections_)
                        if (otherId != id && other.channels.count(channel) != 0)
                            out.emplace_back(otherId, other.tags ? tagged : plain);
                }
            }
        }
        for (const auto& [to, line] : out) Send(to, line);
        if (close) server_->Close(id);
    }
}

std::vector<std::string> LocalChatService::ChannelLog(const std::string& channel) const {
    std::lock_guard lock(mutex_);
    const auto found = logs_.find(channel);
    return found == logs_.end() ? std::vector<std::string>{} : found->second;
}

// Goes by connection, so an account that joined through two connections is listed twice.
std::vector<std::string> LocalChatService::Members(const std::string& channel) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> members;
    for (const auto& [id, c] : connections_)
        if (c.channels.count(channel) != 0) members.push_back(c.login);
    return members;
}

// Copies the ids first and closes without the lock, because onClose locks the mutex and erases
// from the map being walked. The entries are removed by onClose, not here.
void LocalChatService::DropAll() {
    std::vector<platform::WebSocketServer::ConnectionId> ids;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [id, c] : connections_) ids.push_back(id);
    }
    for (const auto id : ids) server_->Close(id);
}

}  // namespace scrivora
