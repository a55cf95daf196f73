// The YouTube sign-in by Google's code flow and its token store, readable by the user only.
#include "streaming/YouTubePrompt.h"

#include <chrono>
#include <span>

#include "core/log/LogHelper.h"
#include "platform/codec/JsonText.h"
#include "platform/codec/TextEncoding.h"
#include "platform/crypto/CryptoRandom.h"
#include "platform/crypto/Sha256.h"
#include "platform/runtime/FileHelper.h"
#include "streaming/StreamingBridge.h"

namespace scrivora {

namespace {

using platform::Json;

// Two scopes separated by a space, as OAuth expects; the text is URL-encoded when the sign-in
// address is built.
constexpr const char* kScopes =
    "https://www.googleapis.com/auth/youtube https://www.googleapis.com/auth/youtube.readonly";

constexpr const char* kDonePage =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body><b>DONE!</b><br>"
    "(You can close this tab/window now)</body></html>";
constexpr const char* kFailedPage =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body><b>FAILED!</b><br>"
    "(You have to retry. You can close this tab/window now)</body></html>";

// Gives an empty string when no random bytes are to be had. StartOauthLogin checks for that, so a
// sign-in does not go ahead with an empty verifier or state.
std::string RandomUrlText(std::size_t bytes) {
    const auto random = platform::RandomBytes(bytes);
    if (!random) return {};
    return platform::Base64Encode(std::span<const std::uint8_t>(*random), platform::Base64Alphabet::Url);
}

}  // namespace

// Reads both the token endpoint's answer and the stored form. A stored token carries its own issue
// time, which wins over the argument; for an answer without one the argument is used.
std::optional<YouTubeToken> ParseYouTubeTokenAnswer(std::string_view body, std::int64_t issuedUtcSeconds) {
    const auto json = platform::ParseJson(body, nullptr, platform::JsonParseLimits{8});
    if (!json || !json->is_object()) return std::nullopt;
    YouTubeToken token;
    token.accessToken = platform::JsonGet<std::string>(*json, "access_token").value_or("");
    // A blank access token counts as no token, so callers need not test for it.
    if (token.accessToken.find_first_not_of(" \t\r\n") == std::string::npos) return std::nullopt;
    token.refreshToken = platform::JsonGet<std::string>(*json, "refresh_token").value_or("");
    token.scope = platform::JsonGet<std::string>(*json, "scope").value_or("");
    token.expiresInSeconds = platform::JsonGet<std::int64_t>(*json, "expires_in");
    token.issuedUtcSeconds = platform::JsonGet<std::int64_t>(*json, "issued_utc").value_or(issuedUtcSeconds);
    return token;
}

// A missing file, unreadable text or absent user entry all read as "not signed in". The entry is
// written out again as text so that it passes the same checks as a fresh answer. The issue time
// falls back to 0, so a stored token with a lifetime of 3600 but no issue time counts as expired
// in 1970, and CheckSavedLogin discards it.
std::optional<YouTubeToken> YouTubeTokenStore::Load() const {
    std::string text;
    if (!platform::FileHelper::Exists(file_) || !platform::FileHelper::ReadText(file_, text).Ok()) return std::nullopt;
    const auto json = platform::ParseJson(text, nullptr, platform::JsonParseLimits{8});
    if (!json || !json->is_object() || !json->contains(kUser)) return std::nullopt;
    return ParseYouTubeTokenAnswer(platform::DumpJson((*json)[kUser]), 0);
}

bool YouTubeTokenStore::Save(const YouTubeToken& token) const {
    Json user = {{"access_token", token.accessToken},
                 {"refresh_token", token.refreshToken},
                 {"scope", token.scope},
                 {"issued_utc", token.issuedUtcSeconds}};
    // The lifetime is written only when known, so that Load gives back "unknown" and not zero,
    // which would read as already expired.
    if (token.expiresInSeconds) user["expires_in"] = *token.expiresInSeconds;
    const Json file = {{kUser, user}};
    platform::FileHelper::CreateDirectories(file_.parent_path());
    // The token signs the user in: readable by the user only.
    return platform::FileHelper::WriteAtomic(file_, platform::DumpJson(file), platform::AtomicWriteOptions{0600}).Ok();
}

void YouTubeTokenStore::Clear() const {
    if (platform::FileHelper::Exists(file_)) platform::FileHelper::Delete(file_);
}

YouTubePrompt::YouTubePrompt(StreamingBridge& hub, Deps deps) : hub_(hub), deps_(std::move(deps)) {}

// The flag is cleared first, so callbacks and posted tasks that still come return before they
// touch a member. The listener goes next, as its handler uses this object from another thread, and
// then the open requests are given up.
YouTubePrompt::~YouTubePrompt() {
    *alive_ = false;
    StopListener();
    for (auto& request : requests_) request.Abandon();
}

std::string YouTubePrompt::CachedName() const {
    return deps_.preferences ? deps_.preferences->GetString(kUsernameKey, "") : std::string();
}

// The choice defaults to saving, both without preferences and before the user has chosen.
bool YouTubePrompt::CachedSaveLogin() const {
    return deps_.preferences ? deps_.preferences->GetInt(kSaveLoginKey, 1) != 0 : true;
}

bool YouTubePrompt::StreamingServiceConnected() const { return hub_.YouTubeConnected(); }

void YouTubePrompt::HandleLoginToggleClick(bool value) {
    if (!deps_.preferences) return;
    deps_.preferences->SetInt(kSaveLoginKey, value ? 1 : 0);
    deps_.preferences->Save();
}

// The injected clock wins if there is one; otherwise the system clock is used. Issue times and
// expiry checks both go through here, so they share one time base.
std::int64_t YouTubePrompt::UtcNow() const {
    if (deps_.utcNowSeconds) return deps_.utcNowSeconds();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Signs the user out locally: the credential in memory, the shown name and the token file go
// together, so a later start cannot bring back a refused token. The save-login choice is kept. The
// failure paths of the sign-in end here.
void YouTubePrompt::ClearCachedLoginData() {
    credential_.reset();
    if (deps_.preferences) {
        deps_.preferences->SetString(kUsernameKey, "");
        deps_.preferences->Save();
    }
    if (!deps_.tokenFile.empty()) YouTubeTokenStore(deps_.tokenFile).Clear();
    deps_.refresh();
    uiIsDirty_ = true;
}

// A token issued at 10000 for 3600 seconds is stale from 13600 on. One issued for 2400 seconds is
// refused at once, being under 45 * 60 = 2700. A token without a known lifetime is accepted.
void YouTubePrompt::CheckSavedLogin() {
    const auto token = deps_.tokenFile.empty() ? std::nullopt : YouTubeTokenStore(deps_.tokenFile).Load();
    if (!token) {
        if (deps_.preferences) deps_.preferences->SetString(kUsernameKey, "");
    } else if (token->expiresInSeconds && (token->issuedUtcSeconds + *token->expiresInSeconds <= UtcNow() ||
                                           *token->expiresInSeconds < MinLifetimeMinutes * 60)) {
        // Stale, or issued for less than 45 minutes.
        ClearCachedLoginData();
    } else {
        credential_ = token;
    }
    uiIsDirty_ = true;
}

void YouTubePrompt::StartOauthLogin() {
    // A live listener means a sign-in is under way; a second would replace the state and verifier
    // that the first still depends on.
    if (listener_) return;
    // The choice is taken once at the start, so switching the toggle during the sign-in does not
    // change what happens to this token.
    saveLogin_ = CachedSaveLogin();
    if (deps_.settings.clientId.empty()) {
        LogHelper::Warn("[YouTube] No OAuth client is configured (SCRIVORA_YOUTUBE_CLIENT_ID)");
        ClearCachedLoginData();
        return;
    }
    // The verifier, the state and the callback flag are set before the listener starts, because
    // HandleRequest reads the state and the flag on the listener's thread as soon as a request
    // comes in.
    verifier_ = RandomUrlText(32);
    oauthState_ = RandomUrlText(16);
    callbackTaken_ = false;
    listener_ = std::make_unique<platform::LoopbackHttpListener>(
        [this](const platform::ListenerRequest& request) { return HandleRequest(request); });
    std::string error;
    // The checks run in order, so the listener is not started without random bytes. In that case
    // the error text is still empty, which is how the log line picks its reason.
    if (verifier_.empty() || oauthState_.empty() || !listener_->Start(&error)) {
        LogHelper::Warn("[YouTube] Unable to start the sign-in: " + (error.empty() ? "no random bytes" : error));
        listener_.reset();
        ClearCachedLoginData();
        return;
    }
    // The port is known only once the listener runs, so the address is built here. It is kept
    // because the token request must repeat the same redirect address.
    redirectUri_ = "http://127.0.0.1:" + std::to_string(listener_->Port()) + "/";
    // The browser address carries just the hash of the verifier; the verifier itself is sent later
    // with the code, which lets the token endpoint check that both come from the same client.
    const auto digest = platform::Sha256::Hash(verifier_);
    const std::string challenge =
        platform::Base64Encode(std::span<const std::uint8_t>(digest), platform::Base64Alphabet::Url);
    authorizeUrl_ = deps_.settings.authorizeUrl + "?client_id=" + platform::UrlEncode(deps_.settings.clientId) +
                    "&redirect_uri=" + platform::UrlEncode(redirectUri_) +
                    "&response_type=code&scope=" + platform::UrlEncode(kScopes) + "&code_challenge=" + challenge +
                    "&code_challenge_method=S256&state=" + oauthState_;
    if (!deps_.openBrowser(authorizeUrl_)) {
        LogHelper::Warn("[YouTube] Unable to start the sign-in: the browser could not be opened");
        // The listener is removed here too, otherwise the check at the top would turn away the
        // next attempt.
        StopListener();
        ClearCachedLoginData();
    }
}

platform::ListenerResponse YouTubePrompt::HandleRequest(const platform::ListenerRequest& request) {
    // Listener thread.
    const auto state = request.FindParam("state");
    // The flag is tested last, so a stray request, such as a browser asking for an icon, gets a
    // 404 without using up the one callback. The atomic exchange lets just one matching request
    // through, even if two arrive together.
    if (request.method != "GET" || request.path != "/" || !state || *state != oauthState_ ||
        callbackTaken_.exchange(true))
        return {404, "text/plain", "Not Found", {}};
    const std::string code = request.FindParam("code").value_or("");
    // A sign-in counts as granted when there is a code and no error text.
    const bool ok = request.FindParam("error").value_or("").empty() && !code.empty();
    std::shared_ptr<std::atomic<bool>> alive = alive_;
    if (deps_.mainThread)
        deps_.mainThread->Post([this, alive, ok, code] {
            if (!*alive) return;
            StopListener();
            if (!ok) {
                LogHelper::Warn("[YouTube] The sign-in was refused");
                ClearCachedLoginData();
                return;
            }
            ExchangeCode(code);
        });
    // The page is chosen from the callback alone, before the code is exchanged, so "DONE" tells
    // the user that the browser's part is over and not that the token was granted.
    return {200, "text/html; charset=utf-8", ok ? kDonePage : kFailedPage, {}};
}

// Uses the verifier and redirect address left by StartOauthLogin, so it belongs to that same
// attempt.
void YouTubePrompt::ExchangeCode(const std::string& code) {
    if (!deps_.http) return;
    auto request =
        platform::HttpRequest::PostForm(deps_.settings.tokenUrl, {{"code", code},
                                                                  {"code_verifier", verifier_},
                                                                  {"client_id", deps_.settings.clientId},
                                                                  {"client_secret", deps_.settings.clientSecret},
                                                                  {"redirect_uri", redirectUri_},
                                                                  {"grant_type", "authorization_code"}});
    request.WithTimeout(std::chrono::seconds(10));
    std::shared_ptr<std::atomic<bool>> alive = alive_;
    // The handle is kept so that the destructor can abandon the request; Update drops it once it
    // is done.
    requests_.push_back(deps_.http->Send(std::move(request), [this, alive](const platform::HttpResponse& reply) {
        if (!*alive) return;
        const auto token = reply.Succeeded() ? ParseYouTubeTokenAnswer(reply.body, UtcNow()) : std::nullopt;
        if (!token) {
            LogHelper::Warn("[YouTube] The sign-in gave no token");
            ClearCachedLoginData();
            return;
        }
        credential_ = token;
        // The token is stored before it has been verified. If the verification refuses it,
        // ClearCachedLoginData deletes the file again.
        if (saveLogin_ && !deps_.tokenFile.empty()) YouTubeTokenStore(deps_.tokenFile).Save(*token);
        VerifyFreshCredential();
    }));
}

// Needs a credential and an HTTP client, both present when ExchangeCode calls it. Listing the
// broadcasts tests the right to stream: a failure signs out, while an empty list passes. Listing
// the channels then supplies the name to show.
void YouTubePrompt::VerifyFreshCredential() {
    auto api = std::make_shared<YouTubeApi>(*deps_.http, deps_.settings, credential_->accessToken);
    std::shared_ptr<std::atomic<bool>> alive = alive_;
    requests_.push_back(
        api->ListMyBroadcasts([this, alive, api](std::optional<std::vector<YouTubeBroadcast>> broadcasts) {
            if (!*alive) return;
            if (!broadcasts) {
                LogHelper::Warn("[YouTube] Tried to verify that user is authorised to stream but they are not!");
                ClearCachedLoginData();
                return;
            }
            requests_.push_back(api->ListMyChannels([this, alive](std::vector<YouTubeChannel> channels) {
                if (!*alive) return;
                if (channels.empty()) {
                    LogHelper::Warn("[YouTube] Tried to get channel name but none found!");
                    ClearCachedLoginData();
                    return;
                }
                if (deps_.preferences) {
                    // The first channel's title serves as the user name.
                    deps_.preferences->SetString(kUsernameKey, channels.front().title);
                    deps_.preferences->Save();
                }
                LogHelper::Debug("[YouTube] Log in to YouTube was successful!");
                deps_.refresh();
                uiIsDirty_ = true;
            }));
        }));
}

// Can be called with no listener running. The reset matters as well as the stop, since
// StartOauthLogin takes a non-null listener as a sign-in in progress.
void YouTubePrompt::StopListener() {
    if (!listener_) return;
    listener_->Stop();
    listener_.reset();
}

// Starts an attempt that goes from channels to live chats to the hand-over. The callbacks only set
// the state; Update sees the change and tells the user. Without a credential or client nothing
// starts.
void YouTubePrompt::ConnectStreamingService() {
    if (state_ == YoutubeConnectionState::Connecting || !credential_ || !deps_.http) return;
    state_ = YoutubeConnectionState::Connecting;
    connectPolling_ = true;
    connectStartedAt_ = Now();
    api_ = std::make_shared<YouTubeApi>(*deps_.http, deps_.settings, credential_->accessToken);
    std::shared_ptr<std::atomic<bool>> alive = alive_;
    std::shared_ptr<YouTubeApi> api = api_;
    requests_.push_back(api->ListMyChannels([this, alive, api](std::vector<YouTubeChannel> channels) {
        // Update may have timed the attempt out already; a late reply must then not revive it or
        // overwrite the result that was shown.
        if (!*alive || state_ != YoutubeConnectionState::Connecting) return;
        // ListMyChannels gives an empty list for a refused request too, so either case drops the
        // saved sign-in.
        if (channels.empty()) {
            ClearCachedLoginData();
            state_ = YoutubeConnectionState::UnableToConnect;
            return;
        }
        connecting_ = std::make_shared<YouTubeStreamingService>(hub_, api, deps_.clock);
        connecting_->UpdateChatIdsFromLiveBroadcasts([this, alive](int chats) {
            if (!*alive || state_ != YoutubeConnectionState::Connecting || !connecting_) return;
            // No live chat is a result of its own and keeps the sign-in, so the user can go live
            // and connect again.
            if (chats < 1) {
                connecting_.reset();
                state_ = YoutubeConnectionState::NoActiveChats;
                return;
            }
            // The service is noted before the hand-over, because the move leaves connecting_
            // empty. The hub then holds it, and this side keeps a weak reference for Update.
            service_ = connecting_;
            hub_.HandOver(std::move(connecting_));
            state_ = YoutubeConnectionState::Connected;
        });
    }));
}

void YouTubePrompt::DisconnectStreamingService() {
    hub_.Disconnect(Platform::YouTube);
    api_.reset();
}

// Runs the polling of a connection attempt, the service's own update and the cleanup of finished
// requests, and has to be called regularly for the timeout to work.
void YouTubePrompt::Update() {
    if (connectPolling_) {
        // The state is read once, so the timeout test and the report below work on the same value.
        YoutubeConnectionState state = state_.load();
        if (state == YoutubeConnectionState::None || state == YoutubeConnectionState::Connecting) {
            if (Now() - connectStartedAt_ >= kConnectTimeoutSeconds) {
                LogHelper::Warn("[YouTube] The connection did not come up in time");
                connecting_.reset();
                state_ = YoutubeConnectionState::UnableToConnect;
                // The local copy is changed along with the member, so the timeout is reported in
                // this same call.
                state = YoutubeConnectionState::UnableToConnect;
            }
        }
        if (state != YoutubeConnectionState::None && state != YoutubeConnectionState::Connecting) {
            // Cleared before the report, so an attempt is announced once. States other than
            // connected and no active chats share the general failure text.
            connectPolling_ = false;
            deps_.showInfo(state == YoutubeConnectionState::Connected       ? TranslateKey::YTConnected
                           : state == YoutubeConnectionState::NoActiveChats ? TranslateKey::YTNoActiveChats
                                                                            : TranslateKey::YTNoConnect);
            deps_.finishConnectionAttempt();
        }
    }
    // The lock fails once the service has been released elsewhere, and the update is then skipped.
    if (const auto service = service_.lock()) service->Update();
    std::erase_if(requests_, [](const platform::HttpRequestHandle& h) { return h.IsDone(); });
    if (uiIsDirty_) {
        // Cleared before the refresh, so a change marked during the refresh is kept for the next
        // call.
        uiIsDirty_ = false;
        deps_.refresh();
    }
}

}  // namespace scrivora
