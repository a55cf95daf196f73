#pragma once
// The client side of the browser login: opens the system browser at the auth proxy's start
// address with a return address, takes the proxy's answer on that address and reports it
// once. Two return channels: a small HTTP server on 127.0.0.1 (the desktop's) that also
// serves the result pages and the files of "AuthProxyHosting", and the deep link
// "scrivora://login" that the platform's deep-link event delivers.
//
// Each attempt draws a random path segment; only a request on that segment that carries
// "loginResult" (or a deep link with it) is taken as the answer, so another program or page
// cannot slip its own session into the client. One bridge per client. Login, CancelLogin
// and HandleDeepLinkCall run on the main thread; the loopback handler on the listener's
// threads, which reports through the handler (which must be safe to call from there).
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "core/RequiredHook.h"
#include "account/browser/AuthProxyLoginResult.h"
#include "platform/runtime/Callback.h"
#include "platform/web/LoopbackHttpListener.h"

namespace scrivora {

class AuthProxyBridge {
public:
    static constexpr const char* URL_RETURN_PARAM = "zoReturnUri";
    static constexpr const char* URL_CREATE_PARAM = "zoCreateAccount";
    static constexpr const char* pagenameFail = "login_failed.html";
    static constexpr const char* pagenameSuccess = "login_success.html";
    static constexpr const char* AssetSubFolder = "AuthProxyHosting";
    static constexpr const char* DEEP_LINK_LOGIN_URL = "scrivora://login";

    struct TranslatedTexts {
        std::string SuccessMsg, ReturnToGameMsg, ClosePageMsg, RetryButtonText, GenericFailMsg, AccountBannedMsg,
            AccountNotFoundMsg;
        // Translations carry markup as "[b]"; the pages need "<b>".
        static std::string FixFormatting(std::string text);
        TranslatedTexts Fixed() const;
        static TranslatedTexts BuiltIn();
    };

    using ResultHandler = Callback<void(AuthProxyLoginResult)>;

    struct Hooks {
        // The platform's open-address operation; false with `error` when it could not.
        RequiredHook<bool(const std::string& url, std::string* error)> openUrl{"AuthProxyBridge::Hooks", "openUrl"};
        std::string assetFolder;  // the app's read-only asset folder
        bool useLoopback = true;  // false: the deep link (phones)
    };

    explicit AuthProxyBridge(Hooks hooks);
    // The hooks it was built with, for the composed client's census.
    const Hooks& WiringHooks() const { return hooks_; }
    ~AuthProxyBridge();
    AuthProxyBridge(const AuthProxyBridge&) = delete;
    AuthProxyBridge& operator=(const AuthProxyBridge&) = delete;

    void Login(const std::string& authStartUrl, bool allowAccountCreation, std::optional<TranslatedTexts> texts,
               ResultHandler resultHandler);
    void CancelLogin();
    bool LoginInProgress() const { return inProgress_.load(); }
    std::optional<AuthProxyLoginResult> LastResult() const;
    const std::string& StartUrlWithCallback() const { return startUrlWithCallback_; }
    // The platform's deep-link event.
    void HandleDeepLinkCall(const std::string& url);
    bool DeepLinkSubscribed() const { return registeredListener_; }
    // Stops the loopback server (after CancelLogin); the delayed form is the owner's timed
    // step (BrowserLogin::ShutdownListener).
    void Shutdown();
    bool ListenerRunning() const { return listener_ && listener_->IsRunning(); }

    // The loopback channel: the server is made and bound once and keeps its port; the
    // address carries this attempt's segment. Empty when the server cannot start.
    std::string CreateListenerAndGetCallbackUrl();
    platform::ListenerResponse HandleRequest(const platform::ListenerRequest& request);

    static std::string ContentTypeFor(const std::string& fileName);
    static std::string BuildStartUrl(std::string startUrl, const std::string& callback, bool allowAccountCreation);

private:
    void Report(AuthProxyLoginResult result);
    platform::ListenerResponse ServeFile(const std::string& name);
    std::string Page(bool success) const;

    Hooks hooks_;
    mutable std::mutex mutex_;  // the fields below the listener touches
    ResultHandler onTokenRetrieved_;
    bool cancellationRequested_ = false;
    std::string nonce_;
    std::optional<TranslatedTexts> texts_;
    std::optional<AuthProxyLoginResult> lastResult_;
    std::atomic<bool> inProgress_{false};
    const std::string assetsPath_;  // set once: the listener's threads read it
    std::unique_ptr<platform::LoopbackHttpListener> listener_;
    std::string startUrlWithCallback_;
    bool registeredListener_ = false;
};

}  // namespace scrivora
