#pragma once
// The settings dialogue that links the account with Steam through a browser login: a prompt
// part (the Steam button of the platform's layout) and a status part (the attempt running,
// then its error with an acknowledgement). A successful login closes the dialogue. A
// running attempt cannot be abandoned; it ends by its result or by the time-out.
#include "account/browser/BrowserLogin.h"
#include "app/dialogs/CanceableBox.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace scrivora {

class BoxManager;

class LinkAccountDialogue final : public CanceableBox {
public:
    LinkAccountDialogue(BoxManager& manager, BrowserLogin* browserLogin);
    ~LinkAccountDialogue() override;

    platform::SceneObject* NameOptionsDialogue = nullptr;
    platform::Button* nameOptionButton_Desktop = nullptr;
    platform::Button* nameOptionButton_Mobile = nullptr;
    platform::Label* nameOptionText_Desktop = nullptr;
    platform::Label* nameOptionText_Mobile = nullptr;
    platform::SceneObject* StatusDialogue = nullptr;
    platform::Label* statusDialogueText = nullptr;
    platform::Button* statusDialogueButton = nullptr;

    // Binds the buttons and shows the prompt part.
    void Show();
    void LoginWithSteamAndLink();
    void CancelClick() override;
    BrowserLogin::LoginError LastLoginError() const { return lastLoginError_; }

private:
    void ReactToLoginEnd(BrowserLogin::LoginError error);
    void ShowPrompt();
    void ShowStatus(const std::string& text, bool acknowledge);
    bool Running() const;

    platform::Handle<BrowserLogin> browserLogin_;
    platform::SubscriptionId loginEnd_ = 0;
    BrowserLogin::LoginError lastLoginError_ = BrowserLogin::LoginError::None;
};

// Fills BoxKind::LinkAccount of `boxes` (BoxManager::ShowAccountLinkBox, the settings
// menu's link button) with the dialogue over `browserLogin`, in the desktop and phone
// layouts.
void InstallLinkAccountDialogue(BoxManager& boxes, BrowserLogin& browserLogin);

}  // namespace scrivora
