// Builds the nickname dialogs in code (desktop panel and phone pages) and installs them as box
// templates.
#include "account/screens/NicknameDialogs.h"

#include "account/screens/UsernameChangeDialog.h"
#include "account/screens/UsernameRegistrationDialog.h"
#include "account/screens/UsernameRegistrationDialog_M.h"
#include "ui/anim/AnimateCompression.h"
#include "app/dialogs/BoxManager.h"
#include "app/dialogs/BoxWidgets.h"
#include "app/text/Localisation.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {
namespace {

using namespace boxwidgets;
using platform::SceneObject;
using platform::Vector2;

constexpr Vector2 kPanel{820, 440};
constexpr float kFont = 34;

platform::Color ErrorColour() { return {0.75f, 0.12f, 0.10f, 1}; }

// The nickname part of a dialog: a title, the input in its holder, the error line, a
// close and an action button, all under `p` (the panel, or the phone's first page).
template <class Dialog>
void NickContents(SceneObject& p, Dialog* dialog, const AccountScreenServices& services, const std::string& title,
                  const std::string& action, platform::Button*& actionButton) {
    Text(p, "Title", {0, kPanel.y / 2 - 60}, {kPanel.x - 60, 70}, title, kFont);
    platform::RectTransform& holder = Place(p, "NickInputFieldGO", {0, 40}, {kPanel.x - 140, 80});
    dialog->NickInputFieldGO = &holder.Object();
    dialog->NickInputField = TextInput(holder.Object(), "NickInputField", {0, 0}, {kPanel.x - 140, 80});
    dialog->NickInputFieldGO->SetActive(false);
    dialog->ErrorMsgTMP = Text(p, "ErrorMsgTMP", {0, -40}, {kPanel.x - 80, 50}, "", 28);
    dialog->ErrorMsgTMP->color = ErrorColour();
    TextButton(p, "CloseButton", {-190, -kPanel.y / 2 + 60}, {300, 76},
               services.boxes->Loc().GetLoc("UIKey.DialogCancel"),
               [dialog] { platform::SceneObject::Destroy(&dialog->Object()); });
    actionButton = TextButton(p, "ActionButton", {190, -kPanel.y / 2 + 60}, {300, 76}, action, {});
}

template <class Dialog>
Dialog* BuildDialog(SceneObject& root, const AccountScreenServices& services, const std::string& title,
                    const std::string& action, platform::Button*& actionButton) {
    Fill(root);
    Cover(root);
    platform::Image* panel = Panel(root, "Panel", {0, 0}, kPanel, PanelColour());
    auto* dialog = root.AddComponent<Dialog>(services);
    NickContents(panel->Object(), dialog, services, title, action, actionButton);
    return dialog;
}

SceneObject& PageOf(SceneObject& panel, const std::string& name) {
    SceneObject* page = SceneObject::Create(panel.GetRuntime(), name, &panel);
    Fill(*page);
    page->SetActive(false);
    return *page;
}

// The phone's dialog: the registration page, the finish page and the referral page.
void BuildPhoneRegistration(SceneObject& root, const AccountScreenServices& services) {
    Fill(root);
    Cover(root);
    platform::Image* panel = Panel(root, "Panel", {0, 0}, kPanel, PanelColour());
    auto* dialog = root.AddComponent<UsernameRegistrationDialog_M>(services);
    auto* flip = root.AddComponent<AnimateCompression>();
    flip->Target = platform::Handle<platform::RectTransform>(&platform::RectTransform::Of(panel->Object()));
    flip->StartsCompressed = false;
    flip->CompressedScale = {0, 1, 1};
    flip->IntermediateTime = 0;
    dialog->Animation = flip;
    SceneObject& registration = PageOf(panel->Object(), "RegistrationBox");
    dialog->RegistrationBox = &registration;
    NickContents(registration, dialog, services, "Choose your nickname", "Register", dialog->RegisterButton);
    SceneObject& finish = PageOf(panel->Object(), "FinishBox");
    dialog->FinishBox = &finish;
    Text(finish, "Title", {0, 80}, {kPanel.x - 60, 90}, "Welcome to Scrivora!", kFont);
    TextButton(finish, "ReferralButton", {-190, -kPanel.y / 2 + 60}, {300, 76}, "Invited by a friend?",
               [dialog] { dialog->ShowReferralPage(); });
    TextButton(finish, "CloseButton", {190, -kPanel.y / 2 + 60}, {300, 76}, "Play", [dialog] { dialog->Hide(); });
    SceneObject& referral = PageOf(panel->Object(), "ReferralBox");
    dialog->ReferralBox = &referral;
    Text(referral, "Title", {0, kPanel.y / 2 - 60}, {kPanel.x - 60, 70}, "Who invited you?", kFont);
    dialog->ReferrerNameInputField = TextInput(referral, "ReferrerNameInputField", {0, 40}, {kPanel.x - 140, 80});
    dialog->ReferrerNameSubmitErrorText =
        Text(referral, "ReferrerNameSubmitErrorText", {0, -40}, {kPanel.x - 80, 50}, "", 28);
    dialog->ReferrerNameSubmitErrorText->color = ErrorColour();
    dialog->ReferrerNameSubmitErrorText->Object().SetActive(false);
    TextButton(referral, "BackButton", {-190, -kPanel.y / 2 + 60}, {300, 76}, "Back",
               [dialog] { dialog->BackToFinishPage(); });
    dialog->ReferrerNameSubmitButton =
        TextButton(referral, "ReferrerNameSubmitButton", {190, -kPanel.y / 2 + 60}, {300, 76}, "Send", {});
}

}  // namespace

void InstallNicknameDialogs(const AccountScreenServices& services) {
    // The registration dialog opens itself: the main menu only asks the box manager for it,
    // and a dialog nobody showed has no input and an unbound button.
    BoxTemplate registration = [services](SceneObject& root, BoxManager&) {
        platform::Button* button = nullptr;
        auto* dialog =
            BuildDialog<UsernameRegistrationDialog>(root, services, "Choose your nickname", "Register", button);
        dialog->RegisterButton = button;
        dialog->Show();
    };
    BoxTemplate change = [services](SceneObject& root, BoxManager&) {
        platform::Button* button = nullptr;
        auto* dialog = BuildDialog<UsernameChangeDialog>(root, services, "Change your nickname", "Change", button);
        dialog->SubmitButton = button;
    };
    BoxTemplate phoneRegistration = [services](SceneObject& root, BoxManager&) {
        BuildPhoneRegistration(root, services);
        if (auto* dialog = root.GetComponent<UsernameRegistrationDialog_M>()) dialog->Show();
    };
    services.boxes->SetTemplate(BoxKind::UsernameReg, {registration, phoneRegistration, {}});
    services.boxes->SetTemplate(BoxKind::UsernameChange, {change, change, {}});
}

UsernameRegistrationDialog* OpenUserNameRegDialogue(BoxManager& boxes) {
    const bool first = UsernameRegistrationDialog::Instance(boxes) == nullptr;
    SceneObject* root = boxes.ShowUserNameRegDialogue();  // the template shows it
    auto* dialog = root ? root->GetComponent<UsernameRegistrationDialog>() : nullptr;
    return first ? dialog : nullptr;
}

UsernameChangeDialog* OpenUserNameChangeDialogue(BoxManager& boxes) {
    SceneObject* root = boxes.ShowUserNameChangeDialogue();
    auto* dialog = root ? root->GetComponent<UsernameChangeDialog>() : nullptr;
    if (dialog) dialog->Show();
    return dialog;
}

}  // namespace scrivora
