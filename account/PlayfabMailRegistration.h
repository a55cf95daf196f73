#pragma once
// Sign-up by mail and the contact mail: the mail sign-up screen's request, the contact
// address registration that the identity record repairs, and the confirmation mail resend.
#include <functional>
#include <memory>
#include <string>

#include "core/RequiredHook.h"

namespace scrivora {

class BackendClient;
class PlayfabHasAgeChecker;

class PlayfabMailRegistration {
public:
    // The constructor's required seam, for the composed client's census.
    void ListWiring(WiringGaps& gaps) const { gaps.Check(loggedIn_); }
    enum class SignupResult { Success = 0, MailAlreadyRegistered = 1, BadMail = 2, BadPassword = 3, RequestFailed = 4 };
    enum class ResendResult { Mail_Sent = 0, No_Address_Available = 1, Already_Verified = 2, Server_Error = 3 };
    static constexpr const char* RESEND_SCRIPT_NAME = "resendConfMail";

    // `loggedIn` answers whether backend scripts may run (the login state's check).
    PlayfabMailRegistration(BackendClient& backend, PlayfabHasAgeChecker& ageChecker, std::function<bool()> loggedIn);
    ~PlayfabMailRegistration();

    // On success the backend client is logged in as the new account, the mail becomes its
    // contact address and the queued age, terms and consent writes are sent. A new request
    // replaces a pending one's callback.
    void TryRegisterViaMail(const std::string& mailAddr, const std::string& pw,
                            std::function<void(SignupResult)> onResult);
    void UpdateContactMailAddress(const std::string& mailAddr);
    void ResendConfirmationMail(std::function<void(ResendResult)> onResult);

    static SignupResult MapSignupError(int code);

private:
    BackendClient& backend_;
    PlayfabHasAgeChecker& ageChecker_;
    RequiredHook<bool()> loggedIn_{"PlayfabMailRegistration", "loggedIn"};
    // Optional: the waiting sign-up's answer; none between requests.
    OptionalHook<void(SignupResult)> onResultCallback_;
    std::shared_ptr<std::size_t> generation_ = std::make_shared<std::size_t>(0);
};

}  // namespace scrivora
