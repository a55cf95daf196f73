#pragma once
// Asks the player to confirm their mail address and resends the confirmation on request.
#include "app/dialogs/DialogServices.h"
#include "platform/runtime/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace scrivora {

class BoxManager;

class MailConfirmationBox final : public platform::Component {
public:
    explicit MailConfirmationBox(BoxManager& manager) : manager_(manager) {}

    platform::Label* StatusText = nullptr;
    platform::Button* ResendButton = nullptr;
    platform::SceneObject* Loader = nullptr;

    void RequestMail();
    void OnResult(MailResendResult result);
    void Logout();
    void CloseBox();

protected:
    void OnEnabled() override;

private:
    BoxManager& manager_;
};

}  // namespace scrivora
