// Re-asserts the phone's wanted orientation every frame and runs one turn at a time as a timed
// step.
#include "app/services/MobileOrientation.h"

#include "core/GlobalVars.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

using platform::ScreenOrientation;

void MobileOrientation::OnCreated() {
    sceneChanged_ =
        GetRuntime().Scenes().ActiveSceneChanged.SubscribeScoped([this](platform::Scene*, platform::Scene* now) {
            // A null scene counts as landscape.
            PortraitRequested = now != nullptr && now->Name() == GlobalVars::SCENE_ACTIVE_PLATFORM_SYNC();
            Change();
        });
}

void MobileOrientation::ResetOrientation() {
    PortraitRequested = false;
    Change();
}

// Compares with what the screen reports, not with what was last asked for, so a screen that
// drifted away by itself is noticed as well.
bool MobileOrientation::HasRequestedOrientation() const {
    return screen_.Orientation() == (PortraitRequested ? ScreenOrientation::Portrait : ScreenOrientation::Landscape);
}

void MobileOrientation::OnUpdate() {
    if (!HasRequestedOrientation()) Change();
}

void MobileOrientation::Change() {
    // A request made during a turn is not lost: PortraitRequested already holds it, and OnUpdate
    // calls again once the running turn has ended and the screen still differs.
    if (_changeRoutine.IsRunning() || !IsActiveAndEnabled()) return;
    StopAllSteps();
    _changeRoutine = StartStep(Turn(PortraitRequested));
}

platform::TimedStep MobileOrientation::Turn(bool portrait) {
    // Suspending first lets Change() store the handle before this step can reach the Reset() at
    // its end.
    co_await platform::NextFrame();
    platform::AutoRotation rotation;
    rotation.portrait = portrait;
    rotation.landscapeLeft = !portrait;
    rotation.landscapeRight = false;
    rotation.portraitUpsideDown = false;
    screen_.SetAutoRotationFlags(rotation);
    const ScreenOrientation wanted = portrait ? ScreenOrientation::Portrait : ScreenOrientation::Landscape;
    screen_.SetOrientation(wanted);
    // If the screen has not turned after 50 checks, the loop ends without raising Refreshed, and
    // OnUpdate then starts a new attempt.
    for (int frames = kFramesToTurn; frames > 0; --frames) {
        if (screen_.Orientation() == wanted) {
            screen_.SetResolution(screen_.Width(), screen_.Height(), true);
            Refreshed.Invoke();
            break;
        }
        co_await platform::NextFrame();
    }
    // Reached after success and timeout alike; it frees the handle so that Change() can start the
    // next turn.
    _changeRoutine.Reset();
}

}  // namespace scrivora
