// The IRC-over-WebSocket chat client: login, tags, one channel, lines delivered as chat lines; the
// socket's thread is joined before its members go.
#include "platform/chat/IrcChatClient.h"

#include <algorithm>

#include "platform/chat/WebSocketClient.h"

namespace scrivora::platform {

namespace {

// Turns socket events into chat events and outgoing text into IRC lines. ConnectAsync creates the
// socket; OnOpen sends the login, the server's 001 leads to the JOIN, and the echoed JOIN fills
// joined_, which SendMessage requires. OnText splits frames into lines for HandleLine. The
// socket's thread and callers share handlers_, joined_ and two flags under mutex_, which is
// released before a handler runs. Names are compared in the lower case made here, which changes
// only A to Z.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return text;
}

std::string WithoutHash(const std::string& channel) { return channel.starts_with('#') ? channel.substr(1) : channel; }

// The chat service's NOTICE texts for a refused login.
bool IsLoginFailure(const std::string& text) {
    return text.find("Login authentication failed") != std::string::npos ||
           text.find("Improperly formatted auth") != std::string::npos;
}

}  // namespace

std::optional<IrcChatLine> ChatLineFrom(const IrcMessage& message) {
    // A PRIVMSG needs a target and a text, such as "#room" and "hi". A target of just "#" leaves
    // an empty channel and is dropped below.
    if (message.command != "PRIVMSG" || message.params.size() < 2) return std::nullopt;
    IrcChatLine line;
    line.channel = WithoutHash(message.params.front());
    if (line.channel.empty()) return std::nullopt;
    line.login = message.SourceNick();
    line.userId = message.Tag("user-id").value_or("");
    line.displayName = message.Tag("display-name").value_or("");
    const std::string& text = message.params.back();
    if (const auto action = CtcpActionText(text)) {
        line.action = true;
        line.text = std::string(*action);
    } else {
        line.text = text;
    }
    if (const auto sent = message.Tag("tmi-sent-ts")) line.sentAt = ParseIrcMillis(*sent);
    return line;
}

IrcChatClient::IrcChatClient(IrcChatClientConfig config) : config_(std::move(config)) {
    // Normalised once here, so that HandleLine can compare the sender's lower-cased nick directly
    // with config_.login.
    config_.channel = Lower(WithoutHash(config_.channel));
    config_.login = Lower(config_.login);
}

IrcChatClient::~IrcChatClient() {
    ClearHandlers();
    // The socket's thread runs this client's members (HandleLine uses socket_): it is
    // stopped and joined first, and only then does the socket go with the members.
    if (socket_) socket_->Shutdown();
}

void IrcChatClient::SetHandlers(Handlers handlers) {
    std::lock_guard lock(mutex_);
    handlers_ = std::move(handlers);
}

// Returns a copy so that a handler runs without the lock. It may then call SetHandlers or
// SendMessage, which take the same non-recursive mutex.
IrcChatClient::Handlers IrcChatClient::CurrentHandlers() const {
    std::lock_guard lock(mutex_);
    return handlers_;
}

bool IrcChatClient::ConnectAsync(std::string* error) {
    // Nothing in this class resets socket_, so a client object makes one connection attempt in its
    // lifetime.
    if (socket_) {
        if (error) *error = "already connecting";
        return false;
    }
    WebSocketClient::Callbacks callbacks;
    callbacks.onOpen = [this] { OnOpen(); };
    callbacks.onText = [this](const std::string& frame) { OnText(frame); };
    callbacks.onFail = [this](const std::string& reason) {
        if (auto handler = CurrentHandlers().onConnectionError) handler(reason);
    };
    callbacks.onClose = [this] {
        bool refused = false;
        bool asked = false;
        {
            // The flags are copied in a scope of their own, because CurrentHandlers locks mutex_
            // again. A refused login is not reported a second time here, as onIncorrectLogin has
            // already told of it.
            std::lock_guard lock(mutex_);
            joined_.clear();
            refused = loginFailed_;
            asked = closing_;
        }
        const Handlers handlers = CurrentHandlers();
        if (asked) {
            if (handlers.onDisconnected) handlers.onDisconnected();
        } else if (!refused && handlers.onConnectionError) {
            // The server ended the connection: the chat is lost.
            handlers.onConnectionError("connection closed by the server");
        }
    };
    // Stored before Connect, because the callbacks send through socket_.
    socket_ = std::make_unique<WebSocketClient>(std::move(callbacks));
    return socket_->Connect(config_.url, config_.openTimeoutMs, error);
}

void IrcChatClient::OnOpen() {
    std::string token = config_.oauthToken;
    if (!token.starts_with("oauth:")) token = "oauth:" + token;
    // The tags capability makes the server attach the user-id, display-name and tmi-sent-ts that
    // ChatLineFrom reads.
    SendLine("CAP REQ :twitch.tv/tags twitch.tv/commands");
    SendLine("PASS " + IrcSafeText(token));
    SendLine("NICK " + IrcSafeText(config_.login));
}

void IrcChatClient::OnText(const std::string& frame) {
    for (const std::string_view text : SplitIrcLines(frame)) {
        // A line that is not IRC is skipped; the rest of the frame still counts.
        if (const auto message = ParseIrcLine(text)) HandleLine(*message);
    }
}

void IrcChatClient::HandleLine(const IrcMessage& message) {
    const std::string& command = message.command;
    if (command == "PING") {
        SendLine("PONG :" + IrcSafeText(message.Trailing()));
    } else if (command == "001") {
        // The join waits for 001, the welcome that the server sends once the login is accepted.
        SendLine("JOIN #" + IrcSafeText(config_.channel));
    } else if (command == "NOTICE" && IsLoginFailure(message.Trailing())) {
        {
            std::lock_guard lock(mutex_);
            // The flag is set before the handler runs, so a repeated notice calls it only once and
            // onClose can see that the login was refused.
            if (loginFailed_) return;
            loginFailed_ = true;
        }
        if (auto handler = CurrentHandlers().onIncorrectLogin) handler();
        // Close and not Shutdown, since this runs on the socket's own thread, which Shutdown waits
        // for.
        socket_->Close();
    } else if (command == "JOIN" && !message.params.empty() && Lower(message.SourceNick()) == config_.login) {
        const std::string channel = Lower(WithoutHash(message.params.front()));
        {
            std::lock_guard lock(mutex_);
            if (std::find(joined_.begin(), joined_.end(), channel) != joined_.end()) return;
            joined_.push_back(channel);
        }
        if (auto handler = CurrentHandlers().onJoined) handler(channel);
    } else if (command == "PRIVMSG") {
        if (const auto line = ChatLineFrom(message))
            if (auto handler = CurrentHandlers().onMessage) handler(*line);
    }
}

bool IrcChatClient::SendLine(const std::string& line) { return socket_ && socket_->SendText(line + "\r\n"); }

bool IrcChatClient::SendMessage(const std::string& channel, const std::string& text) {
    // Sending uses the stored name, so "#Room" goes out as "room" if that channel is joined.
    const auto joined = JoinedChannel(channel);
    if (!joined) return false;
    return SendLine("PRIVMSG #" + *joined + " :" + IrcSafeText(text));
}

void IrcChatClient::DisconnectAsync() {
    {
        std::lock_guard lock(mutex_);
        // Set before Close, so that onClose finds it and reports a requested disconnect instead of
        // a lost connection.
        closing_ = true;
    }
    if (socket_) socket_->Close();
}

std::vector<std::string> IrcChatClient::JoinedChannels() const {
    std::lock_guard lock(mutex_);
    return joined_;
}

std::optional<std::string> IrcChatClient::JoinedChannel(const std::string& name) const {
    const std::string wanted = Lower(WithoutHash(name));
    std::lock_guard lock(mutex_);
    for (const std::string& channel : joined_)
        if (channel == wanted) return channel;
    return std::nullopt;
}

}  // namespace scrivora::platform
