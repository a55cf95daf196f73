// The Steam link dialogue: starts the browser login and shows its progress and errors in the status
// part.
#include "account/screens/LinkAccountDialogue.h"

#include "account/screens/OAuthProvider.h"
#include "app/dialogs/BoxManager.h"
#include "app/dialogs/BoxWidgets.h"
#include "app/text/Localisation.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

LinkAccountDialogue::LinkAccountDialogue(BoxManager& manager, BrowserLogin* browserLogin)
    : CanceableBox(manager), browserLogin_(browserLogin) {
    if (browserLogin)
        loginEnd_ = browserLogin->OnLoginFinished.Subscribe(
            [this](BrowserLogin::LoginError error, OAuthProvider, const std::optional<BrowserLoginData>&) {
                ReactToLoginEnd(error);
            });
}

LinkAccountDialogue::~LinkAccountDialogue() {
    if (BrowserLogin* login = browserLogin_.Get()) login->OnLoginFinished.Unsubscribe(loginEnd_);
}

void LinkAccountDialogue::Show() {
    for (platform::Button* button : {nameOptionButton_Desktop, nameOptionButton_Mobile})
        if (button) button->SetOnlyListener([this] { LoginWithSteamAndLink(); });
    if (statusDialogueButton) statusDialogueButton->SetOnlyListener([this] { ShowPrompt(); });
    ShowPrompt();
    Object().SetActive(true);
}

void LinkAccountDialogue::ShowPrompt() {
    const std::string text =
        Manager().Loc().GetLoc(SmartTLKey::LoginViaBrowser, {{"platform", ProviderName(OAuthProvider::Steam)}});
    for (platform::Label* label : {nameOptionText_Desktop, nameOptionText_Mobile})
        if (label) label->SetText(text);
    if (NameOptionsDialogue) NameOptionsDialogue->SetActive(true);
    if (StatusDialogue) StatusDialogue->SetActive(false);
}

void LinkAccountDialogue::ShowStatus(const std::string& text, bool acknowledge) {
    if (NameOptionsDialogue) NameOptionsDialogue->SetActive(false);
    if (StatusDialogue) StatusDialogue->SetActive(true);
    if (statusDialogueText) statusDialogueText->SetText(text);
    if (statusDialogueButton) statusDialogueButton->Object().SetActive(acknowledge);
}

void LinkAccountDialogue::LoginWithSteamAndLink() {
    BrowserLogin* login = browserLogin_.Get();
    if (login == nullptr) return;
    ClickSound();
    lastLoginError_ = BrowserLogin::LoginError::None;
    ShowStatus(Manager().Loc().GetLoc(TranslateKey::BrowserLoginPrompt), false);
    login->TryBrowserLogin(OAuthProvider::Steam, false);
}

void LinkAccountDialogue::ReactToLoginEnd(BrowserLogin::LoginError error) {
    if (error == BrowserLogin::LoginError::None) {
        DestroyBox();
        return;
    }
    lastLoginError_ = error;
    const BrowserLogin* login = browserLogin_.Get();
    ShowStatus(login ? login->GetMsgForError(error) : std::string(), true);
}

bool LinkAccountDialogue::Running() const {
    const BrowserLogin* login = browserLogin_.Get();
    return login != nullptr && login->Bridge().LoginInProgress();
}

void LinkAccountDialogue::CancelClick() {
    if (Running()) return;  // the attempt ends by its result or by the time-out
    BackSound();
    DestroyBox();
}

namespace {

// The prompt's Steam button and text, and the status part; the phone's are larger.
void BuildLinkAccountDialogue(platform::SceneObject& root, BoxManager& m, BrowserLogin* login, bool phone) {
    using namespace boxwidgets;
    const platform::Vector2 size = phone ? platform::Vector2{1700, 860} : platform::Vector2{900, 420};
    const platform::Vector2 buttonSize = phone ? platform::Vector2{620, 160} : platform::Vector2{300, 76};
    const float textSize = phone ? 64 : 34;
    auto button = [&](platform::SceneObject& parent, const std::string& name, float x, const std::string& caption,
                      std::function<void()> onClick) {
        platform::Label* label = nullptr;
        platform::Button* made = TextButton(parent, name, {x, -size.y / 2 + buttonSize.y / 2 + 24}, buttonSize, caption,
                                            std::move(onClick), &label);
        if (label && phone) label->SetFontSize(52);
        return made;
    };
    Fill(root);
    Cover(root);
    platform::SceneObject& p = Panel(root, "Panel", {0, 0}, size, PanelColour())->Object();
    auto* d = root.AddComponent<LinkAccountDialogue>(m, login);
    const platform::Vector2 textArea{size.x - 60, size.y - buttonSize.y - 80};
    const float apart = buttonSize.x / 2 + 30;

    platform::SceneObject& prompt = Place(p, "NameOptionsDialogue", {0, 0}, size).Object();
    d->NameOptionsDialogue = &prompt;
    platform::Label* text = Text(prompt, "NameOptionText", {0, buttonSize.y / 2 + 20}, textArea, "", textSize);
    platform::Button* steam = button(prompt, "NameOptionButton", apart, ProviderName(OAuthProvider::Steam), {});
    button(prompt, "CancelButton", -apart, m.Loc().GetLoc("UIKey.DialogCancel"), [d] { d->CancelClick(); });
    (phone ? d->nameOptionButton_Mobile : d->nameOptionButton_Desktop) = steam;
    (phone ? d->nameOptionText_Mobile : d->nameOptionText_Desktop) = text;

    platform::SceneObject& status = Place(p, "StatusDialogue", {0, 0}, size).Object();
    d->StatusDialogue = &status;
    d->statusDialogueText = Text(status, "StatusText", {0, buttonSize.y / 2 + 20}, textArea, "", textSize);
    d->statusDialogueButton = button(status, "StatusButton", 0, m.Loc().GetLoc("UIKey.DialogOk"), {});
    status.SetActive(false);
}

}  // namespace

void InstallLinkAccountDialogue(BoxManager& boxes, BrowserLogin& browserLogin) {
    const platform::Handle<BrowserLogin> login(&browserLogin);
    auto make = [login](bool phone) -> BoxTemplate {
        return [login, phone](platform::SceneObject& root, BoxManager& m) {
            BuildLinkAccountDialogue(root, m, login.Get(), phone);
            if (auto* d = root.GetComponent<LinkAccountDialogue>()) d->Show();
        };
    };
    boxes.SetTemplate(BoxKind::LinkAccount, {make(false), make(true), {}});
}

}  // namespace scrivora
