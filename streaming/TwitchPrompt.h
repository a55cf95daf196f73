#pragma once
// The Twitch sign-in and chat connection behind the Twitch panel of the streamer options:
// the implicit OAuth flow in the system browser with a loopback listener catching the
// redirect, the checks of the returned tokens, the kept sign-in (in the 0600 preference
// file) and its check at start, and the chat connection handed to the streaming hub.
//
// Safe forms: the listener answers only "/" (the redirect page) and the callback that
// carries this sign-in's `state`; everything else gets 404 and the listener keeps waiting.
// The channel and the shown name come from the token check's "login", never from the
// ID token, whose signature is not verified. Tokens are never logged.
//
// Main thread only, apart from the listener's handler, which posts its outcome to the main
// thread. Update() runs once a frame (the panel's poll steps).
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "core/RequiredHook.h"
#include "app/text/TranslateKey.h"
#include "core/GameClock.h"
#include "platform/chat/IrcChatClient.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/MainThreadQueue.h"
#include "platform/web/HttpClient.h"
#include "platform/web/LoopbackHttpListener.h"
#include "streaming/TwitchAuthValidator.h"
#include "streaming/TwitchStreamingService.h"
#include "streaming/TwitchValidationPoll.h"

namespace scrivora {

class TwitchPrompt {
public:
    enum class OauthState : std::int32_t {
        None = 0,
        NoPortAvailable = 1,
        Error = 2,
        WaitingForCallback = 3,
        CheckingCallbackData = 4,
        BadOauthCallback = 5,
        TokensAvailable = 6,
        VerifyingAccessToken = 7,
        AccessTokenRejected = 8,
        Success = 9,
    };
    enum class TwitchConnectionState : std::int32_t {
        None = 0,
        Connecting = 1,
        Connected = 2,
        AuthErr = 3,
        ConnErr = 4
    };

    static constexpr std::array<std::uint16_t, 10> kRedirectPorts{58438, 53438, 58458, 54438, 58428,
                                                                  51468, 51438, 55438, 56238, 48438};
    // A connection attempt still undecided after this long ends as ConnErr.
    static constexpr double kConnectTimeoutSeconds = 30.0;

    static constexpr const char* kSaveLoginKey = "zo_twitch_saveloginbox";
    static constexpr const char* kUsernameKey = "zo_twitch_username";
    static constexpr const char* kIdTokenKey = "zo_twitch_token_id";
    static constexpr const char* kAccessTokenKey = "zo_twitch_token_access";

    struct Deps {
        platform::KeyValueStore* preferences = nullptr;  // the 0600 preference file
        platform::HttpClient* http = nullptr;
        platform::MainThreadQueue* mainThread = nullptr;
        TwitchValidationPoll* validationPoll = nullptr;
        TwitchSettings settings;
        // Required, the next four: the sign-in opens the browser, reports in a
        // low-priority information box, refreshes the shown name and buttons and closes
        // the wait box (StreamingSignIns fills them).
        RequiredHook<bool(const std::string& url)> openBrowser{"TwitchPrompt::Deps", "openBrowser"};
        RequiredHook<void(TranslateKey)> showInfo{"TwitchPrompt::Deps", "showInfo"};
        RequiredHook<void()> refresh{"TwitchPrompt::Deps", "refresh"};
        RequiredHook<void()> finishConnectionAttempt{"TwitchPrompt::Deps", "finishConnectionAttempt"};
        const GameClock* clock = nullptr;  // the main thread's clock
        // Optional: empty reads the system clock, the game's own; tests fix the time.
        OptionalHook<std::int64_t()> utcNowSeconds;
        // Optional: empty draws from StrongRandom in [500000, 2^31-1); tests fix the state.
        OptionalHook<std::int32_t()> randomState;
    };
    const Deps& Dependencies() const { return deps_; }

    // `hub`: the client's hub, which takes the connected chat and outlives the prompt.
    TwitchPrompt(StreamingBridge& hub, Deps deps);
    StreamingBridge& Hub() const { return hub_; }
    ~TwitchPrompt();
    TwitchPrompt(const TwitchPrompt&) = delete;
    TwitchPrompt& operator=(const TwitchPrompt&) = delete;

    // The panel's questions.
    std::string CachedName() const;
    bool CachedSaveLogin() const;
    bool StreamingServiceConnected() const;
    bool IsLoggedInAndCanConnect() const;
    void HandleLoginToggleClick(bool value);

    // Forgets the sign-in: in memory and in the preference file.
    void ClearCachedLoginCredentials();
    // The logout button: the same, then the name and buttons refresh.
    void ClearCachedLoginData();

    // When the panel is created: a kept sign-in with at least 45 minutes left is used again.
    void CheckSavedLogin();
    // The login button.
    void StartOauthLogin();
    // Stops a running sign-in's listener (its panel went).
    void StopSignIn() { StopListener(); }
    OauthState LoginState() const { return loginState_.load(); }
    // The authorisation address opened in the browser, and the redirect listener's port.
    const std::string& AuthorizeUrl() const { return authorizeUrl_; }
    std::uint16_t RedirectPort() const { return redirectPort_; }
    // Whether the redirect listener still holds its port.
    bool ListeningForCallback() const { return listener_ != nullptr; }

    // The connect and disconnect buttons.
    void ConnectStreamingService();
    void DisconnectStreamingService();
    TwitchConnectionState ConnectionState() const { return connectionState_->load(); }

    // Once a frame: the connection-state poll, the token re-check schedule and its relay.
    void Update();

    // The callback check of a request that carries this sign-in's `state`, in this order:
    // "error", the ID token, the access token, the ID token's issuer, audience and expiry.
    struct CallbackVerdict {
        bool accepted = false;
        std::string warning;  // why it was refused
        std::string accessToken;
        std::string idToken;
    };
    static CallbackVerdict CheckCallback(const platform::ListenerRequest& request, const TwitchSettings& settings,
                                         std::int64_t utcNowSeconds);

private:
    platform::ListenerResponse HandleRequest(const platform::ListenerRequest& request);
    void FinishCallback(const CallbackVerdict& verdict);
    void StopListener();
    void EndConnectionAttempt(TwitchConnectionState outcome);
    std::int64_t UtcNow() const;
    double Now() const { return UnscaledTimeOf(deps_.clock); }

    StreamingBridge& hub_;
    Deps deps_;
    std::atomic<OauthState> loginState_{OauthState::None};
    // Shared with the chat client's handlers, which may still run while the panel goes.
    std::shared_ptr<std::atomic<TwitchConnectionState>> connectionState_ =
        std::make_shared<std::atomic<TwitchConnectionState>>(TwitchConnectionState::None);
    // (user name, access token); both empty when signed out.
    std::string credentialUser_;
    std::string credentialToken_;

    // The running sign-in.
    std::unique_ptr<platform::LoopbackHttpListener> listener_;
    std::string state_;
    std::string authorizeUrl_;
    std::uint16_t redirectPort_ = 0;
    bool saveLoginAtStart_ = false;
    std::atomic<bool> callbackTaken_{false};
    std::shared_ptr<std::atomic<bool>> alive_ = std::make_shared<std::atomic<bool>>(true);
    platform::HttpRequestHandle check_;

    // The running connection attempt and the connected service.
    std::shared_ptr<platform::IrcChatClient> client_;
    bool connectPolling_ = false;
    double connectStartedAt_ = 0;
    std::weak_ptr<TwitchStreamingService> service_;
};

}  // namespace scrivora
