// Mail sign-up, contact-mail update and confirmation resend; backend error codes map to sign-up
// results, and only the latest request's answer counts.
#include "account/PlayfabMailRegistration.h"

#include "account/BackendClient.h"
#include "account/PlayfabHasAgeChecker.h"
#include "core/log/LogHelper.h"

namespace scrivora {

PlayfabMailRegistration::PlayfabMailRegistration(BackendClient& backend, PlayfabHasAgeChecker& ageChecker,
                                                 std::function<bool()> loggedIn)
    : backend_(backend), ageChecker_(ageChecker) {
    loggedIn_ = std::move(loggedIn);
}

PlayfabMailRegistration::~PlayfabMailRegistration() { *generation_ = static_cast<std::size_t>(-1); }

PlayfabMailRegistration::SignupResult PlayfabMailRegistration::MapSignupError(int code) {
    switch (code) {
        case BackendErrorCode::InvalidEmailAddress: return SignupResult::BadMail;
        case BackendErrorCode::EmailAddressNotAvailable: return SignupResult::MailAlreadyRegistered;
        case BackendErrorCode::InvalidPassword: return SignupResult::BadPassword;
        default: return SignupResult::RequestFailed;  // InvalidUsername (1007) among them
    }
}

void PlayfabMailRegistration::TryRegisterViaMail(const std::string& mailAddr, const std::string& pw,
                                                 std::function<void(SignupResult)> onResult) {
    onResultCallback_ = std::move(onResult);
    const std::size_t generation = ++*generation_;
    std::weak_ptr<std::size_t> current = generation_;
    platform::Json request = platform::Json::object();
    request["Email"] = mailAddr;
    request["Password"] = pw;
    request["RequireBothUsernameAndEmail"] = false;
    const auto finish = [this, current, generation](SignupResult result) {
        const auto live = current.lock();
        if (!live || *live != generation) return;  // replaced by a newer request, or gone
        if (auto callback = std::exchange(onResultCallback_, nullptr)) callback(result);
    };
    backend_.Call(
        "RegisterPlayFabUser", std::move(request),
        [this, current, mailAddr, finish](const platform::Json& result) {
            if (current.expired()) return;
            const std::string ticket =
                result.is_object() ? platform::JsonGet<std::string>(result, "SessionTicket").value_or("") : "";
            if (ticket.empty()) return finish(SignupResult::RequestFailed);
            backend_.SetSessionTicket(ticket);
            UpdateContactMailAddress(mailAddr);
            ageChecker_.WriteCached();
            finish(SignupResult::Success);
        },
        [finish](const BackendError& error) {
            LogHelper::Warn("Failed to register: [" + std::to_string(error.code) + "] " + error.message + "\n" +
                            error.name);
            finish(MapSignupError(error.code));
        });
}

void PlayfabMailRegistration::UpdateContactMailAddress(const std::string& mailAddr) {
    if (!backend_.IsClientLoggedIn()) {
        LogHelper::Error("Failed to register mail address: User is not logged in!");
        return;
    }
    platform::Json request = platform::Json::object();
    request["EmailAddress"] = mailAddr;
    backend_.Call(
        "AddOrUpdateContactEmail", std::move(request), [](const platform::Json&) {},
        [](const BackendError& error) {
            LogHelper::Warn("Failed to update contact address: [" + std::to_string(error.code) + "] " + error.message +
                            "\n" + error.name);
        });
}

void PlayfabMailRegistration::ResendConfirmationMail(std::function<void(ResendResult)> onResult) {
    if (loggedIn_ && !loggedIn_()) {
        LogHelper::Error("Failed to re-request confirmation mail: User is not logged in!");
        return;
    }
    platform::Json request = platform::Json::object();
    request["FunctionName"] = RESEND_SCRIPT_NAME;
    request["GeneratePlayStreamEvent"] = true;
    request["RevisionSelection"] = "Live";
    std::weak_ptr<std::size_t> alive = generation_;
    backend_.Call(
        "ExecuteCloudScript", std::move(request),
        [alive, onResult](const platform::Json& result) {
            if (alive.expired() || !onResult) return;
            const auto function = result.is_object() ? result.find("FunctionResult") : result.end();
            if (!result.is_object() || function == result.end() || !function->is_object()) {
                if (result.is_object() && result.empty()) {
                    LogHelper::Warn("Re-requesting was successful but didnt return a response!? That's unlikely ...");
                }
                return onResult(ResendResult::Server_Error);
            }
            const auto status = platform::JsonGet<int>(*function, "Status");
            onResult(status && *status >= 0 && *status <= 3 ? static_cast<ResendResult>(*status)
                                                            : ResendResult::Server_Error);
        },
        [alive, onResult](const BackendError&) {
            if (!alive.expired() && onResult) onResult(ResendResult::Server_Error);
        });
}

}  // namespace scrivora
