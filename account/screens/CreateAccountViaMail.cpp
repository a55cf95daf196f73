// The mail sign-up page: validates the fields as they are edited, sends the request and remembers
// addresses the backend called taken.
#include "account/screens/CreateAccountViaMail.h"

#include "account/screens/AccountFormRules.h"
#include "account/screens/SignUpOrLogin.h"
#include "app/dialogs/HangingPaper.h"
#include "core/log/LogHelper.h"
#include "core/text/StringExtensions.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

void CreateAccountViaMail::SetUp() {
    if (InputFieldRegistrationMail)
        InputFieldRegistrationMail->onValueChanged.Subscribe([this](const std::string&) {
            ValidateMailForms();
            signupMailFieldTouched_ = true;
        });
    if (InputFieldRegistrationPassword) {
        InputFieldRegistrationPassword->contentType = platform::ContentType::Password;
        InputFieldRegistrationPassword->onValueChanged.Subscribe([this](const std::string&) {
            ValidateMailForms();
            signupPwFieldTouched_ = true;
        });
    }
    if (ButtonSendSignupRequest) {
        ButtonSendSignupRequest->SetInteractable(false);
        ButtonSendSignupRequest->SetOnlyListener([this] { HandleMailSignupRequest(); });
    }
}

void CreateAccountViaMail::ResetValidation() {
    signupMailFieldTouched_ = false;
    signupPwFieldTouched_ = false;
    ValidateMailForms();
}

void CreateAccountViaMail::ShowMailError(const std::string& text) {
    if (ValidationErrorRegistrationMail) ValidationErrorRegistrationMail->SetText(text);
    if (ValidationErrorRegistrationMailWrapper) ValidationErrorRegistrationMailWrapper->SetActive(true);
}

void CreateAccountViaMail::ValidateMailForms() {
    if (!HostSignUp || !InputFieldRegistrationMail || !InputFieldRegistrationPassword) return;
    const std::string& mail = InputFieldRegistrationMail->Text();
    const bool mailValid = StringExtensions::IsMailAddress(mail);
    if (mailValid) {
        if (mailsAlreadyInUse_.count(mail) > 0) {
            ShowMailError(HostSignUp->Text(TranslateKey::MailSignupAlreadyInUse));
        } else if (ValidationErrorRegistrationMailWrapper) {
            ValidationErrorRegistrationMailWrapper->SetActive(false);
        }
    } else {
        if (signupMailFieldTouched_ && ValidationErrorRegistrationMail)
            ValidationErrorRegistrationMail->SetText(HostSignUp->Text(TranslateKey::MailSignupInvalidMail));
        if (ValidationErrorRegistrationMailWrapper)
            ValidationErrorRegistrationMailWrapper->SetActive(signupMailFieldTouched_);
    }
    const bool passwordValid = AccountFormRules::IsValidPassword(InputFieldRegistrationPassword->Text());
    if (passwordValid) {
        if (ValidationErrorRegistrationPasswordWrapper) ValidationErrorRegistrationPasswordWrapper->SetActive(false);
    } else {
        if (signupPwFieldTouched_ && ValidationErrorRegistrationPassword)
            ValidationErrorRegistrationPassword->SetText(HostSignUp->Text(TranslateKey::SignupPasswordRules));
        if (ValidationErrorRegistrationPasswordWrapper)
            ValidationErrorRegistrationPasswordWrapper->SetActive(signupPwFieldTouched_);
    }
    creationPageIsValid_ = mailValid && passwordValid;
    if (ButtonSendSignupRequest) ButtonSendSignupRequest->SetInteractable(creationPageIsValid_);
}

void CreateAccountViaMail::SetFieldsInteractable(bool on) {
    if (InputFieldRegistrationMail) InputFieldRegistrationMail->SetInteractable(on);
    if (InputFieldRegistrationPassword) InputFieldRegistrationPassword->SetInteractable(on);
}

void CreateAccountViaMail::HandleMailSignupRequest() {
    if (!HostSignUp || HostSignUp->ActivePage() != SignUpOrLogin::SignUpActivePage::CreateViaMail) {
        LogHelper::Warn("Signup not possible: Creation page is not active!");
        return;
    }
    SetFieldsInteractable(false);
    InputFieldRegistrationMail->SetText(AccountFormRules::Trimmed(InputFieldRegistrationMail->Text()));
    InputFieldRegistrationPassword->SetText(AccountFormRules::Trimmed(InputFieldRegistrationPassword->Text()));
    ValidateMailForms();
    PlayfabMailRegistration* registration = HostSignUp->Services().registration;
    if (!creationPageIsValid_ || !registration) {
        LogHelper::Warn("Signup not possible: Creation page inputs are not valid!");
        SetFieldsInteractable(true);
        return;
    }
    if (HostSignUp->Paper) HostSignUp->Paper->Show(HostSignUp->Text(TranslateKey::UIPleaseWait), true);
    std::weak_ptr<bool> alive = alive_;
    registration->TryRegisterViaMail(InputFieldRegistrationMail->Text(), InputFieldRegistrationPassword->Text(),
                                     [this, alive](PlayfabMailRegistration::SignupResult result) {
                                         if (!alive.expired()) HandleResult(result);
                                     });
}

void CreateAccountViaMail::HandleResult(PlayfabMailRegistration::SignupResult result) {
    using Result = PlayfabMailRegistration::SignupResult;
    SetFieldsInteractable(true);
    HangingPaper* paper = HostSignUp->Paper;
    switch (result) {
        case Result::Success:
            // The password has done its job; the login page asks for it again.
            InputFieldRegistrationPassword->SetTextWithoutNotify("");
            if (paper)
                paper->Show(HostSignUp->Text(TranslateKey::MailSignupSuccessConfirmMail), false,
                            [paper] { paper->Hide(); });
            HostSignUp->GoToPage(SignUpOrLogin::SignUpActivePage::LoginViaMail, true);
            break;
        case Result::MailAlreadyRegistered:
            mailsAlreadyInUse_.insert(InputFieldRegistrationMail->Text());
            ShowMailError(HostSignUp->Text(TranslateKey::MailSignupAlreadyInUse));
            if (paper) paper->Hide();
            break;
        case Result::BadMail:
            ShowMailError(HostSignUp->Text(TranslateKey::MailSignupInvalidMail));
            if (paper) paper->Hide();
            break;
        case Result::BadPassword:
            if (ValidationErrorRegistrationPassword)
                ValidationErrorRegistrationPassword->SetText(HostSignUp->Text(TranslateKey::MailSignupInvalidPassword));
            if (ValidationErrorRegistrationPasswordWrapper) ValidationErrorRegistrationPasswordWrapper->SetActive(true);
            if (paper) paper->Hide();
            break;
        default:
            if (paper)
                paper->Show(HostSignUp->Text(TranslateKey::MailSignupUnknownError), false, [paper] { paper->Hide(); });
            break;
    }
}

}  // namespace scrivora
