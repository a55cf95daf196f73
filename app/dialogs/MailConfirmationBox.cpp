// Resends the confirmation mail on request; without a login it reports the failure at once instead
// of waiting forever.
#include "app/dialogs/MailConfirmationBox.h"

#include "app/dialogs/BoxManager.h"
#include "app/text/Localisation.h"

namespace scrivora {

void MailConfirmationBox::OnEnabled() {
    if (StatusText) StatusText->Object().SetActive(false);
    if (Loader) Loader->SetActive(false);
}

void MailConfirmationBox::RequestMail() {
    if (ResendButton) ResendButton->SetInteractable(false);
    if (Loader) Loader->SetActive(true);
    auto& resend = manager_.Services().resendConfirmationMail;
    auto alive = GetHandle();
    const bool started = resend && resend([this, alive](MailResendResult r) {
                             if (alive) OnResult(r);
                         });
    // Not logged in: the resend never answers, so say so now instead of spinning forever.
    if (!started) OnResult(MailResendResult::Server_Error);
}

void MailConfirmationBox::OnResult(MailResendResult result) {
    if (Loader) Loader->SetActive(false);
    TranslateKey key = TranslateKey::MailConfirmationUnknownError;
    bool resendAgain = false;
    switch (result) {
        case MailResendResult::Mail_Sent: key = TranslateKey::MailConfirmationSentAgain; break;
        case MailResendResult::No_Address_Available: key = TranslateKey::MailConfirmationNoAddress; break;
        case MailResendResult::Already_Verified: key = TranslateKey::MailConfirmationAlreadyVerified; break;
        case MailResendResult::Server_Error: resendAgain = true; break;
    }
    if (StatusText) {
        StatusText->SetText(manager_.Loc().GetLoc(key));
        StatusText->Object().SetActive(true);
    }
    if (ResendButton) ResendButton->SetInteractable(resendAgain);
}

void MailConfirmationBox::Logout() {
    if (manager_.Services().logoutAndQuit) manager_.Services().logoutAndQuit();
}

void MailConfirmationBox::CloseBox() { platform::SceneObject::Destroy(&Object()); }

}  // namespace scrivora
