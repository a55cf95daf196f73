#pragma once
// The account panel a player without an account meets: an overview with the sign-up and
// login buttons, the mail sign-up page, the age page, the mail login page and the terms
// page. Every login ends the same way: the identity record goes to the login state
// (NetworkInit::OnPlayfabDataReceived, which runs the post-login fetches) and the panel
// closes. Built in code by BuildSignUpOrLogin (SignUpOrLoginLayout.h). Main thread.
#include <memory>
#include <string>

#include "account/browser/BrowserLogin.h"
#include "account/screens/AccountScreenServices.h"
#include "account/screens/OAuthProvider.h"
#include "app/text/TranslateKey.h"
#include "platform/runtime/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"

namespace scrivora {

class AcceptToS;
class AgeVerification;
class AnimateCompression;
class HangingPaper;
class PlayfabData;

class SignUpOrLogin final : public platform::Component {
public:
    enum class SignUpActivePage {
        Overview = 0,
        CreateViaMail = 1,
        AgeVerification = 2,
        LoginViaMail = 3,
        AcceptTos = 4
    };
    enum class RegistrationContext { None = 0, Mail = 1, Google = 2, Apple = 3 };

    explicit SignUpOrLogin(AccountScreenServices services) : services_(std::move(services)) {}

    HangingPaper* Paper = nullptr;
    AgeVerification* AgeVerificationPage = nullptr;
    AcceptToS* AcceptToSSegment = nullptr;
    platform::SceneObject* PageOverview = nullptr;
    platform::Button* ButtonSignupViaMail = nullptr;
    platform::Button* ButtonSignupViaApple = nullptr;
    platform::Button* ButtonSignupViaGoogle = nullptr;
    platform::Button* LoginButtonGoogle = nullptr;
    platform::Button* LoginButtonMail = nullptr;
    platform::Button* LoginButtonApple = nullptr;
    platform::Button* LoginButtonSteam = nullptr;
    platform::SceneObject* PageCreateViaMail = nullptr;
    platform::SceneObject* PageLoginViaMail = nullptr;
    platform::InputField* InputFieldLoginMail = nullptr;
    platform::SceneObject* ValidationErrorLoginMailWrapper = nullptr;
    platform::Label* ValidationErrorLoginMail = nullptr;
    platform::InputField* InputFieldLoginPassword = nullptr;
    platform::Button* ButtonStartPasswordRecovery = nullptr;
    platform::Button* ButtonSendLoginRequest = nullptr;
    AnimateCompression* Animation = nullptr;

    // Binds the buttons and fields; the builder calls it once every part is in place.
    void SetUp();

    SignUpActivePage ActivePage() const { return activePage_; }
    RegistrationContext Context() const { return registrationContext_; }
    bool LoginPageIsValid() const { return loginPageIsValid_; }

    void GoToPage(SignUpActivePage page, bool animated);
    void GoToOverviewAnimated() { GoToPage(SignUpActivePage::Overview, true); }
    void CheckAgeBeforeRegister(RegistrationContext context);
    void StartGoogleLogin() { StartGoogleLoginOrSignup(false); }
    void StartGoogleSignup() { StartGoogleLoginOrSignup(true); }
    void StartGoogleLoginOrSignup(bool allowAccountCreation);
    void StartAppleLogin() { ShowBrowserLoginPrompt(OAuthProvider::Apple, false); }
    void StartAppleSignup() { ShowBrowserLoginPrompt(OAuthProvider::Apple, true); }
    // The browser road for Steam or Apple; Google is no browser provider and is refused.
    void ShowBrowserLoginPrompt(OAuthProvider provider, bool allowAccountCreation);
    void ReturnFromAgeVerification();
    void ClosePage();
    void ShowPasswordRecoveryPrompt();
    void SendLoginRequest();
    void ValidateMailForms();
    // A browser login's end: success becomes the identity record (the device is linked so
    // the next start logs in by device); an error is left to the box.
    void OnBrowserLoginResult(BrowserLogin::LoginError loginError, const std::optional<BrowserLoginData>& data);
    // Hands a login's identity record to the login state and closes the panel.
    void FinishLogin(const PlayfabData& record);

    // Shared with the pages.
    const AccountScreenServices& Services() const { return services_; }
    std::string Text(TranslateKey key) const;
    void ClickSound() const;
    void BackSound() const;

protected:
    void OnEnabled() override;

private:
    void SwitchTo(SignUpActivePage page);
    void GoogleSignInEnded(const struct GoogleSignInOutcome& outcome);
    void ShowPaperWithClose(TranslateKey key);
    void SetLoginFieldsInteractable(bool on);

    AccountScreenServices services_;
    SignUpActivePage activePage_ = SignUpActivePage::Overview;
    RegistrationContext registrationContext_ = RegistrationContext::None;
    bool loginMailFieldTouched_ = false;
    bool loginPageIsValid_ = false;
    bool allowAccountCreation_ = false;
    bool setUp_ = false;
    bool hasRegisteredBrowserListener_ = false;
    decltype(BrowserLogin::OnLoginFinished)::Scoped browserSubscription_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace scrivora
