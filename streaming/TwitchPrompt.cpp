// The Twitch sign-in through the browser's implicit flow and the chat connection; whose token it is
// comes from the check.
#include "streaming/TwitchPrompt.h"

#include <chrono>

#include "core/log/LogHelper.h"
#include "core/StrongRandom.h"
#include "platform/codec/JwtClaims.h"
#include "platform/codec/TextEncoding.h"
#include "streaming/StreamingBridge.h"

namespace scrivora {

namespace {

// Signs a user in to Twitch through the system browser and turns the stored login into a live chat
// connection. StartOauthLogin opens a loopback listener and the browser; HandleRequest judges the
// callback on the listener thread and posts the verdict to FinishCallback, which has the token
// checked online before the credentials are set. ConnectStreamingService then starts a chat client
// whose handlers write just a shared atomic state, and Update polls that state each frame until
// EndConnectionAttempt hands the client to a streaming service or reports the failure. Callbacks
// that can arrive late hold a copy of the alive_ flag and test it before touching the prompt.
bool Blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// Yields an empty string for blank text. The +1 counts the last kept character: for " / " both
// ends are index 1, so the length is 1 - 1 + 1 = 1 and "/" is left.
std::string Trimmed(const std::string& text) {
    const auto from = text.find_first_not_of(" \t\r\n");
    if (from == std::string::npos) return {};
    const auto to = text.find_last_not_of(" \t\r\n");
    return text.substr(from, to - from + 1);
}

// The page at "/": the browser holds the tokens in the address's fragment, which it never
// sends; the script turns the fragment into a query and loads that address.
constexpr const char* kRedirectPage =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Twitch</title></head><body><script>\n"
    "if (window.location.hash) {\n"
    "  var target = window.location.href.replace(\"#\", \"?\");\n"
    "  console.log(\"Redirecting to \" + target);\n"
    "  window.location.href = target;\n"
    "}\n"
    "</script></body></html>";
constexpr const char* kSuccessPage =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body><b>DONE!</b><br>"
    "(You can close this tab/window now)</body></html>";
constexpr const char* kFailurePage =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body><b>FAILED!</b><br>"
    "(You have to retry. You can close this tab/window now)</body></html>";

platform::ListenerResponse Html(const char* page) { return {200, "text/html; charset=utf-8", page, {}}; }

// Takes Unix seconds and writes UTC, so 0 gives "1970-01-01 00:00:00Z". That form has 20
// characters, which fits the 32-byte buffer with its terminator.
std::string ExpiryText(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%SZ", &utc);
    return text;
}

}  // namespace

TwitchPrompt::TwitchPrompt(StreamingBridge& hub, Deps deps) : hub_(hub), deps_(std::move(deps)) {}

TwitchPrompt::~TwitchPrompt() {
    *alive_ = false;
    // alive_ is already false here, so a callback still queued for the main thread returns at its
    // first test instead of using the destroyed prompt.
    StopListener();
    check_.Abandon();
    if (client_) client_->ClearHandlers();
}

std::string TwitchPrompt::CachedName() const {
    return deps_.preferences ? deps_.preferences->GetString(kUsernameKey, "") : std::string();
}

bool TwitchPrompt::CachedSaveLogin() const {
    // A missing key reads as 1, so saving the login is on until the user turns it off; it is also
    // on when there is no preference store.
    return deps_.preferences ? deps_.preferences->GetInt(kSaveLoginKey, 1) != 0 : true;
}

bool TwitchPrompt::StreamingServiceConnected() const { return hub_.TwitchConnected(); }

// Both values come from a token check that passed, so a name that is merely cached in the
// preferences does not allow connecting.
bool TwitchPrompt::IsLoggedInAndCanConnect() const { return !Blank(credentialUser_) && !Blank(credentialToken_); }

void TwitchPrompt::HandleLoginToggleClick(bool value) {
    if (!deps_.preferences) return;
    deps_.preferences->SetInt(kSaveLoginKey, value ? 1 : 0);
    deps_.preferences->Save();
}

// Clears memory even without a preference store. The save-login choice is left as it is, so it
// survives a logout.
void TwitchPrompt::ClearCachedLoginCredentials() {
    credentialUser_.clear();
    credentialToken_.clear();
    if (!deps_.preferences) return;
    deps_.preferences->SetString(kUsernameKey, "");
    deps_.preferences->SetString(kAccessTokenKey, "");
    deps_.preferences->SetString(kIdTokenKey, "");
    deps_.preferences->Save();
}

void TwitchPrompt::ClearCachedLoginData() {
    ClearCachedLoginCredentials();
    deps_.refresh();
}

std::int64_t TwitchPrompt::UtcNow() const {
    if (deps_.utcNowSeconds) return deps_.utcNowSeconds();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Runs the kept token through the online check before it can be used; until the reply arrives the
// credentials stay unset and connecting is refused.
void TwitchPrompt::CheckSavedLogin() {
    const std::string name = CachedName();
    const std::string token = deps_.preferences ? deps_.preferences->GetString(kAccessTokenKey, "") : "";
    const std::string idToken = deps_.preferences ? deps_.preferences->GetString(kIdTokenKey, "") : "";
    // All three kept values must be present. The ID token is tested just for being there; it plays
    // no further part in this check.
    if (Blank(name) || Blank(token) || Blank(idToken) || !deps_.http) {
        ClearCachedLoginData();
        return;
    }
    std::shared_ptr<std::atomic<bool>> alive = alive_;
    // The true asks for the minimum remaining lifetime as well. An unreachable service counts as
    // invalid, so that case also forgets the kept login.
    check_ = TwitchAuthValidator::ValidateAccessToken(
        *deps_.http, deps_.settings, token, true, [this, alive, token](const TwitchAuthValidator::Result& result) {
            if (!*alive) return;
            if (!result.valid) {
                ClearCachedLoginData();
                return;
            }
            // Whose token it is says the check, not the kept name.
            credentialUser_ = result.response.Login;
            // The token is captured by value, so the one stored is exactly the one that was
            // checked, even if the preferences changed meanwhile.
            credentialToken_ = token;
            if (deps_.preferences && CachedName() != credentialUser_) {
                deps_.preferences->SetString(kUsernameKey, credentialUser_);
                deps_.preferences->Save();
            }
            deps_.refresh();
        });
}

void TwitchPrompt::StartOauthLogin() {
    // listener_ doubles as the "sign-in running" mark. Every path that ends the wait for the
    // browser must reset it through StopListener, or later clicks on the login button would do
    // nothing.
    if (listener_) return;  // one sign-in at a time
    loginState_ = OauthState::WaitingForCallback;
    // The choice is fixed here, so toggling the box while the browser is open does not change what
    // FinishCallback stores.
    saveLoginAtStart_ = CachedSaveLogin();
    if (deps_.settings.clientId.empty()) {
        LogHelper::Warn("Unable to start HttpListener: no Twitch client id is configured (SCRIVORA_TWITCH_CLIENT_ID)");
        loginState_ = OauthState::Error;
        return;
    }
    // Must be reset before the listener starts: left true from an earlier sign-in, it would have
    // the new callback answered with 404.
    callbackTaken_ = false;
    const std::int32_t number = deps_.randomState ? deps_.randomState() : StrongRandom::RandInt(500000, 2147483647);
    // Set before the listener starts, because HandleRequest compares against it on the listener
    // thread.
    state_ = std::to_string(number);

    // The first of the fixed ports that a listener on 127.0.0.1 can take.
    std::string lastError;
    // Twitch accepts a redirect only to an address registered for the client id, hence a fixed
    // list and not a free port picked by the system. If 58438 is taken, 53438 is tried next, and
    // so on.
    for (const std::uint16_t port : kRedirectPorts) {
        platform::LoopbackHttpListenerConfig config;
        config.port = port;
        auto listener = std::make_unique<platform::LoopbackHttpListener>(
            [this](const platform::ListenerRequest& request) { return HandleRequest(request); }, config);
        if (listener->Start(&lastError)) {
            listener_ = std::move(listener);
            redirectPort_ = port;
            break;
        }
    }
    if (!listener_) {
        LogHelper::Warn("Unable to start HttpListener: " + lastError);
        loginState_ = OauthState::NoPortAvailable;
        return;
    }
    const std::string redirect = "http://localhost:" + std::to_string(redirectPort_);
    // A plus in a query stands for a space, so two response types and three scopes are requested.
    // Both tokens are needed, since CheckCallback refuses a callback that lacks either one.
    const std::string query = "client_id=" + deps_.settings.clientId +
                              "&redirect_uri=" + platform::UrlEncode(redirect) + "&state=" + state_ +
                              "&response_type=token+id_token&scope=openid+chat:edit+chat:read";
    authorizeUrl_ = deps_.settings.identityBaseUrl + "/oauth2/authorize?" + query;
    if (!deps_.openBrowser(authorizeUrl_)) {
        LogHelper::Warn("Unable to start HttpListener: the browser could not be opened");
        // Frees the port and clears listener_, so that the login button can start another attempt.
        StopListener();
        loginState_ = OauthState::Error;
    }
}

// Works on its arguments alone, with no network or member state, so the listener thread can call
// it. The first failing test sets the warning and returns with accepted still false and both token
// fields empty.
TwitchPrompt::CallbackVerdict TwitchPrompt::CheckCallback(const platform::ListenerRequest& request,
                                                          const TwitchSettings& settings, std::int64_t utcNowSeconds) {
    CallbackVerdict verdict;
    const std::string error = request.FindParam("error").value_or("");
    if (!Blank(error)) {
        const std::string description = request.FindParam("error_description").value_or("");
        verdict.warning = "Received failure result from twitch: " + error +
                          (Blank(description) ? std::string() : " (" + description + ")");
        return verdict;
    }
    const std::string idToken = request.FindParam("id_token").value_or("");
    if (Blank(idToken)) {
        verdict.warning = "Response did not contain an ID token!";
        return verdict;
    }
    const std::string accessToken = request.FindParam("access_token").value_or("");
    if (Blank(accessToken)) {
        verdict.warning = "Response did not contain an Access token!";
        return verdict;
    }
    // A token that cannot be read at all cannot show its issuer.
    const auto claims = platform::ReadJwtClaims(idToken);
    // The issuer must match exactly; a trailing slash or other letter case is refused.
    if (!claims || claims->issuer != settings.ExpectedIssuer()) {
        verdict.warning = "Response was issued by wrong endpoint!";
        return verdict;
    }
    // The audience must include this app's client id, so an ID token issued for another
    // application is refused.
    if (!claims->HasAudience(settings.clientId)) {
        verdict.warning = "Response contained the wrong client ID!";
        return verdict;
    }
    // A token without an expiry is refused too. The limit itself still passes: with an expiry of
    // 1000, time 1000 is accepted and 1001 is refused.
    if (!claims->expiresAt || utcNowSeconds > *claims->expiresAt) {
        verdict.warning = "Response contained Token that already expired (Was valid until " +
                          (claims->expiresAt ? ExpiryText(*claims->expiresAt) : std::string("unknown")) + ")!";
        return verdict;
    }
    verdict.accepted = true;
    verdict.accessToken = accessToken;
    verdict.idToken = idToken;
    return verdict;
}

// The browser comes twice: first for the bare "/", where the script page moves the fragment into
// the query, then with the parameters themselves. That second target is no longer just "/", so it
// goes on to the state comparison.
platform::ListenerResponse TwitchPrompt::HandleRequest(const platform::ListenerRequest& request) {
    // Listener thread.
    if (Trimmed(request.target) == "/") return Html(kRedirectPage);
    const auto state = request.FindParam("state");
    if (request.method != "GET" || request.path != "/" || !state || *state != state_)
        return {404, "text/plain", "Not Found", {}};
    // exchange returns the old value, so just the first matching request sees false and goes on. A
    // reload of the callback page gets 404 and cannot post a second verdict.
    if (callbackTaken_.exchange(true)) return {404, "text/plain", "Not Found", {}};
    loginState_ = OauthState::CheckingCallbackData;
    const CallbackVerdict verdict = CheckCallback(request, deps_.settings, UtcNow());
    if (!verdict.accepted) {
        LogHelper::Warn(verdict.warning);
        loginState_ = OauthState::BadOauthCallback;
    } else {
        loginState_ = OauthState::TokensAvailable;
    }
    std::shared_ptr<std::atomic<bool>> alive = alive_;
    // The verdict is captured by value because it is used on the main thread after this handler
    // has returned.
    const auto finish = [this, alive, verdict] {
        if (*alive) FinishCallback(verdict);
    };
    // Posted rather than called, because FinishCallback stops the listener whose thread is running
    // this handler and then changes state that belongs to the main thread.
    if (deps_.mainThread) deps_.mainThread->Post(finish);
    // The page reflects the local checks alone. The online check has not run yet, so a sign-in can
    // still end as AccessTokenRejected after the browser showed success.
    return Html(verdict.accepted ? kSuccessPage : kFailurePage);
}

void TwitchPrompt::FinishCallback(const CallbackVerdict& verdict) {
    // Comes first for accepted and refused callbacks alike, so the port is released and a new
    // sign-in becomes possible.
    StopListener();
    // A refused callback ends the sign-in here: there is no token to check.
    if (!verdict.accepted || !deps_.http) return;
    loginState_ = OauthState::VerifyingAccessToken;
    std::shared_ptr<std::atomic<bool>> alive = alive_;
    // Passes false: a token from a fresh sign-in needs to be valid but has no minimum lifetime to
    // meet.
    check_ = TwitchAuthValidator::ValidateAccessToken(
        *deps_.http, deps_.settings, verdict.accessToken, false,
        [this, alive, verdict](const TwitchAuthValidator::Result& result) {
            if (!*alive) return;
            if (!result.valid) {
                LogHelper::Warn("[Twitch] Login returned a token that's invalid!");
                loginState_ = OauthState::AccessTokenRejected;
                return;
            }
            credentialUser_ = result.response.Login;
            credentialToken_ = verdict.accessToken;
            // The name is stored in either case, the tokens only if saving was on when the sign-in
            // began. CheckSavedLogin needs all three to restore a login.
            if (deps_.preferences) {
                deps_.preferences->SetString(kUsernameKey, credentialUser_);
                if (saveLoginAtStart_) {
                    deps_.preferences->SetString(kIdTokenKey, verdict.idToken);
                    deps_.preferences->SetString(kAccessTokenKey, verdict.accessToken);
                }
                deps_.preferences->Save();
            }
            // Set before refresh, so a panel that reads LoginState during the refresh already sees
            // Success.
            loginState_ = OauthState::Success;
            deps_.refresh();
        });
}

// Does nothing when no listener runs, so the destructor, StopSignIn and the sign-in steps can call
// it in any state.
void TwitchPrompt::StopListener() {
    if (!listener_) return;
    listener_->Stop();
    listener_.reset();
}

void TwitchPrompt::ConnectStreamingService() {
    if (connectPolling_ || !IsLoggedInAndCanConnect()) return;
    *connectionState_ = TwitchConnectionState::Connecting;
    // credentialToken_ holds the bare token, so the "oauth:" prefix is added here; the service
    // takes it off again for its own checks.
    client_ = std::make_shared<platform::IrcChatClient>(platform::IrcChatClientConfig{
        deps_.settings.chatUrl, credentialUser_, "oauth:" + credentialToken_, credentialUser_, 10000});
    platform::IrcChatClient::Handlers handlers;
    // Client thread: only the shared state is written.
    const auto state = connectionState_;
    // Stored unconditionally, while the other two handlers replace only Connecting. A connection
    // error that follows a refused login therefore leaves AuthErr standing, and the user is told
    // about the credentials.
    handlers.onIncorrectLogin = [state] { *state = TwitchConnectionState::AuthErr; };
    handlers.onConnectionError = [state](const std::string&) {
        TwitchConnectionState connecting = TwitchConnectionState::Connecting;
        state->compare_exchange_strong(connecting, TwitchConnectionState::ConnErr);
    };
    handlers.onJoined = [state](const std::string&) {
        TwitchConnectionState connecting = TwitchConnectionState::Connecting;
        state->compare_exchange_strong(connecting, TwitchConnectionState::Connected);
    };
    // Handlers go in before ConnectAsync, so an early result from the client thread is not missed.
    client_->SetHandlers(std::move(handlers));
    connectPolling_ = true;
    connectStartedAt_ = Now();
    std::string error;
    // A failed start only sets ConnErr. The next Update sees it and ends the attempt along the
    // same path as later failures.
    if (!client_->ConnectAsync(&error)) {
        LogHelper::Warn("[Twitch] Unable to connect to the chat: " + error);
        *connectionState_ = TwitchConnectionState::ConnErr;
    }
}

void TwitchPrompt::DisconnectStreamingService() { hub_.Disconnect(Platform::Twitch); }

void TwitchPrompt::Update() {
    if (connectPolling_) {
        TwitchConnectionState state = connectionState_->load();
        if (state == TwitchConnectionState::None || state == TwitchConnectionState::Connecting) {
            // An attempt begun at 100 s is given up from 130 s on. The local copy is changed as
            // well, so the attempt ends in this same frame.
            if (Now() - connectStartedAt_ >= kConnectTimeoutSeconds) {
                LogHelper::Warn("[Twitch] The chat connection did not come up in time");
                *connectionState_ = TwitchConnectionState::ConnErr;
                state = TwitchConnectionState::ConnErr;
            }
        }
        if (state != TwitchConnectionState::None && state != TwitchConnectionState::Connecting)
            EndConnectionAttempt(state);
    }
    // The prompt holds the service weakly; once its owners have dropped it, lock gives null and
    // nothing is updated.
    if (const auto service = service_.lock()) service->Update();
    if (deps_.validationPoll) deps_.validationPoll->Update();
}

void TwitchPrompt::EndConnectionAttempt(TwitchConnectionState outcome) {
    connectPolling_ = false;
    // Moving the client out leaves client_ empty, so a new attempt or the prompt's destructor
    // cannot disturb a client that now belongs to the service.
    std::shared_ptr<platform::IrcChatClient> client = std::move(client_);
    // Removes the handlers of the attempt; the service installs its own in InitialiseService.
    client->ClearHandlers();
    const auto info = [this](TranslateKey key) { deps_.showInfo(key); };
    if (outcome == TwitchConnectionState::Connected) {
        info(TranslateKey::TwitchConnectedLong);
        // Asks for the channel of the signed-in login. Without it the attempt becomes ConnErr,
        // although the connected message has already been shown.
        const auto channel = client->JoinedChannel(credentialUser_);
        if (!channel) {
            *connectionState_ = TwitchConnectionState::ConnErr;
            info(TranslateKey::TwitchServerUnreachable);
            client->DisconnectAsync();
        } else {
            client->SendMessage(*channel, hub_.Localise(TranslateKey::TwitchNowActive));
            TwitchStreamingService::Deps deps;
            deps.http = deps_.http;
            deps.settings = deps_.settings;
            deps.validationPoll = deps_.validationPoll;
            deps.mainThread = deps_.mainThread;
            deps.clock = deps_.clock;
            std::shared_ptr<std::atomic<bool>> alive = alive_;
            // The service may outlive the prompt, so the hook tests alive before it clears the
            // login.
            deps.clearLoginCredentials = [this, alive] {
                if (*alive) ClearCachedLoginData();
            };
            auto service = std::make_shared<TwitchStreamingService>(hub_, client, std::move(deps));
            service_ = service;
            hub_.HandOver(service);
        }
    } else if (outcome == TwitchConnectionState::ConnErr) {
        info(TranslateKey::TwitchServerUnreachable);
        client->DisconnectAsync();
    } else if (outcome == TwitchConnectionState::AuthErr) {
        // A refused login is forgotten, so the user must sign in again. After ConnErr it is kept
        // and connecting can simply be retried.
        info(TranslateKey::TwitchCredentialsIncorrect);
        ClearCachedLoginData();
    }
    // Reached for every outcome, so the wait box closes on failure too.
    deps_.finishConnectionAttempt();
}

}  // namespace scrivora
