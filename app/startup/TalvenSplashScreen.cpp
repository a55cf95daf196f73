// The splash sequence: logo fade in and hold, scene fade, then waits for start-up and loads the
// persistent scene and the menu.
#include "app/startup/TalvenSplashScreen.h"

#include <algorithm>

#include "app/reports/LoggingClient.h"
#include "app/scenes/ModeScenes.h"
#include "app/services/TimedStepHelper.h"
#include "app/startup/StartupState.h"
#include "core/GlobalVars.h"
#include "core/log/LogHelper.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/CanvasGroup.h"

namespace scrivora {

// Runs the splash as a chain of phases advanced by frame time: logo fade in, hold, scene fade,
// wait for start-up, menu load. Each phase hands over to the next in OnUpdate, and progress_ is
// reused by the three animated ones, so it is set anew at each change. Once loading begins,
// desktop builds feed a stall timer that reveals help and finally reports by itself. Manual and
// automatic reports share the logging client but keep separate flags.
TalvenSplashScreen::TalvenSplashScreen(SplashServices services, SplashParts parts)
    : services_(std::move(services)), parts_(parts) {}

void TalvenSplashScreen::Show(platform::SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void TalvenSplashScreen::OnStarted() {
    if (parts_.logo) parts_.logo->alpha = 0;
}

void TalvenSplashScreen::OnUpdate() {
    const double dt = GetRuntime().DeltaTime();
    switch (phase_) {
        case Phase::FadeIn:
            progress_ = std::min(progress_ + dt, double(FadeInTime));
            // With the default 0.5 s, 0.2 s of progress gives an alpha of 0.4. The test for zero
            // avoids a division by zero and shows the logo at once.
            if (parts_.logo) parts_.logo->alpha = FadeInTime > 0 ? float(progress_ / FadeInTime) : 1.0f;
            if (progress_ >= FadeInTime) {
                phase_ = Phase::Hold;
                progress_ = 0;
            }
            break;
        case Phase::Hold:
            progress_ += dt;
            if (progress_ >= TimeBetweenFades) {
                phase_ = Phase::FadeOut;
                // This phase counts down, so it starts from the full length; left at 0 it would
                // end on its first frame.
                progress_ = FadeOutTime;
            }
            break;
        case Phase::FadeOut:
            progress_ = std::max(progress_ - dt, 0.0);
            // As progress falls from 0.5 to 0.3 the alpha rises from 0 to 0.4, reaching 1 when the
            // count hits 0.
            if (parts_.scene) parts_.scene->alpha = FadeOutTime > 0 ? float(1.0 - progress_ / FadeOutTime) : 1.0f;
            if (progress_ <= 0) phase_ = Phase::WaitForStartup;
            break;
        case Phase::WaitForStartup: {
            const bool initialised = services_.startup && services_.startup->Initialised;
            const bool contentReady =
                !GlobalVars::IsMobile() || !services_.contentInitialized || services_.contentInitialized();
            if (initialised && contentReady) StartMenuLoad();
            break;
        }
        case Phase::Loading:
            if (!GlobalVars::IsMobile()) {
                const double before = stallSeconds_;
                stallSeconds_ += dt;
                RunStallTimer(before, stallSeconds_);
            }
            break;
    }
}

void TalvenSplashScreen::StartMenuLoad() {
    // The phase changes first, so the load is started once and not again on the next frame, even
    // when no scene service is set.
    phase_ = Phase::Loading;
    stallSeconds_ = 0;
    if (!services_.scenes) return;
    auto failed = [](platform::SceneLoadOperation&) { LogHelper::Error("SplashScreen: Failed to load scenes"); };
    services_.scenes->LoadExtraDDOL(failed);
    // The hook is copied so that the menu callback does not depend on this component, which the
    // menu load ends.
    auto onMenu = services_.onMenuLoaded;
    services_.scenes->LoadMenu(failed, [onMenu] {
        if (GlobalVars::IsMobile() && onMenu) onMenu();
    });
}

void TalvenSplashScreen::RunStallTimer(double before, double now) {
    // A mark fires in the one frame that passes it: going from 2.9 to 3.1 crosses 3.0, and the
    // next frame does not. A long frame from 0 to 7 crosses both 3.0 and 6.0, so no stage is
    // skipped.
    auto crossed = [&](double mark) { return before < mark && now >= mark; };
    if (crossed(3.0)) Show(parts_.loadingPanel, true);
    if (crossed(6.0)) {
        Show(parts_.issueReportText, true);
        Show(parts_.issueReportButton, true);
    }
    // The mark is the sum of the stages, 3 + 3 + 15 seconds. A manual report filed earlier
    // suppresses this one.
    if (crossed(21.0) && !reportSent_ && !autoReportDone_) {
        autoReportDone_ = true;
        if (services_.logs) {
            services_.logs->MarkShouldSendLogs(kAutoReportReason);
            if (services_.timedSteps) services_.timedSteps->DoTimedStep(services_.logs->MaybeSendLogs(false));
        }
        Show(parts_.issueReportText, false);
        Show(parts_.issueReportButton, false);
        Show(parts_.issueSubmittedText, true);
    }
}

void TalvenSplashScreen::ManuallySendReport(const std::string& reason) {
    if (reportSent_) return;
    // Set before the services are checked, so even a call without a logging client uses up the
    // single manual report and stops the automatic one.
    reportSent_ = true;
    Show(parts_.issueReportText, false);
    if (!services_.logs) return;
    services_.logs->MarkShouldSendLogs(reason);
    if (!services_.timedSteps) return;
    LoggingClient* logs = services_.logs;
    platform::SceneObject* button = parts_.issueReportButton;
    platform::SceneObject* submitted = parts_.issueSubmittedText;
    // The panels belong to the splash scene; once the menu replaced it they are gone.
    platform::Handle<TalvenSplashScreen> self(this);
    // The client is passed to the coroutine as a parameter, not captured: parameters are kept in
    // the coroutine's frame, while the temporary lambda is gone once this statement ends.
    services_.timedSteps->DoTimedStep(
        [](LoggingClient* l) -> platform::TimedStep {
            co_await platform::NextFrame();
            co_await l->MaybeSendLogs(false);
        }(logs),
        [self, button, submitted] {
            // The raw panel pointers are used only while the handle still finds this component,
            // because the send may finish after the splash has been replaced.
            if (!self.Get()) return;
            Show(button, false);
            Show(submitted, true);
        });
}

}  // namespace scrivora
