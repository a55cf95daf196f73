// Runs one browser login with its time-out, then fetches the combined player data; the bridge's
// answer may come on another thread and is taken on the main thread.
#include "account/browser/BrowserLogin.h"

#include "account/BackendClient.h"
#include "account/ZoPlayfabLogin.h"
#include "core/log/LogHelper.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

BrowserLogin::BrowserLogin(AuthProxyBridge& bridge, BackendClient& backend, BrowserLoginConf conf)
    : bridge_(bridge), backend_(backend), conf_(std::move(conf)) {}

void BrowserLogin::DesignEvent(const std::string& name) const { SendDesignEvent(design, name); }

const std::string& BrowserLogin::GetMsgForError(LoginError error) const {
    switch (error) {
        case LoginError::None: return conf_._loginSuccessMsg;
        case LoginError::Timeout: return conf_._failMsgTimeout;
        case LoginError::Banned: return conf_._failMsgAccountBanned;
        case LoginError::AccountNotFound: return conf_._failMsgAccountNotFound;
        default: return conf_._failMsgToUser;
    }
}

AuthProxyBridge::TranslatedTexts BrowserLogin::GetTextsToShow() const {
    return {conf_._loginSuccessMsg, conf_._returnToGameMsg,      conf_._closePageMsg,          conf_._retryButtonText,
            conf_._failMsgToUser,   conf_._failMsgAccountBanned, conf_._failMsgAccountNotFound};
}

void BrowserLogin::TryBrowserLogin(OAuthProvider loginProvider, bool allowAccountCreation) {
    const OAuthProviderConf* conf = nullptr;
    for (const auto& entry : conf_._supportedProviders) {
        if (entry && entry->Provider == loginProvider) {
            conf = &*entry;
            break;
        }
    }
    if (!conf) return;
    const std::string& start = _useLocalServer ? conf->AuthStartUrlLocal : conf->AuthStartUrlPROD;
    if (start.find_first_not_of(" \t") == std::string::npos) return;
    if (bridge_.LoginInProgress()) {
        LogHelper::Warn("Unable to start login: A login attempt is already in progress!");
        return;
    }
    shutdown_.Stop();
    lastAuthProvider_ = loginProvider;
    LogHelper::Debug("Starting a BrowserLogin session ...");
    DesignEvent("BrowserLogin:Start");
    std::weak_ptr<bool> alive = alive_;
    bridge_.Login(start, allowAccountCreation, GetTextsToShow(), [this, alive](AuthProxyLoginResult result) {
        // May run on the loopback server's thread; OnUpdate takes it on the main thread.
        if (alive.expired()) return;
        std::lock_guard lock(queueMutex_);
        loginResultQueue_.push_back(std::move(result));
    });
    timeout_ = StartStep(TimeoutChecker(conf_._timeoutInSecs));
}

platform::TimedStep BrowserLogin::TimeoutChecker(int seconds) {
    co_await platform::WaitRealSeconds(seconds);
    if (!bridge_.LoginInProgress()) co_return;
    DesignEvent("BrowserLogin:Timeout");
    bridge_.CancelLogin();
    OnLoginFinished.Invoke(LoginError::Timeout, lastAuthProvider_, std::nullopt);
}

void BrowserLogin::OnUpdate() {
    std::optional<AuthProxyLoginResult> result;
    {
        std::lock_guard lock(queueMutex_);
        if (loginResultQueue_.empty()) return;
        result = std::move(loginResultQueue_.front());
        loginResultQueue_.pop_front();
    }
    timeout_.Stop();
    HandleResult(std::move(*result));
}

void BrowserLogin::HandleResult(AuthProxyLoginResult result) {
    if (!result.IsSuccess()) {
        const std::string name = LoginErrorName(result.Error);
        LogHelper::Warn("Failed to log in: " + name);
        DesignEvent("BrowserLogin:Failed:" + name);
        Finish(result.Error, std::nullopt);
        return;
    }
    LogHelper::Debug("BrowserLogin was successful! Fetching remaining client data ...");
    DesignEvent("BrowserLogin:Success");
    const AuthProxyLoginResult::LoginResponse session = *result.Response;
    backend_.SetSessionTicket(session.SessionTicket);
    platform::Json request = platform::Json::object();
    request["PlayFabId"] = session.PlayfabId;
    request["InfoRequestParameters"] = ZoPlayfabLogin::GetPlayerInfoParams();
    std::weak_ptr<bool> alive = alive_;
    backend_.Call(
        "GetPlayerCombinedInfo", std::move(request),
        [this, alive, session](const platform::Json& answer) {
            if (alive.expired()) return;
            const auto payload = answer.is_object() ? answer.find("InfoResultPayload") : answer.end();
            if (payload == answer.end() || !payload->is_object()) {
                LogHelper::Warn("Failed to fetch user data! Unable to continue");
                backend_.ForgetLogin();
                Finish(LoginError::PlayfabFailed, std::nullopt);
                return;
            }
            Finish(LoginError::None, BrowserLoginData{*payload, session});
        },
        [this, alive](const BackendError& error) {
            if (alive.expired()) return;
            LogHelper::Debug("Combined info refused: [" + std::to_string(error.code) + "] " + error.name);
            LogHelper::Warn("Failed to fetch user data! Unable to continue");
            backend_.ForgetLogin();
            Finish(LoginError::PlayfabFailed, std::nullopt);
        });
}

void BrowserLogin::Finish(LoginError error, std::optional<BrowserLoginData> data) {
    OnLoginFinished.Invoke(error, lastAuthProvider_, data);
}

platform::TimedStep BrowserLogin::DelayedShutdown() {
    co_await platform::WaitRealSeconds(30);
    if (!bridge_.LoginInProgress()) bridge_.Shutdown();
}

void BrowserLogin::ShutdownListener() {
    bridge_.CancelLogin();
    timeout_.Stop();
    shutdown_ = StartStep(DelayedShutdown());
}

PlayfabData BrowserLogin::MakeRecord(const BrowserLoginData& data, const PlayfabData::Context& context) {
    PlayfabData record = PlayfabData::FromPayload(data.payload, data.session.SessionTicket, context);
    if (record.MasterPlayerUserId.empty()) record.MasterPlayerUserId = data.session.PlayfabId;
    if (record.PlayfabTitleUserId.empty()) record.PlayfabTitleUserId = data.session.EntityId;
    return record;
}

}  // namespace scrivora
