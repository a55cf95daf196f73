#pragma once
// One browser login attempt at a time: picks the provider's start address from the
// configuration, runs the bridge with a time-out, and on success fetches the player's
// combined backend data with the session the proxy returned. OnLoginFinished is raised
// exactly once per attempt that reached the bridge, on the main thread.
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "account/PlayfabData.h"
#include "account/browser/AuthProxyBridge.h"
#include "account/screens/OAuthProvider.h"
#include "core/DesignEvents.h"
#include "platform/codec/JsonText.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/StepHandle.h"

namespace scrivora {

class BackendClient;

struct OAuthProviderConf {
    OAuthProvider Provider = OAuthProvider::Steam;
    std::string AuthStartUrlPROD;   // a setting
    std::string AuthStartUrlLocal;  // a developer's local proxy (the local services' fake)
};

struct BrowserLoginConf {
    std::vector<std::optional<OAuthProviderConf>> _supportedProviders;
    int _timeoutInSecs = 60;
    // The texts in the current language (the localisation tables fill them).
    std::string _loginSuccessMsg = "You have successfully logged in.";
    std::string _returnToGameMsg = "Please return to [b]Scrivora[/b].";
    std::string _closePageMsg = "(You can close this page now)";
    std::string _retryButtonText = "Retry";
    std::string _failMsgToUser = "Failed to sign you in!";
    std::string _failMsgAccountBanned = "Your account is banned!";
    std::string _failMsgAccountNotFound = "No associated account found.";
    std::string _failMsgTimeout = "The login took too long. Please try again.";
};

// A successful browser login: the combined-info payload and the session it belongs to.
struct BrowserLoginData {
    platform::Json payload;
    AuthProxyLoginResult::LoginResponse session;
};

class BrowserLogin final : public platform::Component {
public:
    using LoginError = AuthProxyLoginResult::LoginError;

    BrowserLogin(AuthProxyBridge& bridge, BackendClient& backend, BrowserLoginConf conf);

    bool _useLocalServer = false;
    DesignEvents* design = nullptr;

    platform::Event<LoginError, OAuthProvider, const std::optional<BrowserLoginData>&> OnLoginFinished;

    void TryBrowserLogin(OAuthProvider loginProvider, bool allowAccountCreation);
    // Stops the loopback server 30 s from now (of real time), unless an attempt started.
    void ShutdownListener();
    const std::string& GetMsgForError(LoginError error) const;
    AuthProxyBridge::TranslatedTexts GetTextsToShow() const;
    AuthProxyBridge& Bridge() const { return bridge_; }
    const BrowserLoginConf& Conf() const { return conf_; }
    bool TimeoutRunning() const { return timeout_.IsRunning(); }

    // The identity record of a successful login.
    static PlayfabData MakeRecord(const BrowserLoginData& data, const PlayfabData::Context& context);

protected:
    void OnUpdate() override;

private:
    platform::TimedStep TimeoutChecker(int seconds);
    platform::TimedStep DelayedShutdown();
    void HandleResult(AuthProxyLoginResult result);
    void Finish(LoginError error, std::optional<BrowserLoginData> data);
    void DesignEvent(const std::string& name) const;

    AuthProxyBridge& bridge_;
    BackendClient& backend_;
    BrowserLoginConf conf_;
    OAuthProvider lastAuthProvider_ = OAuthProvider::Steam;
    platform::StepHandle timeout_;
    platform::StepHandle shutdown_;
    std::mutex queueMutex_;
    std::deque<AuthProxyLoginResult> loginResultQueue_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace scrivora
