#include "account/browser/BrowserLoginBox.h"

#include "app/dialogs/BoxManager.h"
#include "app/dialogs/BoxWidgets.h"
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
    ConfigureForPromptUser();  // the desktop player starts the attempt
    Object().SetActive(true);
}

void BrowserLoginBox::StartLogin() {
    ConfigureForInProgress();
    lastLoginError_ = AuthProxyLoginResult::LoginError::None;
    if (BrowserLogin* login = browserLogin_.Get()) login->TryBrowserLogin(oAuthProvider_, allowAccountCreation_);
}

void BrowserLoginBox::ConfigureForInProgress() {
    SetParts(false, true, false);
    const bool signUp =
        allowAccountCreation_ && (oAuthProvider_ == OAuthProvider::Apple || oAuthProvider_ == OAuthProvider::Google);
    if (Message)
        Message->SetText(
            Manager().Loc().GetLoc(signUp ? TranslateKey::BrowserSignUpPrompt : TranslateKey::BrowserLoginPrompt));
}

void BrowserLoginBox::ConfigureForError() {
    SetParts(false, false, true);
    const BrowserLogin* login = browserLogin_.Get();
    if (Message)
        Message->SetText(lastLoginError_ == AuthProxyLoginResult::LoginError::None || !login
                             ? std::string()
                             : login->GetMsgForError(lastLoginError_));
}

void BrowserLoginBox::ConfigureForPromptUser() {
    SetParts(true, false, false);
    if (Message) Message->SetText(Manager().Loc().GetLoc(TranslateKey::UnableToConnectToSteam));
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

std::function<void(OAuthProvider, bool)> InstallBrowserLoginBox(BoxManager& boxes, BrowserLogin& browserLogin) {
    using namespace boxwidgets;
    using platform::Vector2;
    const platform::Handle<BrowserLogin> login(&browserLogin);
    BoxTemplate box = [login](platform::SceneObject& root, BoxManager& m) {
        if (!login.Get()) return;
        constexpr Vector2 size{900, 420};
        Fill(root);
        Cover(root);
        platform::Image* panel = Panel(root, "Panel", {0, 0}, size, PanelColour());
        platform::SceneObject& p = panel->Object();
        auto* b = root.AddComponent<BrowserLoginBox>(m, *login.Get());
        b->Message = Text(p, "Message", {0, 70}, {size.x - 60, 180}, "", 34);
        platform::RectTransform& prompt = Place(p, "PromptUserButtonWrapper", {0, -size.y / 2 + 60}, {size.x, 80});
        b->PromptUserButtonWrapper = &prompt.Object();
        b->CancelButton =
            TextButton(prompt.Object(), "CancelButton", {-180, 0}, {300, 76}, m.Loc().GetLoc("UIKey.DialogCancel"), {});
        b->StartButton = TextButton(prompt.Object(), "StartButton", {180, 0}, {300, 76}, "Open browser", {});
        b->LoaderWrapper = &Panel(p, "LoaderWrapper", {0, -size.y / 2 + 60}, {60, 60}, InkColour())->Object();
        platform::RectTransform& ack = Place(p, "ErrorAckButtonWrapper", {0, -size.y / 2 + 60}, {size.x, 80});
        b->ErrorAckButtonWrapper = &ack.Object();
        b->ErrorAckButton =
            TextButton(ack.Object(), "ErrorAckButton", {0, 0}, {300, 76}, m.Loc().GetLoc("UIKey.DialogOk"), {});
    };
    boxes.SetTemplate(BoxKind::BrowserLogin, {box, box, {}});
    BoxManager* manager = &boxes;
    return [manager](OAuthProvider provider, bool allowAccountCreation) {
        platform::SceneObject* root = manager->ShowBrowserLoginBox();
        if (auto* b = root ? root->GetComponent<BrowserLoginBox>() : nullptr) b->Show(provider, allowAccountCreation);
    };
}

}  // namespace scrivora
