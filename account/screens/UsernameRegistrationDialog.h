#pragma once
// Asks a logged-in player without a nickname for the first one, starting from the
// platform's user name. One registration dialog at a time per dialog manager: a second
// one destroys itself.
#include "account/screens/UserNameDialog.h"
#include "platform/ui/Button.h"

namespace scrivora {

class UsernameRegistrationDialog : public UserNameDialog {
public:
    using UserNameDialog::UserNameDialog;

    platform::Button* RegisterButton = nullptr;

    // The open registration dialog of a dialog manager, or none.
    static UsernameRegistrationDialog* Instance(const BoxManager& boxes);

    virtual void Show();
    void Hide() { DestroyDialog(); }
    void Validate(const std::string& input, bool clearLastError);
    void Register();

protected:
    void UpdateErrorMsg() override;
    virtual void HandleNickChangeResponse(NameChangeResult result);
    // The desktop dialog closes once the nickname is registered; the phone's goes on.
    virtual bool ContinuesAfterRegistration() const { return false; }
};

}  // namespace scrivora
