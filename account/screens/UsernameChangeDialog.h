#pragma once
// Changes an existing nickname: one change per 29 days (the identity record's rate limit).
// A change made in a lobby or a match asks for a restart.
#include "account/screens/UserNameDialog.h"
#include "platform/ui/Button.h"

namespace scrivora {

class UsernameChangeDialog final : public UserNameDialog {
public:
    using UserNameDialog::UserNameDialog;

    platform::Button* SubmitButton = nullptr;

    void Show();
    void HideWithoutChange() { Hide(false); }
    void HideAfterChange() { Hide(true); }
    void Hide(bool didChange);
    void ValidateAndSetSubmitButton(const std::string& input, bool clearLastError);
    void Submit();

protected:
    void UpdateErrorMsg() override;

private:
    void HandleNickChangeResponse(NameChangeResult result);
};

}  // namespace scrivora
