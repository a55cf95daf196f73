// The device login and the mail login: waits for the address choice and the version gate, retries
// with a doubling pause, and links this device after a mail login.
#include "account/ZoPlayfabLogin.h"

#include <algorithm>
#include <sstream>

#include "account/BackendClient.h"
#include "core/log/LogHelper.h"
#include "platform/runtime/AwaitCallback.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

namespace {

// The single value a backend call comes back with in a coroutine. Exactly one side is filled:
// result when ok is true, error when it is false, so read ok before either of them.
struct CallOutcome {
    bool ok = false;
    platform::Json result;
    BackendError error;
};

// Turns the two-callback Call into something a coroutine can co_await, resuming with whichever
// reply arrives. The api name and request are moved into the closure, so they outlive the caller's
// expression. The backend is held by reference and must outlive the wait. The closure is mutable
// because the request is moved out of it, which makes the awaitable good for one call.
auto AwaitCall(BackendClient& backend, std::string api, platform::Json request) {
    return platform::AwaitCallback<CallOutcome>([&backend, api = std::move(api), request = std::move(request)](
                                                    platform::StepResumer<CallOutcome> resume) mutable {
        backend.Call(
            api, std::move(request),
            [resume](const platform::Json& result) mutable {
                resume.Resume(CallOutcome{true, result, {}});
            },
            [resume](const BackendError& error) mutable {
                resume.Resume(CallOutcome{false, {}, error});
            });
    });
}

// A stream drops trailing zeros, so 4.0 is logged as "4", where std::to_string would give
// "4.000000".
std::string SecondsText(double seconds) {
    std::ostringstream text;
    text << seconds;
    return text.str();
}

}  // namespace

ZoPlayfabLogin::ZoPlayfabLogin(BackendClient& backend, platform::Component& owner, Hooks hooks,
                               PlayfabData::Context recordContext)
    : backend_(backend), owner_(owner), hooks_(std::move(hooks)), recordContext_(std::move(recordContext)) {}

// Reply callbacks hold a weak_ptr to alive_ and test expired(). That turns true once the member is
// destroyed, right after this body, so a late reply never touches the dead object.
ZoPlayfabLogin::~ZoPlayfabLogin() {
    *alive_ = false;
    // The automatic login runs as a coroutine on the owner and uses this object's members, so it
    // has to end before they do.
    step_.Stop();
}

// The device, mail and Google logins all send this same block, so FromLoginResult reads the same
// kind of payload whichever way the player came in.
platform::Json ZoPlayfabLogin::GetPlayerInfoParams() {
    platform::Json constraints = platform::Json::object();
    constraints["ShowDisplayName"] = true;
    constraints["ShowContactEmailAddresses"] = true;
    constraints["ShowStatistics"] = true;
    constraints["ShowLocations"] = true;
    platform::Json params = platform::Json::object();
    // AdoptLogin looks for the linked device in the reply's AccountInfo. Without this flag it
    // would find none and link the device again after each login.
    params["GetUserAccountInfo"] = true;
    params["GetPlayerProfile"] = true;
    params["ProfileConstraints"] = constraints;
    params["GetPlayerStatistics"] = true;
    params["GetUserReadOnlyData"] = true;
    params["GetUserData"] = true;
    params["GetCharacterList"] = false;
    params["GetUserInventory"] = false;
    params["GetTitleData"] = false;
    params["GetUserVirtualCurrency"] = false;
    return params;
}

// Decides between giving up and trying again: a reason ends the automatic login, while nullopt
// sends AutomaticLogin into its retry pause. A code added here therefore stops being retried.
std::optional<ZoPlayfabLogin::PlayfabLoginFailReason> ZoPlayfabLogin::MapDeviceLoginError(int code) {
    switch (code) {
        case BackendErrorCode::AccountNotFound:
        case BackendErrorCode::ProfileDoesNotExist: return PlayfabLoginFailReason::AccountNotFound;
        case BackendErrorCode::AccountBanned: return PlayfabLoginFailReason::Banned;
        default: return std::nullopt;
    }
}

// Unlike the device mapping this has an answer for each code, since the mail login makes one
// attempt and must tell its caller something. Timeout is not produced here.
ZoPlayfabLogin::EmailLoginResult ZoPlayfabLogin::MapMailLoginError(int code) {
    switch (code) {
        case BackendErrorCode::AccountNotFound:
        case BackendErrorCode::ProfileDoesNotExist: return EmailLoginResult::DoesNotExist;
        case BackendErrorCode::AccountBanned: return EmailLoginResult::Banned;
        case BackendErrorCode::InvalidEmailOrPassword: return EmailLoginResult::BadCredentials;
        default: return EmailLoginResult::UnknownError;
    }
}

void ZoPlayfabLogin::DesignEvent(const std::string& event) const { SendDesignEvent(hooks_.design, event); }

void ZoPlayfabLogin::Fail(PlayfabLoginFailReason reason) {
    if (OnPlayfabLoginFail) OnPlayfabLoginFail(reason);
}

// A new call replaces a login that is still waiting or retrying, so two loops never run side by
// side. The platform data is copied because the coroutine reads it long after the caller's pointer
// may have gone.
void ZoPlayfabLogin::LogInToPlayFab(const PlatformData* platform) {
    step_.Stop();
    endedAtVersionGate_ = false;
    step_ = owner_.StartStep(AutomaticLogin(platform ? std::optional<PlatformData>(*platform) : std::nullopt));
}

// Runs through the waits and checks once, then loops over the device login until it succeeds or
// meets an error that waiting cannot cure. There is no limit on the number of attempts.
platform::TimedStep ZoPlayfabLogin::AutomaticLogin(std::optional<PlatformData> platform) {
    if (hooks_.addressUpdateInProgress) co_await platform::WaitWhile(hooks_.addressUpdateInProgress);
    if (hooks_.versionCheckInProgress) co_await platform::WaitWhile(hooks_.versionCheckInProgress);
    // Asked only after the version check has finished, because its answer depends on that check's
    // outcome. An unset hook counts as passing.
    if (hooks_.clientHasMinVersion && !hooks_.clientHasMinVersion()) {
        LogHelper::Debug("Not trying to log in: User has an outdated version!");
        // Set before Fail, because the reason passed on is only Unknown. A listener that wants to
        // tell an outdated client from other failures can ask EndedAtVersionGate() from inside its
        // handler.
        endedAtVersionGate_ = true;
        Fail(PlayfabLoginFailReason::Unknown);
        co_return;
    }
    // Done ahead of the first backend call so that the login itself already goes to the chosen
    // host. An empty or blank host leaves the current address in place.
    if (hooks_.preferredAddress && hooks_.usePreferredAddress) {
        const std::string host = hooks_.preferredAddress();
        if (host.find_first_not_of(" \t") != std::string::npos) hooks_.usePreferredAddress(host);
    }
    // The desktop build logs in through the desktop store as the phone build does through its own.
    const bool supported =
        platform && (platform->Store == StorePlatform::GooglePlay || platform->Store == StorePlatform::AndroidGeneric ||
                     platform->Store == StorePlatform::Steam);
    // Also taken when no platform data was given. The loop below dereferences platform without a
    // test and relies on this check.
    if (!supported) {
        LogHelper::Error("Login on store '" + (platform ? StorePlatformName(platform->Store) : std::string()) +
                         "' is currently not supported!");
        Fail(PlayfabLoginFailReason::PlatformNotSupported);
        co_return;
    }
    // Each automatic login starts from the short pause again, whatever an earlier one had climbed
    // to.
    retrySeconds_ = kFirstRetrySeconds;
    while (true) {
        if (platform->UserOrDeviceId.empty()) {
            LogHelper::Warn("No valid device ID available! Unable to log in to playfab via that.");
            co_await platform::NextFrame();
            Fail(PlayfabLoginFailReason::NoDeviceId);
            co_return;
        }
        DesignEvent("PlayfabLogin:AndroidDevice:Start");
        platform::Json request = platform::Json::object();
        request["AndroidDeviceId"] = platform->UserOrDeviceId;
        // A device the backend doesn't know must come back as AccountNotFound, so the listener can
        // offer another way in, and not silently receive a new account.
        request["CreateAccount"] = false;
        request["InfoRequestParameters"] = GetPlayerInfoParams();
        const CallOutcome outcome = co_await AwaitCall(backend_, "LoginWithAndroidDeviceID", std::move(request));
        if (outcome.ok) {
            DesignEvent("PlayfabLogin:AndroidDevice:Success");
            record_ = PlayfabData::FromLoginResult(outcome.result, recordContext_);
            // The ticket is in place before the listener runs, so backend requests made from its
            // handler already belong to this session.
            backend_.SetSessionTicket(record_->SessionTicket);
            if (OnPlayfabDataReceived) OnPlayfabDataReceived(*record_);
            co_return;
        }
        DesignEvent("PlayfabLogin:AndroidDevice:Error:" + outcome.error.name);
        // With no reason the code falls through to the pause below and the loop sends a fresh
        // request.
        if (const auto reason = MapDeviceLoginError(outcome.error.code)) {
            if (*reason == PlayfabLoginFailReason::Banned) {
                LogHelper::Warn("THIS ACCOUNT IS BANNED RIGHT NOW! Not trying to log in");
            }
            Fail(*reason);
            co_return;
        }
        // Doubled before the wait, so from a start of 2 the pauses are 4, 8, 16, 32 and then 60
        // seconds, where min() holds them. PlayfabLoginRetryTime() shows the pause now in force.
        retrySeconds_ = std::min(retrySeconds_ * 2, kMaxRetrySeconds);
        LogHelper::Warn("Failed to login to playfab via Android DeviceID. Retrying in " + SecondsText(retrySeconds_) +
                        "s. Got error " + std::to_string(outcome.error.code) + ": " + outcome.error.message);
        co_await platform::NextFrame();
        co_await platform::WaitRealSeconds(retrySeconds_);
    }
}

// One attempt without retry. The outcome comes through exactly one of the two callbacks, or
// through neither if this object is destroyed before the reply.
void ZoPlayfabLogin::LogInWithMailAndPassword(const std::string& mail, const std::string& password,
                                              std::function<void(const PlayfabData&)> onSuccess,
                                              std::function<void(EmailLoginResult)> onError) {
    DesignEvent("PlayfabLogin:Email:Start");
    platform::Json request = platform::Json::object();
    request["Email"] = mail;
    request["Password"] = password;
    request["InfoRequestParameters"] = GetPlayerInfoParams();
    std::weak_ptr<bool> alive = alive_;
    backend_.Call(
        "LoginWithEmailAddress", std::move(request),
        [this, alive, onSuccess = std::move(onSuccess)](const platform::Json& result) {
            // Has to come first: until it passes, neither this nor any member may be used.
            if (alive.expired()) return;
            DesignEvent("PlayfabLogin:Email:Success");
            // Fills record_, which the next line dereferences, so the order matters.
            AdoptLogin(result);
            if (onSuccess) onSuccess(*record_);
        },
        [this, alive, onError = std::move(onError)](const BackendError& error) {
            if (alive.expired()) return;
            DesignEvent("PlayfabLogin:Email:Error:" + error.name);
            const EmailLoginResult result = MapMailLoginError(error.code);
            // The switch only picks the log text; the caller gets the mapped result in every case.
            switch (result) {
                case EmailLoginResult::DoesNotExist: LogHelper::Warn("No account exists for the given email!"); break;
                case EmailLoginResult::Banned:
                    LogHelper::Warn("THIS ACCOUNT IS BANNED RIGHT NOW! Not trying to log in");
                    break;
                case EmailLoginResult::BadCredentials: LogHelper::Warn("Bad credentials. Please try again!"); break;
                default: LogHelper::Warn("Unhandled error: " + error.name); break;
            }
            if (onError) onError(result);
        });
}

// Shared ending of the mail and Google logins: stores the record, takes over its session and links
// this device if needed. It does not raise OnPlayfabDataReceived; the caller's own callback
// reports the login.
void ZoPlayfabLogin::AdoptLogin(const platform::Json& result) {
    record_ = PlayfabData::FromLoginResult(result, recordContext_);
    // Must precede RegisterDeviceID, whose link request acts on the account of the current
    // session.
    backend_.SetSessionTicket(record_->SessionTicket);
    // Link this device unless the account already lists it, so the next start logs in alone.
    const std::string thisDevice = recordContext_.deviceId ? recordContext_.deviceId() : std::string();
    // Stays empty if any level of the reply is missing or isn't an object, which then counts as
    // not linked.
    std::string linked;
    if (const auto* payload = result.contains("InfoResultPayload") ? &result["InfoResultPayload"] : nullptr;
        payload && payload->is_object() && payload->contains("AccountInfo")) {
        const auto& account = (*payload)["AccountInfo"];
        if (account.is_object() && account.contains("AndroidDeviceInfo") && account["AndroidDeviceInfo"].is_object()) {
            linked = platform::JsonGet<std::string>(account["AndroidDeviceInfo"], "AndroidDeviceId").value_or("");
        }
    }
    // With device "A", a reply listing "A" sends nothing, while one listing "B" or no device links
    // "A". Without a device id there is nothing to link.
    if (!thisDevice.empty() && linked != thisDevice) RegisterDeviceID(thisDevice);
}

void ZoPlayfabLogin::LogInWithGoogleAuthCode(const std::string& serverAuthCode, bool createAccount,
                                             std::function<void(const PlayfabData&)> onSuccess,
                                             std::function<void(PlayfabLoginFailReason)> onError) {
    DesignEvent("PlayfabLogin:Google:Start");
    platform::Json request = platform::Json::object();
    request["ServerAuthCode"] = serverAuthCode;
    request["CreateAccount"] = createAccount;
    request["InfoRequestParameters"] = GetPlayerInfoParams();
    std::weak_ptr<bool> alive = alive_;
    backend_.Call(
        "LoginWithGoogleAccount", std::move(request),
        [this, alive, onSuccess = std::move(onSuccess)](const platform::Json& result) {
            if (alive.expired()) return;
            DesignEvent("PlayfabLogin:Google:Success");
            AdoptLogin(result);
            if (onSuccess) onSuccess(*record_);
        },
        [this, alive, onError = std::move(onError)](const BackendError& error) {
            if (alive.expired()) return;
            DesignEvent("PlayfabLogin:Google:Error:" + error.name);
            // Only a ban and a missing account get a reason of their own. Any other code reaches
            // the caller as Unknown, and nothing is retried.
            PlayfabLoginFailReason reason = PlayfabLoginFailReason::Unknown;
            if (error.code == BackendErrorCode::AccountBanned) reason = PlayfabLoginFailReason::Banned;
            if (error.code == BackendErrorCode::AccountNotFound) reason = PlayfabLoginFailReason::AccountNotFound;
            if (onError) onError(reason);
        });
}

// ForceLink lets the link succeed even if the device still belongs to another account, which then
// loses it. Both replies are ignored because the login stands without the link, and the next mail
// or Google login tries again.
void ZoPlayfabLogin::RegisterDeviceID(const std::string& deviceId) {
    platform::Json request = platform::Json::object();
    request["AndroidDeviceId"] = deviceId;
    request["ForceLink"] = true;
    backend_.Call(
        "LinkAndroidDeviceID", std::move(request), [](const platform::Json&) {}, [](const BackendError&) {});
}

// The reply handlers don't capture this, only the weak pointer, which keeps the callback from
// running after the login object is gone. Any backend error is reported as false.
void ZoPlayfabLogin::RequestPasswordResetMail(const std::string& mail, std::function<void(bool)> callback) {
    platform::Json request = platform::Json::object();
    request["Email"] = mail;
    request["EmailTemplateId"] = hooks_.recoveryMailTemplateId;
    std::weak_ptr<bool> alive = alive_;
    backend_.Call(
        "SendAccountRecoveryEmail", std::move(request),
        [alive, callback](const platform::Json&) {
            if (!alive.expired() && callback) callback(true);
        },
        [alive, callback](const BackendError&) {
            if (!alive.expired() && callback) callback(false);
        });
}

// Quitting waits for the reply. If the program ended before the unlink was done, the next start
// could log straight back in with this device.
void ZoPlayfabLogin::LogoutAndQuit(bool loggedInAtAll, std::function<void()> quit) {
    if (!loggedInAtAll) return;
    std::weak_ptr<bool> alive = alive_;
    backend_.Call(
        "UnlinkAndroidDeviceID", platform::Json::object({{"AndroidDeviceId", ""}}),
        [alive, quit](const platform::Json&) {
            if (!alive.expired() && quit) quit();
        },
        [alive, quit](const BackendError& error) {
            if (!alive.expired() && quit && error.code == BackendErrorCode::AccountNotLinked) quit();
        });
}

}  // namespace scrivora
