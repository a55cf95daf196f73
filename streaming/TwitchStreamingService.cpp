// The Twitch chat as a hub service: chat lines into the hub's queue from the client thread, errors
// to the main thread.
#include "streaming/TwitchStreamingService.h"

#include "core/log/LogHelper.h"

namespace scrivora {

// Wraps an already connected Twitch chat client as a streaming service. InitialiseService stores
// the hub's callbacks and attaches handlers to the client; Update then starts a token check every
// 45 minutes. A check's result travels through the shared validation poll and returns by
// subscription to OnTokenValidationResult. An invalid token or a client error marks the service as
// failed, reports it and ends in Disconnect, which drops the client; later events find no client
// and are ignored.
TwitchStreamingService::TwitchStreamingService(StreamingBridge& hub, std::shared_ptr<platform::IrcChatClient> client,
                                               Deps deps)
    : hub_(hub), client_(std::move(client)), deps_(std::move(deps)) {}

// Only detaches: no goodbye is sent and no callback runs. subscribed_ keeps a subscription that
// Disconnect already ended from being removed twice.
TwitchStreamingService::~TwitchStreamingService() {
    *alive_ = false;
    if (client_) client_->ClearHandlers();
    if (subscribed_ && deps_.validationPoll)
        deps_.validationPoll->OnValidationComplete().Unsubscribe(validationSubscription_);
}

std::optional<ZoStreamingService::StreamerChatMessage> TwitchStreamingService::ToStreamerMessage(
    const platform::IrcChatLine& line) {
    // Action lines, the "/me" kind, give no message and so never reach the hub.
    if (line.action) return std::nullopt;
    return StreamerChatMessage{Platform::Twitch, line.userId, line.login, line.text, line.sentAt};
}

// The service must already be owned by a shared_ptr, since weak_from_this would otherwise yield an
// empty pointer and errors would be lost. The client must have joined a channel beforehand.
bool TwitchStreamingService::InitialiseService(MsgCallback onMsg, ErrCallback onErr, DisconnectCallback onDisconnect) {
    OnMsg = std::move(onMsg);
    OnErr = std::move(onErr);
    OnDisconnect = std::move(onDisconnect);
    const auto channels = client_ ? client_->JoinedChannels() : std::vector<std::string>{};
    if (channels.empty()) {
        LogHelper::Error("Handed over Twitch client without joined channels!");
        // The callbacks are stored by now, so this failure also reaches OnDisconnect.
        Disconnect();
        return false;
    }
    mainChannel_ = channels.front();

    platform::IrcChatClient::Handlers handlers;
    // Client thread: lines go into the hub's thread-safe queue, errors to the main thread.
    handlers.onMessage = [onMsg = OnMsg](const platform::IrcChatLine& line) {
        // Uses its own copy of the callback, so the client thread never reads the service's
        // members.
        if (const auto message = ToStreamerMessage(line); message && onMsg) onMsg(*message);
    };
    // A weak pointer, because the service owns the client and the client holds these handlers: a
    // shared one would form a cycle that keeps both alive.
    std::weak_ptr<TwitchStreamingService> self = weak_from_this();
    platform::MainThreadQueue* mainThread = deps_.mainThread;
    handlers.onConnectionError = [self, mainThread](const std::string& error) {
        const auto report = [self, error] {
            if (const auto service = self.lock()) service->OnClientError(error);
        };
        if (mainThread) mainThread->Post(report);
        else
            report();
    };
    client_->SetHandlers(std::move(handlers));

    if (deps_.validationPoll) {
        validationSubscription_ = deps_.validationPoll->OnValidationComplete().Subscribe([self](bool valid) {
            if (const auto service = self.lock()) service->OnTokenValidationResult(valid);
        });
        subscribed_ = true;
    }
    timerRunning_ = true;
    // The first check falls due 45 * 60 = 2700 seconds from now, not at once.
    nextCheck_ = UnscaledTimeOf(deps_.clock) + static_cast<double>(TwitchAuthValidator::ValidationIntervalSeconds);
    return true;
}

void TwitchStreamingService::SendMessage(const std::string& text) {
    if (HasError || !client_ || mainChannel_.empty()) return;
    client_->SendMessage(mainChannel_, text);
}

void TwitchStreamingService::Update() {
    if (!timerRunning_ || deps_.clock == nullptr) return;
    const double now = UnscaledTimeOf(deps_.clock);
    // After a long stall the loop below skips the missed times: with nextCheck_ at 2700 and now at
    // 8200 it steps to 5400, 8100 and 10800, and one check runs.
    if (now < nextCheck_) return;
    // One check per interval, however long the frame was.
    while (nextCheck_ <= now) nextCheck_ += static_cast<double>(TwitchAuthValidator::ValidationIntervalSeconds);
    CheckValidationStatus();
}

void TwitchStreamingService::CheckValidationStatus() {
    if (!client_ || client_->Config().oauthToken.empty() || !deps_.http) return;
    LogHelper::Debug("[Twitch] Checking Auth Token validation status...");
    TwitchValidationPoll* poll = deps_.validationPoll;
    // The callback captures just the poll, not the service, so a late reply does not touch a
    // service that is gone.
    check_ = TwitchAuthValidator::ValidateAccessToken(*deps_.http, deps_.settings,
                                                      TwitchAuthValidator::AccessToken(client_->Config().oauthToken),
                                                      false, [poll](const TwitchAuthValidator::Result& result) {
                                                          if (poll) poll->AddValidationResultToQueue(result.valid);
                                                      });
}

void TwitchStreamingService::OnTokenValidationResult(bool valid) {
    LogHelper::Debug(std::string("[Twitch] Received Auth Token Validation: ") + (valid ? "True" : "False") + "!");
    // After Disconnect client_ is null, so a result still on its way is ignored.
    if (valid || !client_) return;
    // Set before the callbacks run, so SendMessage refuses text from here on. The goodbye in
    // Disconnect goes straight to the client and is not held back.
    HasError = true;
    deps_.clearLoginCredentials();
    // Keep the service alive through the hub dropping it.
    const auto keep = shared_from_this();
    if (OnErr) OnErr(Platform::Twitch, "Auth Token expired or revoked!");
    Disconnect();
}

// Unlike an invalid token, a connection error leaves the stored login alone. A second error finds
// client_ empty and is not reported again.
void TwitchStreamingService::OnClientError(const std::string& error) {
    if (!client_) return;
    HasError = true;
    const auto keep = shared_from_this();
    if (OnErr) OnErr(Platform::Twitch, error);
    Disconnect();
}

// The order matters: the subscription and running check end first, then the goodbye is sent while
// the client is still connected, and only then is the client released. A repeated call skips these
// parts but still notifies the hub and OnDisconnect.
void TwitchStreamingService::Disconnect() {
    LogHelper::Debug("[Twitch] Disconnecting streaming service ...");
    if (subscribed_ && deps_.validationPoll) {
        deps_.validationPoll->OnValidationComplete().Unsubscribe(validationSubscription_);
        subscribed_ = false;
    }
    timerRunning_ = false;
    check_.Abandon();
    if (client_) {
        if (!mainChannel_.empty()) client_->SendMessage(mainChannel_, hub_.Localise(TranslateKey::TwitchByeBye));
        client_->ClearHandlers();
        client_->DisconnectAsync();
        client_.reset();
    }
    hub_.DisconnectedAdapter();
    if (OnDisconnect) OnDisconnect(Platform::Twitch);
}

// Does the same work directly on the calling thread; only the client's own disconnect is
// asynchronous.
void TwitchStreamingService::DisconnectAsync() { Disconnect(); }

}  // namespace scrivora
