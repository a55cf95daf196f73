#pragma once
// The mail sign-up page: an address and a password, checked as they are typed (a field
// shows its error only once it was edited), then the sign-up request. Addresses the
// backend reported as taken are remembered while the page lives.
#include <set>
#include <string>

#include "account/PlayfabMailRegistration.h"
#include "platform/runtime/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"

namespace scrivora {

class SignUpOrLogin;

class CreateAccountViaMail final : public platform::Component {
public:
    SignUpOrLogin* HostSignUp = nullptr;
    platform::InputField* InputFieldRegistrationMail = nullptr;
    platform::SceneObject* ValidationErrorRegistrationMailWrapper = nullptr;
    platform::Label* ValidationErrorRegistrationMail = nullptr;
    platform::InputField* InputFieldRegistrationPassword = nullptr;
    platform::SceneObject* ValidationErrorRegistrationPasswordWrapper = nullptr;
    platform::Label* ValidationErrorRegistrationPassword = nullptr;
    platform::Button* ButtonSendSignupRequest = nullptr;

    void SetUp();
    void ValidateMailForms();
    void ResetValidation();
    void HandleMailSignupRequest();
    bool CreationPageIsValid() const { return creationPageIsValid_; }

protected:
    void OnEnabled() override { ResetValidation(); }

private:
    void HandleResult(PlayfabMailRegistration::SignupResult result);
    void SetFieldsInteractable(bool on);
    void ShowMailError(const std::string& text);

    bool signupMailFieldTouched_ = false;
    bool signupPwFieldTouched_ = false;
    bool creationPageIsValid_ = false;
    std::set<std::string> mailsAlreadyInUse_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace scrivora
