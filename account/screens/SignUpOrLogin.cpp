// The account panel's page flow: overview, mail sign-up, age, mail login and terms; sign-ins may
// end on another thread and continue on the main thread.
#include "account/screens/SignUpOrLogin.h"

#include <stdexcept>

#include "account/NetworkInit.h"
#include "account/ZoPlayfabLogin.h"
#include "account/browser/BrowserLogin.h"
#include "account/screens/AcceptToS.h"
#include "account/screens/AccountFormRules.h"
#include "account/screens/AgeVerification.h"
#include "account/screens/GoogleSignIn.h"
#include "app/dialogs/BoxManager.h"
#include "app/dialogs/HangingPaper.h"
#include "app/text/Localisation.h"
#include "core/log/LogHelper.h"
#include "core/text/StringExtensions.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "ui/anim/AnimateCompression.h"

namespace scrivora {

std::string SignUpOrLogin::Text(TranslateKey key) const { return services_.boxes->Loc().GetLoc(key); }

void SignUpOrLogin::ClickSound() const {
    if (const auto& click = services_.boxes->Services().sounds.click) click();
}

void SignUpOrLogin::BackSound() const {
    if (const auto& back = services_.boxes->Services().sounds.back) back();
}

void SignUpOrLogin::SetUp() {
    if (setUp_) return;
    setUp_ = true;
    registrationContext_ = RegistrationContext::None;
    const bool browser = static_cast<bool>(services_.showBrowserLogin);
    if (ButtonSignupViaApple) ButtonSignupViaApple->Object().SetActive(false);
    if (ButtonSignupViaMail)
        ButtonSignupViaMail->SetOnlyListener([this] { CheckAgeBeforeRegister(RegistrationContext::Mail); });
    if (ButtonSignupViaApple)
        ButtonSignupViaApple->SetOnlyListener([this] { CheckAgeBeforeRegister(RegistrationContext::Apple); });
    const bool google = services_.google != nullptr;
    if (ButtonSignupViaGoogle) {
        ButtonSignupViaGoogle->SetOnlyListener([this] { CheckAgeBeforeRegister(RegistrationContext::Google); });
        ButtonSignupViaGoogle->Object().SetActive(google);
    }
    if (LoginButtonGoogle) {
        LoginButtonGoogle->SetOnlyListener([this] { StartGoogleLogin(); });
        LoginButtonGoogle->Object().SetActive(google);
    }
    if (LoginButtonMail) LoginButtonMail->SetOnlyListener([this] { GoToPage(SignUpActivePage::LoginViaMail, true); });
    if (LoginButtonSteam) {
        LoginButtonSteam->SetOnlyListener([this] { ShowBrowserLoginPrompt(OAuthProvider::Steam, true); });
        LoginButtonSteam->Object().SetActive(browser);
    }
    if (LoginButtonApple) {
        LoginButtonApple->SetOnlyListener([this] { StartAppleLogin(); });
        LoginButtonApple->SetInteractable(false);
    }
    if (InputFieldLoginMail)
        InputFieldLoginMail->onValueChanged.Subscribe([this](const std::string&) {
            ValidateMailForms();
            loginMailFieldTouched_ = true;  // so the first edit never shows a mail error
        });
    if (InputFieldLoginPassword) {
        InputFieldLoginPassword->contentType = platform::ContentType::Password;
        InputFieldLoginPassword->onValueChanged.Subscribe([this](const std::string&) { ValidateMailForms(); });
    }
    if (ButtonStartPasswordRecovery)
        ButtonStartPasswordRecovery->SetOnlyListener([this] { ShowPasswordRecoveryPrompt(); });
    if (ButtonSendLoginRequest) {
        ButtonSendLoginRequest->SetInteractable(false);
        ButtonSendLoginRequest->SetOnlyListener([this] { SendLoginRequest(); });
    }
    if (Paper) Paper->Hide();
}

void SignUpOrLogin::OnEnabled() {
    loginMailFieldTouched_ = false;
    ValidateMailForms();
    GoToPage(SignUpActivePage::Overview, false);
}

void SignUpOrLogin::GoToPage(SignUpActivePage page, bool animated) {
    if (animated && Animation && Object().ActiveInHierarchy()) {
        Animation->PerformAnimation([this, page] { SwitchTo(page); });
        return;
    }
    SwitchTo(page);
}

void SignUpOrLogin::SwitchTo(SignUpActivePage page) {
    if (PageOverview) PageOverview->SetActive(page == SignUpActivePage::Overview);
    if (PageCreateViaMail) PageCreateViaMail->SetActive(page == SignUpActivePage::CreateViaMail);
    if (AgeVerificationPage) AgeVerificationPage->Object().SetActive(page == SignUpActivePage::AgeVerification);
    if (PageLoginViaMail) PageLoginViaMail->SetActive(page == SignUpActivePage::LoginViaMail);
    if (AcceptToSSegment) AcceptToSSegment->Object().SetActive(page == SignUpActivePage::AcceptTos);
    activePage_ = page;
    loginMailFieldTouched_ = false;
    ValidateMailForms();
}

void SignUpOrLogin::CheckAgeBeforeRegister(RegistrationContext context) {
    registrationContext_ = context;
    GoToPage(SignUpActivePage::AgeVerification, true);
}

void SignUpOrLogin::ShowBrowserLoginPrompt(OAuthProvider provider, bool allowAccountCreation) {
    if (provider != OAuthProvider::Steam && provider != OAuthProvider::Apple)
        throw std::invalid_argument("The browser road serves Steam and Apple only");
    allowAccountCreation_ = allowAccountCreation;
    if (services_.browserLogin && !hasRegisteredBrowserListener_) {
        hasRegisteredBrowserListener_ = true;
        browserSubscription_ = services_.browserLogin->OnLoginFinished.SubscribeScoped(
            [this](BrowserLogin::LoginError error, OAuthProvider, const std::optional<BrowserLoginData>& data) {
                OnBrowserLoginResult(error, data);
            });
    }
    if (services_.showBrowserLogin) services_.showBrowserLogin(provider, allowAccountCreation);
}

void SignUpOrLogin::ReturnFromAgeVerification() {
    switch (registrationContext_) {
        case RegistrationContext::None: ClosePage(); break;
        case RegistrationContext::Mail: GoToPage(SignUpActivePage::CreateViaMail, true); break;
        case RegistrationContext::Google: StartGoogleSignup(); break;
        case RegistrationContext::Apple: ShowBrowserLoginPrompt(OAuthProvider::Apple, true); break;
    }
}

void SignUpOrLogin::ShowPaperWithClose(TranslateKey key) {
    if (Paper) Paper->Show(Text(key), false, [this] { Paper->Hide(); });
}

void SignUpOrLogin::StartGoogleLoginOrSignup(bool allowAccountCreation) {
    allowAccountCreation_ = allowAccountCreation;
    if (Paper) Paper->Show(Text(TranslateKey::UIPleaseWait), true);
    GoogleSignIn* google = services_.google;
    if (!google) {
        ShowPaperWithClose(TranslateKey::LoginFail);
        return;
    }
    if (!google->HasConfiguration()) {
        GoogleSignInConfiguration configuration;
        configuration.webClientId = services_.googleWebClientId;
        google->Configure(configuration);  // a server auth code only: no games sign-in, no mail, token or profile
    }
    // The sign-in may end on another thread: continue on the main thread.
    platform::MainThreadQueue* queue = &GetRuntime().Queue();
    const platform::Handle<platform::Component> self(this);
    google->SignIn([queue, self](GoogleSignInOutcome outcome) {
        queue->Post([self, outcome = std::move(outcome)] {
            if (auto* panel = static_cast<SignUpOrLogin*>(self.Get())) panel->GoogleSignInEnded(outcome);
        });
    });
}

void SignUpOrLogin::GoogleSignInEnded(const GoogleSignInOutcome& outcome) {
    using Status = GoogleSignInOutcome::Status;
    if (outcome.status == Status::Canceled) {
        LogHelper::Warn("Failed to log in via google: Task was canceled.");
        ShowPaperWithClose(TranslateKey::LoginFail);
        return;
    }
    if (outcome.status == Status::Faulted) {
        if (!outcome.hasError) {
            LogHelper::Warn("Failed to log in via google: Task is faulted but has no exceptions");
        } else if (outcome.innerErrors.empty()) {
            LogHelper::Warn(
                "Failed to log in via google: Task has exception but no inner exceptions so not sure what happened");
        } else {
            LogHelper::Warn("Failed to log in via google: [" + std::to_string(outcome.innerErrors.front().first) +
                            "] " + outcome.innerErrors.front().second);
        }
        ShowPaperWithClose(TranslateKey::LoginFail);
        return;
    }
    if (!outcome.serverAuthCode || !services_.login) {
        LogHelper::Warn("Failed to log in via google: Task completed but did not return any userdata.");
        ShowPaperWithClose(TranslateKey::LoginFail);
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    services_.login->LogInWithGoogleAuthCode(
        *outcome.serverAuthCode, allowAccountCreation_,
        [this, alive](const PlayfabData& record) {
            if (!alive.expired()) FinishLogin(record);
        },
        [this, alive](ZoPlayfabLogin::PlayfabLoginFailReason reason) {
            if (alive.expired()) return;
            ShowPaperWithClose(reason == ZoPlayfabLogin::PlayfabLoginFailReason::Banned
                                   ? TranslateKey::AccountIsBanned
                                   : TranslateKey::MailLoginErrorUnknown);
        });
}

void SignUpOrLogin::ClosePage() {
    Object().SetActive(false);
    if (services_.onPanelClosed) services_.onPanelClosed();
}

void SignUpOrLogin::ValidateMailForms() {
    const std::string mail = InputFieldLoginMail ? InputFieldLoginMail->Text() : std::string();
    const std::string password = InputFieldLoginPassword ? InputFieldLoginPassword->Text() : std::string();
    const bool mailValid = StringExtensions::IsMailAddress(mail);
    if (mailValid) {
        if (ValidationErrorLoginMailWrapper) ValidationErrorLoginMailWrapper->SetActive(false);
    } else {
        if (loginMailFieldTouched_ && ValidationErrorLoginMail)
            ValidationErrorLoginMail->SetText(Text(TranslateKey::MailSignupInvalidMail));
        if (ValidationErrorLoginMailWrapper) ValidationErrorLoginMailWrapper->SetActive(loginMailFieldTouched_);
    }
    loginPageIsValid_ = mailValid && AccountFormRules::IsValidPassword(password);
    if (ButtonSendLoginRequest) ButtonSendLoginRequest->SetInteractable(loginPageIsValid_);
}

void SignUpOrLogin::SetLoginFieldsInteractable(bool on) {
    if (InputFieldLoginMail) InputFieldLoginMail->SetInteractable(on);
    if (InputFieldLoginPassword) InputFieldLoginPassword->SetInteractable(on);
}

void SignUpOrLogin::SendLoginRequest() {
    if (activePage_ != SignUpActivePage::LoginViaMail) {
        LogHelper::Warn("Login not possible: Creation page is not active!");
        return;
    }
    SetLoginFieldsInteractable(false);
    InputFieldLoginMail->SetText(AccountFormRules::Trimmed(InputFieldLoginMail->Text()));
    InputFieldLoginPassword->SetText(AccountFormRules::Trimmed(InputFieldLoginPassword->Text()));
    ValidateMailForms();
    if (!loginPageIsValid_ || !services_.login) {
        LogHelper::Warn("Login not possible: Creation page inputs are not valid!");
        SetLoginFieldsInteractable(true);
        return;
    }
    if (Paper) Paper->Show(Text(TranslateKey::UIPleaseWait), true);
    std::weak_ptr<bool> alive = alive_;
    // The password goes into the request only; the field keeps it for a retry.
    services_.login->LogInWithMailAndPassword(
        InputFieldLoginMail->Text(), InputFieldLoginPassword->Text(),
        [this, alive](const PlayfabData& record) {
            if (alive.expired()) return;
            InputFieldLoginPassword->SetTextWithoutNotify("");
            FinishLogin(record);
        },
        [this, alive](ZoPlayfabLogin::EmailLoginResult result) {
            if (alive.expired()) return;
            SetLoginFieldsInteractable(true);
            TranslateKey key = TranslateKey::MailLoginErrorUnknown;
            switch (result) {
                case ZoPlayfabLogin::EmailLoginResult::Timeout: key = TranslateKey::MailLoginErrorTimeout; break;
                case ZoPlayfabLogin::EmailLoginResult::Banned: key = TranslateKey::MailLoginErrorBanned; break;
                case ZoPlayfabLogin::EmailLoginResult::DoesNotExist:
                case ZoPlayfabLogin::EmailLoginResult::BadCredentials:
                    key = TranslateKey::MailLoginErrorCredentials;
                    break;
                case ZoPlayfabLogin::EmailLoginResult::UnknownError: key = TranslateKey::MailLoginErrorUnknown; break;
            }
            if (Paper) Paper->Show(Text(key), false, [this] { Paper->Hide(); });
        });
}

void SignUpOrLogin::OnBrowserLoginResult(BrowserLogin::LoginError loginError,
                                         const std::optional<BrowserLoginData>& data) {
    if (loginError != BrowserLogin::LoginError::None || !data) return;
    const PlayfabData record = BrowserLogin::MakeRecord(*data, services_.recordContext);
    if (services_.network && services_.login && services_.network->PlatformAvailable &&
        services_.network->LocalPlatformData && !services_.network->LocalPlatformData->UserOrDeviceId.empty()) {
        services_.login->RegisterDeviceID(services_.network->LocalPlatformData->UserOrDeviceId);
    }
    FinishLogin(record);
}

void SignUpOrLogin::FinishLogin(const PlayfabData& record) {
    if (Paper) Paper->Hide();
    if (services_.network) services_.network->OnPlayfabDataReceived(record);
    ClosePage();
}

void SignUpOrLogin::ShowPasswordRecoveryPrompt() {
    GetTextRequest request;
    request.prompt = Text(TranslateKey::ConfirmationMailResendEnterAddress);
    request.maxLength = 60;
    request.validator = [](const std::string& text) { return StringExtensions::IsMailAddress(text); };
    request.okOnEnter = false;
    request.blockerShown = true;
    request.blockerButtonEnabled = true;
    BoxManager* boxes = services_.boxes;
    ZoPlayfabLogin* login = services_.login;
    request.submit = [boxes, login](const std::string& mail) {
        if (!login) return;
        login->RequestPasswordResetMail(mail, [boxes](bool sent) {
            boxes->ShowInfoBox(boxes->Loc().GetLoc(sent ? TranslateKey::ConfirmationMailResendSuccess
                                                        : TranslateKey::ConfirmationMailResendError));
        });
    };
    boxes->ShowGetTextBox(std::move(request), MsgPriority::LowPriority);
}

}  // namespace scrivora
