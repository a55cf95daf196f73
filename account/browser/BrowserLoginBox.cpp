// Switches the browser-login box between its prompt, in-progress and error parts as the attempt
// moves on.
#include "account/browser/BrowserLoginBox.h"

#include "app/dialogs/BoxManager.h"
#include "app/text/Localisation.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

BrowserLoginBox::BrowserLoginBox(BoxManager& manager, BrowserLogin& browserLogin)
    : CanceableBox(manager), browserLogin_(&browserLogin) {
    loginEnd_ = browserLogin.OnLoginFinished.Subscribe(
        [this](AuthProxyLoginResult::LoginError error, OAuthProvider, const std::optional<BrowserLoginData>&) {
            ReactToLoginEnd(error);
        });
}

BrowserLoginBox::~BrowserLoginBox() {
    if (BrowserLogin* login = browserLogin_.Get()) {
        login->OnLoginFinished.Unsubscribe(loginEnd_);
        login->ShutdownListener();
    }
}

void BrowserLoginBox::SetParts(bool prompt, bool loader, bool errorAck) {
    if (PromptUserButtonWrapper) PromptUserButtonWrapper->SetActive(prompt);
    if (LoaderWrapper) LoaderWrapper->SetActive(loader);
    if (ErrorAckButtonWrapper) ErrorAckButtonWrapper->SetActive(errorAck);
}

void BrowserLoginBox::Show(OAuthProvider loginProvider, bool allowAccountCreation) {
    oAuthProvider_ = loginProvider;
    allowAccountCreation_ = allowAccountCreation;
    if (StartButton) StartButton->SetOnlyListener([this] { StartLogin(); });
    if (CancelButton) CancelButton->SetOnlyListener([this] { CancelClick(); });
    if (ErrorAckButton) ErrorAckButton->SetOnlyListener([this] { ConfigureForPromptUser(); });
    OnShow();
    Object().SetActive(true);
}

void BrowserLoginBox::StartLogin() {
    ConfigureForInProgress();
    lastLoginError_ = AuthProxyLoginResult::LoginError::None;
    if (BrowserLogin* login = browserLogin_.Get()) login->TryBrowserLogin(oAuthProvider_, allowAccountCreation_);
}

bool BrowserLoginBox::SignsUp() const {
    return allowAccountCreation_ && (oAuthProvider_ == OAuthProvider::Apple || oAuthProvider_ == OAuthProvider::Google);
}

void BrowserLoginBox::ConfigureForInProgress() {
    SetParts(false, true, false);
    if (Message)
        Message->SetText(
            Manager().Loc().GetLoc(SignsUp() ? TranslateKey::BrowserSignUpPrompt : TranslateKey::BrowserLoginPrompt));
}

void BrowserLoginBox::ConfigureForError() {
    SetParts(false, false, true);
    const BrowserLogin* login = browserLogin_.Get();
    if (Message)
        Message->SetText(lastLoginError_ == AuthProxyLoginResult::LoginError::None || !login
                             ? std::string()
                             : login->GetMsgForError(lastLoginError_));
}

void BrowserLoginBox::ReactToLoginEnd(AuthProxyLoginResult::LoginError error) {
    if (error == AuthProxyLoginResult::LoginError::None) {
        CancelClick();
        return;
    }
    lastLoginError_ = error;
    ConfigureForError();
}

void BrowserLoginBox::CancelClick() {
    const BrowserLogin* login = browserLogin_.Get();
    if (login && login->Bridge().LoginInProgress()) return;  // the attempt ends by result or time-out
    ClickSound();
    DestroyBox();
}

}  // namespace scrivora
