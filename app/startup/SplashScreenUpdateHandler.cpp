// Shows the version gate's checking panel and then its outcome once the logo animation is over.
#include "app/startup/SplashScreenUpdateHandler.h"

#include "app/startup/StartupState.h"
#include "app/startup/VersionCheckHandler.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"

namespace scrivora {

// Drives the update panels as a small state machine polled each frame: it waits for start-up and
// the logo animation, shows the loading state while the gate is checking, then shows one outcome
// and rests. RetryCheckUpdate is the way back from the resting state to checking. The gate owns
// the check and its result; this component only reads them and starts a check or an update on a
// button press.
SplashScreenUpdateHandler::SplashScreenUpdateHandler(SplashUpdateServices services, SplashUpdateParts parts)
    : services_(std::move(services)), parts_(parts) {}

void SplashScreenUpdateHandler::Show(platform::SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void SplashScreenUpdateHandler::OnUpdate() {
    switch (phase_) {
        case Phase::WaitForStartup:
            if (!services_.startup || !services_.startup->Initialised) return;
            if (services_.animOngoing && services_.animOngoing()) return;
            Show(parts_.UpdateCheckingPanel, true);
            SetUIToLoading();
            phase_ = Phase::Checking;
            // Going straight on lets a check that has already ended, or an absent gate, show its
            // outcome in this frame rather than leave the loading panel up for another.
            [[fallthrough]];
        case Phase::Checking:
            if (services_.gate && services_.gate->VersionCheckInProgress()) return;
            Show(parts_.LoadingPanel, false);
            UpdateUIOnCheckEnd();
            phase_ = Phase::Shown;
            break;
        case Phase::Shown: break;
    }
}

void SplashScreenUpdateHandler::SetUIToLoading() {
    Show(parts_.LoadingPanel, true);
    Show(parts_.ConfirmUpdatePanel, false);
    Show(parts_.UpdateCheckFailedPanel, false);
}

void SplashScreenUpdateHandler::UpdateUIOnCheckEnd() {
    // Failure is tested before a new version, so a failed check offers the retry even if the gate
    // also reports a version.
    if (services_.gate && services_.gate->UpdateCheckFailed()) {
        Show(parts_.UpdateCheckFailedPanel, true);
        Show(parts_.ConfirmUpdatePanel, false);
        if (parts_.RetryButton) parts_.RetryButton->SetOnlyListener([this] { RetryCheckUpdate(); });
    } else if (services_.gate && services_.gate->NewVersionAvailable()) {
        Show(parts_.ConfirmUpdatePanel, true);
        Show(parts_.UpdateCheckFailedPanel, false);
        if (parts_.UpdateRedirectButton) {
            parts_.UpdateRedirectButton->SetInteractable(true);
            parts_.UpdateRedirectButton->SetOnlyListener([this] { RedirectToUpdate(); });
        }
    } else {
        // With nothing to report the checking panel goes away. In the two other outcomes this
        // method leaves it as it is.
        Show(parts_.UpdateCheckingPanel, false);
    }
}

void SplashScreenUpdateHandler::RetryCheckUpdate() {
    if (services_.gate) services_.gate->StartCheckForUpdate();
    Show(parts_.UpdateCheckingPanel, true);
    SetUIToLoading();
    // Returning to Checking makes OnUpdate poll the gate again; in Shown it would ignore the new
    // result.
    phase_ = Phase::Checking;
}

void SplashScreenUpdateHandler::RedirectToUpdate() {
    if (parts_.UpdateRedirectButton) {
        // The button's own state serves as the guard, so a second press does not trigger another
        // update. It becomes usable again when a later check finds a new version.
        if (!parts_.UpdateRedirectButton->Interactable()) return;
        parts_.UpdateRedirectButton->SetInteractable(false);
    }
    if (services_.gate) services_.gate->TriggerUpdate();
}

void SplashScreenUpdateHandler::CancelCheck() {
    if (services_.quit) services_.quit();
}

}  // namespace scrivora
