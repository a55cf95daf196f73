#include "account/screens/NicknameDialogs.h"

#include "account/screens/UsernameChangeDialog.h"
#include "account/screens/UsernameRegistrationDialog.h"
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

// The common layout: a title, the input in its holder, the error line and two buttons.
template <class Dialog>
Dialog* BuildDialog(SceneObject& root, const AccountScreenServices& services, const std::string& title,
                    const std::string& action, platform::Button*& actionButton) {
    Fill(root);
    Cover(root);
    platform::Image* panel = Panel(root, "Panel", {0, 0}, kPanel, PanelColour());
    SceneObject& p = panel->Object();
    auto* dialog = root.AddComponent<Dialog>(services);
    Text(p, "Title", {0, kPanel.y / 2 - 60}, {kPanel.x - 60, 70}, title, kFont);
    platform::RectTransform& holder = Place(p, "NickInputFieldGO", {0, 40}, {kPanel.x - 140, 80});
    dialog->NickInputFieldGO = &holder.Object();
    dialog->NickInputField = TextInput(holder.Object(), "NickInputField", {0, 0}, {kPanel.x - 140, 80});
    dialog->NickInputFieldGO->SetActive(false);
    dialog->ErrorMsgTMP = Text(p, "ErrorMsgTMP", {0, -40}, {kPanel.x - 80, 50}, "", 28);
    dialog->ErrorMsgTMP->color = {0.75f, 0.12f, 0.10f, 1};
    TextButton(p, "CloseButton", {-190, -kPanel.y / 2 + 60}, {300, 76},
               services.boxes->Loc().GetLoc("UIKey.DialogCancel"),
               [dialog] { platform::SceneObject::Destroy(&dialog->Object()); });
    actionButton = TextButton(p, "ActionButton", {190, -kPanel.y / 2 + 60}, {300, 76}, action, {});
    return dialog;
}

}  // namespace

void InstallNicknameDialogs(const AccountScreenServices& services) {
    BoxTemplate registration = [services](SceneObject& root, BoxManager&) {
        platform::Button* button = nullptr;
        auto* dialog =
            BuildDialog<UsernameRegistrationDialog>(root, services, "Choose your nickname", "Register", button);
        dialog->RegisterButton = button;
    };
    BoxTemplate change = [services](SceneObject& root, BoxManager&) {
        platform::Button* button = nullptr;
        auto* dialog = BuildDialog<UsernameChangeDialog>(root, services, "Change your nickname", "Change", button);
        dialog->SubmitButton = button;
    };
    services.boxes->SetTemplate(BoxKind::UsernameReg, {registration, registration, {}});
    services.boxes->SetTemplate(BoxKind::UsernameChange, {change, change, {}});
}

UsernameRegistrationDialog* OpenUserNameRegDialogue(BoxManager& boxes) {
    SceneObject* root = boxes.ShowUserNameRegDialogue();
    auto* dialog = root ? root->GetComponent<UsernameRegistrationDialog>() : nullptr;
    if (!dialog) return nullptr;
    const bool first = UsernameRegistrationDialog::Instance(boxes) == nullptr;
    dialog->Show();
    return first ? dialog : nullptr;
}

UsernameChangeDialog* OpenUserNameChangeDialogue(BoxManager& boxes) {
    SceneObject* root = boxes.ShowUserNameChangeDialogue();
    auto* dialog = root ? root->GetComponent<UsernameChangeDialog>() : nullptr;
    if (dialog) dialog->Show();
    return dialog;
}

}  // namespace scrivora
