#pragma once
// The backend login: the automatic login with the device id that the login state starts at
// program start (wait for the address choice and the version check, then the device login,
// retried with a doubling wait on errors that may pass), and the mail login and device link
// that the account screens use. One instance per client; its timed steps run on `owner`.
#include <functional>
#include <optional>
#include <string>

#include "core/RequiredHook.h"
#include "account/PlatformData.h"
#include "account/PlayfabData.h"
#include "core/DesignEvents.h"
#include "platform/runtime/StepHandle.h"
#include "platform/runtime/TimedStep.h"

namespace scrivora::platform {
class Component;
}

namespace scrivora {

class BackendClient;
struct BackendError;

class ZoPlayfabLogin {
public:
    enum class PlayfabLoginFailReason {
        None = 0,
        Unknown = 1,
        PlatformNotSupported = 2,
        PlatformAuthIssue = 3,
        Banned = 4,
        AccountNotFound = 5,
        NoDeviceId = 6
    };
    enum class EmailLoginResult { Timeout = 0, Banned = 1, DoesNotExist = 2, BadCredentials = 3, UnknownError = 4 };

    static constexpr double kFirstRetrySeconds = 2.0;
    // The wait doubles after each failed attempt up to this bound.
    static constexpr double kMaxRetrySeconds = 60.0;

    // What the login waits for and reports to; unset hooks do not hold it up (tests).
    struct Hooks {
        RequiredHook<bool()> addressUpdateInProgress{"ZoPlayfabLogin::Hooks", "addressUpdateInProgress"};
        RequiredHook<bool()> versionCheckInProgress{"ZoPlayfabLogin::Hooks", "versionCheckInProgress"};
        RequiredHook<bool()> clientHasMinVersion{"ZoPlayfabLogin::Hooks", "clientHasMinVersion"};
        // The fastest backend address's host, empty for the host name (before the device login).
        RequiredHook<std::string()> preferredAddress{"ZoPlayfabLogin::Hooks", "preferredAddress"};
        RequiredHook<void(const std::string& host)> usePreferredAddress{"ZoPlayfabLogin::Hooks", "usePreferredAddress"};
        DesignEvents* design = nullptr;
        // The backend's account-recovery mail template id (a setting).
        std::string recoveryMailTemplateId;
    };

    ZoPlayfabLogin(BackendClient& backend, platform::Component& owner, Hooks hooks, PlayfabData::Context recordContext);
    ~ZoPlayfabLogin();

    // Raised when the automatic device login succeeded, or ended without success.
    // Optional: NetworkInit listens while it lives; a login on its own (tools) has none.
    OptionalHook<void(const PlayfabData&)> OnPlayfabDataReceived;
    OptionalHook<void(PlayfabLoginFailReason)> OnPlayfabLoginFail;

    // Starts the automatic login with `platform` (none: no identity).
    void LogInToPlayFab(const PlatformData* platform);
    void LogInWithMailAndPassword(const std::string& mail, const std::string& password,
                                  std::function<void(const PlayfabData&)> onSuccess,
                                  std::function<void(EmailLoginResult)> onError);
    // The Google road: a server auth code of the platform's Google sign-in; the account is
    // made only when `createAccount`. Links the device like the mail login.
    void LogInWithGoogleAuthCode(const std::string& serverAuthCode, bool createAccount,
                                 std::function<void(const PlayfabData&)> onSuccess,
                                 std::function<void(PlayfabLoginFailReason)> onError);
    void RegisterDeviceID(const std::string& deviceId);
    // `callback(true)` when the backend accepted the recovery-mail request.
    void RequestPasswordResetMail(const std::string& mail, std::function<void(bool)> callback);
    // Unlinks this device and quits (`quit`), when a login exists (`loggedInAtAll`); an
    // account that was not linked quits the same way, other errors do nothing.
    void LogoutAndQuit(bool loggedInAtAll, std::function<void()> quit);

    double PlayfabLoginRetryTime() const { return retrySeconds_; }
    // The last automatic login ended at the version gate, before any backend request.
    bool EndedAtVersionGate() const { return endedAtVersionGate_; }
    const std::optional<PlayfabData>& LastRecord() const { return record_; }
    // What login records are read with (the account screens read theirs the same way).
    const PlayfabData::Context& RecordContext() const { return recordContext_; }
    // The hooks it was built with, for the composed client's census.
    const Hooks& WiringHooks() const { return hooks_; }

    // The combined-info request that goes with every login.
    static platform::Json GetPlayerInfoParams();
    // The device login's ending for a backend error; none means the attempt is retried.
    static std::optional<PlayfabLoginFailReason> MapDeviceLoginError(int code);
    static EmailLoginResult MapMailLoginError(int code);

private:
    platform::TimedStep AutomaticLogin(std::optional<PlatformData> platform);
    void DesignEvent(const std::string& event) const;
    void Fail(PlayfabLoginFailReason reason);
    void AdoptLogin(const platform::Json& result);

    BackendClient& backend_;
    platform::Component& owner_;
    Hooks hooks_;
    PlayfabData::Context recordContext_;
    double retrySeconds_ = kFirstRetrySeconds;
    bool endedAtVersionGate_ = false;
    std::optional<PlayfabData> record_;
    platform::StepHandle step_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace scrivora
