#pragma once
// The YouTube sign-in and chat connection behind the YouTube panel of the streamer options:
// Google's OAuth for installed apps (the code flow with a PKCE challenge, in the system
// browser, with a loopback listener catching the redirect), the token kept in a token file
// readable only by the user (when the save-login toggle is on), its check when the panel
// is created, and the connection to the chats of the running broadcasts.
//
// The listener answers only the redirect that carries this sign-in's `state`; everything
// else gets 404 and it keeps waiting. Tokens are never logged. Main thread only, apart from
// the listener's handler, which posts to the main thread; Update() runs once a frame.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/RequiredHook.h"
#include "app/text/TranslateKey.h"
#include "core/GameClock.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/MainThreadQueue.h"
#include "platform/web/HttpClient.h"
#include "platform/web/LoopbackHttpListener.h"
#include "streaming/YouTubeApi.h"
#include "streaming/YouTubeStreamingService.h"

namespace scrivora {

// A token of the code flow as the token endpoint answered it, with its issue time.
struct YouTubeToken {
    std::string accessToken;
    std::string refreshToken;
    std::string scope;
    std::optional<std::int64_t> expiresInSeconds;
    std::int64_t issuedUtcSeconds = 0;
};

// The token endpoint's answer; nothing when it is not one (no access token).
std::optional<YouTubeToken> ParseYouTubeTokenAnswer(std::string_view body, std::int64_t issuedUtcSeconds);

// The token file: one JSON object with the token under "user"; written with mode 0600.
class YouTubeTokenStore {
public:
    static constexpr const char* kUser = "user";
    explicit YouTubeTokenStore(std::filesystem::path file) : file_(std::move(file)) {}
    std::optional<YouTubeToken> Load() const;
    bool Save(const YouTubeToken& token) const;
    void Clear() const;
    const std::filesystem::path& File() const { return file_; }

private:
    std::filesystem::path file_;
};

class YouTubePrompt {
public:
    enum class YoutubeConnectionState : std::int32_t {
        None = 0,
        Connecting = 1,
        Connected = 2,
        UnableToConnect = 3,
        NoActiveChats = 4
    };
    static constexpr std::int64_t MinLifetimeMinutes = 45;
    static constexpr double kConnectTimeoutSeconds = 30.0;
    static constexpr const char* kUsernameKey = "zo_youtube_username";
    static constexpr const char* kSaveLoginKey = "zo_youtube_saveloginbox";

    struct Deps {
        platform::KeyValueStore* preferences = nullptr;
        platform::HttpClient* http = nullptr;
        platform::MainThreadQueue* mainThread = nullptr;
        YouTubeSettings settings;
        std::filesystem::path tokenFile;  // in the product folder of the user's data
        // Required, the next four: the sign-in opens the browser, reports in an
        // information box, refreshes the shown name and buttons and closes the wait box
        // (StreamingSignIns fills them).
        RequiredHook<bool(const std::string& url)> openBrowser{"YouTubePrompt::Deps", "openBrowser"};
        RequiredHook<void(TranslateKey)> showInfo{"YouTubePrompt::Deps", "showInfo"};
        RequiredHook<void()> refresh{"YouTubePrompt::Deps", "refresh"};
        RequiredHook<void()> finishConnectionAttempt{"YouTubePrompt::Deps", "finishConnectionAttempt"};
        const GameClock* clock = nullptr;  // the main thread's clock
        // Optional: empty reads the system clock, the game's own; tests fix the time.
        OptionalHook<std::int64_t()> utcNowSeconds;
    };
    const Deps& Dependencies() const { return deps_; }

    // `hub`: the client's hub, which takes the connected chat and outlives the prompt.
    YouTubePrompt(StreamingBridge& hub, Deps deps);
    StreamingBridge& Hub() const { return hub_; }
    ~YouTubePrompt();
    YouTubePrompt(const YouTubePrompt&) = delete;
    YouTubePrompt& operator=(const YouTubePrompt&) = delete;

    std::string CachedName() const;
    bool CachedSaveLogin() const;
    bool StreamingServiceConnected() const;
    bool IsLoggedInAndCanConnect() const { return credential_.has_value(); }
    void HandleLoginToggleClick(bool value);
    void ClearCachedLoginData();

    void CheckSavedLogin();
    void StartOauthLogin();
    // Stops a running sign-in's listener (its panel went).
    void StopSignIn() { StopListener(); }
    bool SignInRunning() const { return listener_ != nullptr; }
    const std::string& AuthorizeUrl() const { return authorizeUrl_; }

    void ConnectStreamingService();
    void DisconnectStreamingService();
    YoutubeConnectionState ConnectionState() const { return state_.load(); }

    // Once a frame: the connection-state poll, the service's fetches and drain, the refresh.
    void Update();

private:
    platform::ListenerResponse HandleRequest(const platform::ListenerRequest& request);
    void ExchangeCode(const std::string& code);
    void VerifyFreshCredential();
    void StopListener();
    std::int64_t UtcNow() const;
    double Now() const { return UnscaledTimeOf(deps_.clock); }

    StreamingBridge& hub_;
    Deps deps_;
    std::optional<YouTubeToken> credential_;
    std::atomic<YoutubeConnectionState> state_{YoutubeConnectionState::None};
    bool uiIsDirty_ = false;
    std::shared_ptr<std::atomic<bool>> alive_ = std::make_shared<std::atomic<bool>>(true);

    std::unique_ptr<platform::LoopbackHttpListener> listener_;
    std::string oauthState_;
    std::string verifier_;
    std::string redirectUri_;
    std::string authorizeUrl_;
    bool saveLogin_ = true;
    std::atomic<bool> callbackTaken_{false};
    std::vector<platform::HttpRequestHandle> requests_;

    std::shared_ptr<YouTubeApi> api_;
    std::shared_ptr<YouTubeStreamingService> connecting_;  // until it is handed over
    std::weak_ptr<YouTubeStreamingService> service_;
    bool connectPolling_ = false;
    double connectStartedAt_ = 0;
};

}  // namespace scrivora
