#pragma once
// The phone's first-nickname dialog: after the nickname is registered it turns to a finish
// page, from where a new player may name the player who invited them (the referral page).
#include "account/screens/UsernameRegistrationDialog.h"
#include "platform/ui/Label.h"

namespace scrivora {

class AnimateCompression;

class UsernameRegistrationDialog_M final : public UsernameRegistrationDialog {
public:
    enum class UserRegPage { Register = 0, Referral = 1, Finish = 2 };

    using UsernameRegistrationDialog::UsernameRegistrationDialog;

    platform::InputField* ReferrerNameInputField = nullptr;
    platform::Button* ReferrerNameSubmitButton = nullptr;
    platform::Label* ReferrerNameSubmitErrorText = nullptr;
    platform::SceneObject* RegistrationBox = nullptr;
    platform::SceneObject* ReferralBox = nullptr;
    platform::SceneObject* FinishBox = nullptr;
    AnimateCompression* Animation = nullptr;

    void Show() override;
    void ShowReferralPage() { GoToPageAnimated(UserRegPage::Referral); }
    void BackToFinishPage() { GoToPageAnimated(UserRegPage::Finish); }
    void SubmitReferralName();
    UserRegPage Page() const { return page_; }

protected:
    void HandleNickChangeResponse(NameChangeResult result) override;
    bool ContinuesAfterRegistration() const override { return true; }

private:
    void GoToPageAnimated(UserRegPage page);
    void SwitchTo(UserRegPage page);
    void ShowReferralError(TranslateKey key);

    UserRegPage page_ = UserRegPage::Register;
};

}  // namespace scrivora
