#pragma once
// The splash of the first scene: fades the logo in, holds it, fades the scene to opaque,
// then waits for start-up (and, on phones, the content check) and loads the persistent
// extra scene and the main menu. On desktop a stall timer runs from the menu load: after
// 3 s the loading panel, 3 s later the report hint and button, 15 s later one automatic
// log report unless one was filed by hand. The menu load replaces the splash scene, which
// ends this component and its timer. All waits are on game time.
#include <functional>
#include <string>

#include "core/RequiredHook.h"
#include "platform/runtime/Component.h"

namespace scrivora {

class LoggingClient;
class ModeScenes;
class TimedStepHelper;
struct StartupState;

namespace platform {
class CanvasGroup;
class SceneObject;
}  // namespace platform

struct SplashParts {
    platform::CanvasGroup* logo = nullptr;
    platform::CanvasGroup* scene = nullptr;
    platform::SceneObject* loadingPanel = nullptr;
    platform::SceneObject* issueReportText = nullptr;
    platform::SceneObject* issueReportButton = nullptr;
    platform::SceneObject* issueSubmittedText = nullptr;
};

struct SplashServices {
    StartupState* startup = nullptr;
    ModeScenes* scenes = nullptr;
    LoggingClient* logs = nullptr;
    TimedStepHelper* timedSteps = nullptr;
    // Optional: only phones run the content check; none: finished.
    OptionalHook<bool()> contentInitialized;
    // Optional: phones only, once the menu has loaded: the content check may let go of the
    // splash's objects; it holds them by handles that expire with them, so none needs it.
    OptionalHook<void()> onMenuLoaded;
};

class TalvenSplashScreen final : public platform::Component {
public:
    static constexpr const char* kAutoReportReason = "SplashScreen Loading Error: Auto after 15 seconds";
    static constexpr const char* kManualReportReason = "SplashScreen Loading Error: Manually";

    float FadeInTime = 0.5f;
    float TimeBetweenFades = 1.0f;
    float FadeOutTime = 0.5f;

    TalvenSplashScreen(SplashServices services, SplashParts parts);

    // True from start until the fade-out has ended.
    bool AnimOngoing() const { return phase_ <= Phase::FadeOut; }
    bool MenuLoadStarted() const { return phase_ == Phase::Loading; }
    bool ReportSent() const { return reportSent_; }

    // Files one log report for the splash; a second call does nothing.
    void ManuallySendReport(const std::string& reason);
    void SendReportButtonDesktop() { ManuallySendReport(kManualReportReason); }

protected:
    void OnStarted() override;
    void OnUpdate() override;

private:
    enum class Phase { FadeIn, Hold, FadeOut, WaitForStartup, Loading };
    void StartMenuLoad();
    void RunStallTimer(double elapsedBefore, double elapsedNow);
    static void Show(platform::SceneObject* object, bool shown);

    SplashServices services_;
    SplashParts parts_;
    Phase phase_ = Phase::FadeIn;
    double progress_ = 0;
    double stallSeconds_ = 0;
    bool reportSent_ = false;
    bool autoReportDone_ = false;
};

}  // namespace scrivora
