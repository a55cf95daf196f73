#pragma once
// The splash's panel for the outcome of the version gate: once start-up is initialised and
// the logo animation is over it shows the checking panel while the gate runs, then either
// the failed-check panel with a retry, the new-version panel with the store redirect, or
// nothing. Every panel is optional (a missing one is skipped).
#include <functional>

#include "core/RequiredHook.h"
#include "platform/runtime/Component.h"

namespace scrivora {

class VersionCheckHandler;
struct StartupState;

namespace platform {
class Button;
class SceneObject;
}  // namespace platform

struct SplashUpdateParts {
    platform::SceneObject* UpdateCheckingPanel = nullptr;
    platform::SceneObject* LoadingPanel = nullptr;
    platform::SceneObject* UpdateCheckFailedPanel = nullptr;
    platform::SceneObject* ConfirmUpdatePanel = nullptr;
    platform::Button* UpdateRedirectButton = nullptr;
    platform::Button* RetryButton = nullptr;
};

struct SplashUpdateServices {
    StartupState* startup = nullptr;
    VersionCheckHandler* gate = nullptr;
    // The splash's logo animation still runs.
    RequiredHook<bool()> animOngoing{"SplashUpdateServices", "animOngoing"};
    // The program's quit routine (the cancel button).
    RequiredHook<void()> quit{"SplashUpdateServices", "quit"};
};

class SplashScreenUpdateHandler final : public platform::Component {
public:
    SplashScreenUpdateHandler(SplashUpdateServices services, SplashUpdateParts parts);

    // The retry button: the gate's check again, the loading state until it ends.
    void RetryCheckUpdate();
    // The redirect button: once, then it stays non-interactable; the store update starts.
    void RedirectToUpdate();
    // The cancel button: the quit routine.
    void CancelCheck();

protected:
    void OnUpdate() override;

private:
    enum class Phase { WaitForStartup, Checking, Shown };
    void SetUIToLoading();
    void UpdateUIOnCheckEnd();
    static void Show(platform::SceneObject* object, bool shown);

    SplashUpdateServices services_;
    SplashUpdateParts parts_;
    Phase phase_ = Phase::WaitForStartup;
};

}  // namespace scrivora
