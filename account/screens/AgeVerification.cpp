// The age page: validates year and month as they change and sends only players older than 13 on to
// the terms.
#include "account/screens/AgeVerification.h"

#include "account/PlayfabHasAgeChecker.h"
#include "account/screens/AccountFormRules.h"
#include "account/screens/SignUpOrLogin.h"
#include "app/dialogs/BoxManager.h"
#include "app/text/Localisation.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

// Turns the year and month fields into UserYear and UserOldEnough while the player edits them.
// Both fields' listeners lead to Validate, which asks the form rules, stores an accepted year and
// sets the submit button. Submit reads the stored result and does not check the fields again.
void AgeVerification::SetUp() {
    if (Year) {
        Year->contentType = platform::ContentType::IntegerNumber;
        Year->onValueChanged.Subscribe([this](const std::string&) { Validate(); });
    }
    if (Month) Month->onValueChanged.Subscribe([this](int) { Validate(); });
    if (SubmitButton) SubmitButton->SetOnlyListener([this] { Submit(); });
}

void AgeVerification::OnEnabled() {
    // Cleared without notice because Validate follows anyway; the empty field closes the submit
    // button.
    if (Year) Year->SetTextWithoutNotify("");
    Validate();
}

void AgeVerification::Validate() {
    if (!SignUpHost || !Year || !Month) return;
    const int currentYear = AccountFormRules::CurrentYear(SignUpHost->Services().Now());
    const AccountFormRules::YearCheck check =
        AccountFormRules::CheckBirthYear(Year->Text(), Month->Value(), currentYear);
    // A notifying change would call Validate again from within itself.
    if (check.clearYearField) Year->SetTextWithoutNotify("");
    if (check.year) {
        UserYear = *check.year;
        VerifyAge();
    }
    if (SubmitButton) SubmitButton->SetInteractable(check.submitAllowed);
}

// Relies on Validate having checked the host and the month field, and on CheckBirthYear having
// limited the month to 0-11.
void AgeVerification::VerifyAge() {
    UserOldEnough = AccountFormRules::IsOldEnough(UserYear, Month->Value(), SignUpHost->Services().Now());
}

void AgeVerification::Submit() {
    if (!SignUpHost) return;
    SignUpHost->ClickSound();
    const AccountScreenServices& services = SignUpHost->Services();
    // The button also opens for a valid year that is too recent, so the age is decided here: a
    // ten-year-old gets the info box and the overview, and no age is written.
    if (UserOldEnough) {
        if (services.ageChecker) services.ageChecker->WriteAge(UserYear);
        SignUpHost->GoToPage(SignUpOrLogin::SignUpActivePage::AcceptTos, true);
        return;
    }
    services.boxes->ShowInfoBox(
        services.boxes->Loc().GetLoc(SmartTLKey::TooYoung, {{"age", std::to_string(AccountFormRules::kMinimumAge)}}));
    SignUpHost->GoToPage(SignUpOrLogin::SignUpActivePage::Overview, true);
}

void AgeVerification::Back() {
    if (!SignUpHost) return;
    SignUpHost->BackSound();
    SignUpHost->GoToOverviewAnimated();
}

}  // namespace scrivora
