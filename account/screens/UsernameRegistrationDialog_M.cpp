// The phone's first-nickname pages: registration, then the finish page and the referral page with
// their animated flips.
#include "account/screens/UsernameRegistrationDialog_M.h"

#include "account/screens/AccountFormRules.h"
#include "account/screens/ReferralService.h"
#include "app/dialogs/BoxManager.h"
#include "app/text/Localisation.h"
#include "core/log/LogHelper.h"
#include "platform/runtime/SceneObject.h"
#include "ui/anim/AnimateCompression.h"

namespace scrivora {

// The base Show may have destroyed this dialog because another one holds the slot. Asking Instance
// again is how that is noticed, as the base returns nothing.
void UsernameRegistrationDialog_M::Show() {
    UsernameRegistrationDialog::Show();
    if (Instance(*services_.boxes) != this) return;  // another one is open: this one is going
    if (ReferrerNameSubmitButton) ReferrerNameSubmitButton->SetOnlyListener([this] { SubmitReferralName(); });
    SwitchTo(UserRegPage::Register);
}

// The status is read before the result is moved into the base handler. The base does not hide this
// dialog on success, because ContinuesAfterRegistration answers true here, so the flip to the
// finish page still has a dialog to work on.
void UsernameRegistrationDialog_M::HandleNickChangeResponse(NameChangeResult result) {
    const bool success = IsSuccessResponse(result.Status);
    UsernameRegistrationDialog::HandleNickChangeResponse(std::move(result));
    if (success) GoToPageAnimated(UserRegPage::Finish);
}

// Hands the page change to the animation as a callback, so page_ and the boxes change when the
// animation calls it, not necessarily when this returns. Without an animation, or while the dialog
// is inactive in the scene, the change happens at once.
void UsernameRegistrationDialog_M::GoToPageAnimated(UserRegPage page) {
    if (Animation && Object().ActiveInHierarchy()) {
        Animation->PerformAnimation([this, page] { SwitchTo(page); });
        return;
    }
    SwitchTo(page);
}

// The single place where page_ changes. It sets all three boxes from the same value, so at most
// one is active; a box that was not assigned is skipped.
void UsernameRegistrationDialog_M::SwitchTo(UserRegPage page) {
    page_ = page;
    if (RegistrationBox) RegistrationBox->SetActive(page == UserRegPage::Register);
    if (ReferralBox) ReferralBox->SetActive(page == UserRegPage::Referral);
    if (FinishBox) FinishBox->SetActive(page == UserRegPage::Finish);
}

void UsernameRegistrationDialog_M::ShowReferralError(TranslateKey key) {
    if (!ReferrerNameSubmitErrorText) return;
    ReferrerNameSubmitErrorText->SetText(services_.boxes->Loc().GetLoc(key));
    ReferrerNameSubmitErrorText->Object().SetActive(true);
}

void UsernameRegistrationDialog_M::SubmitReferralName() {
    const std::string name =
        AccountFormRules::Trimmed(ReferrerNameInputField ? ReferrerNameInputField->Text() : std::string());
    // Writes the trimmed name back so that the field shows exactly what is sent: "  Mentor "
    // becomes "Mentor".
    if (ReferrerNameInputField) ReferrerNameInputField->SetTextWithoutNotify(name);
    if (name.empty()) {
        LogHelper::Warn("Referral name is empty! Cannot submit.");
        ShowReferralError(TranslateKey::ReferralErrorEmptyOrInvalid);
        return;
    }
    ReferralService* referrals = services_.referrals;
    // Returns before the button is touched, so it stays as it was and the page remains usable.
    if (!referrals) {
        LogHelper::Error("No referral client: the referral name cannot be sent");
        return;
    }
    if (ReferrerNameSubmitErrorText) ReferrerNameSubmitErrorText->Object().SetActive(false);
    LogHelper::Debug("Submitting referral name: " + name);
    // Off while the request is under way, so that a second click cannot send the name twice. The
    // failure callback switches it on again; success closes the dialog instead.
    if (ReferrerNameSubmitButton) ReferrerNameSubmitButton->SetInteractable(false);
    // The answer may come after the dialog is gone, so the callbacks hold this weak handle instead
    // of `this` and return when it is empty.
    const platform::Handle<platform::Component> self(this);
    // The service may answer before this call returns, and success hides the dialog. For that
    // reason nothing after the call may touch a member.
    referrals->RefererValidation(
        name,
        [self, referrals] {
            // The handle was made from this very class, so a static cast is enough, and a null
            // pointer stays null through it.
            auto* dialog = static_cast<UsernameRegistrationDialog_M*>(self.Get());
            if (!dialog) return;
            LogHelper::Debug("Referral name validated successfully.");
            if (dialog->ReferrerNameSubmitErrorText) dialog->ReferrerNameSubmitErrorText->Object().SetActive(false);
            referrals->SetIsReferred(true);
            dialog->Hide();
        },
        [self](ReferralService::ReferralError error) {
            auto* dialog = static_cast<UsernameRegistrationDialog_M*>(self.Get());
            if (!dialog) return;
            if (dialog->ReferrerNameSubmitButton) dialog->ReferrerNameSubmitButton->SetInteractable(true);
            switch (error) {
                case ReferralService::ReferralError::AlreadyHasReferrer:
                    dialog->ShowReferralError(TranslateKey::ReferralErrorAlreadyHasReferrer);
                    break;
                case ReferralService::ReferralError::ReferrerIsEmptyOrInvalid:
                    dialog->ShowReferralError(TranslateKey::ReferralErrorEmptyOrInvalid);
                    break;
                case ReferralService::ReferralError::ReferrerNotFound:
                    dialog->ShowReferralError(TranslateKey::ReferralErrorUserNotFound);
                    break;
                // Any other error still ends in a visible line, so the player is not left with a
                // button that silently came back on.
                default: dialog->ShowReferralError(TranslateKey::ReferralErrorOtherError); break;
            }
        });
}

}  // namespace scrivora
