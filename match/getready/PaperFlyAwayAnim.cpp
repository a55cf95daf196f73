// Flies one paper sheet away in game time, fading and spinning, and resets it.
#include "match/getready/PaperFlyAwayAnim.h"

#include <algorithm>

#include "core/EasingFunction.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

// Moves the sheet along a straight line by a timed step that recomputes place and opacity from the
// elapsed time every frame. Both entry points store the starting rotation first and stop a running
// flight, so two flights never move the same sheet at once.
void PaperFlyAwayAnim::Remember() {
    // Only the first call records the rotation; a later one would take an already spun angle as
    // the original.
    if (remembered_) return;
    remembered_ = true;
    origRotation_ = platform::RectTransform::Of(Object()).LocalEulerAngles();
}

void PaperFlyAwayAnim::Reset() {
    Remember();
    if (flight_.IsRunning()) flight_.Stop();
    auto& rt = platform::RectTransform::Of(Object());
    rt.SetLocalPosition({0, 0, 0});
    rt.SetLocalEulerAngles(origRotation_);
    if (auto* group = CanvasGroup.Get()) group->alpha = 1;
    Object().SetActive(true);
}

void PaperFlyAwayAnim::FlyAway() {
    Remember();
    if (flight_.IsRunning()) flight_.Stop();
    if (!Object().ActiveSelf()) Object().SetActive(true);
    flight_ = StartStep(Flight());
}

platform::TimedStep PaperFlyAwayAnim::Flight() {
    auto& rt = platform::RectTransform::Of(Object());
    platform::Runtime& runtime = GetRuntime();
    float elapsed = 0;
    for (;;) {
        // Tested before the division below, so an AnimTime of 0 hides the sheet at once.
        if (elapsed >= AnimTime) {
            Object().SetActive(false);
            co_return;
        }
        const float t = std::clamp(EasingFunction::Linear(0, 1, elapsed / AnimTime), 0.0f, 1.0f);
        // The spin is added per frame, not per second, so it needs its own stop while time is
        // paused. At the default speed 42 frames turn the sheet 42 degrees.
        if (runtime.TimeScale() > 0.001) {
            platform::Vector3 euler = rt.LocalEulerAngles();
            euler.z += RotationSpeed;
            rt.SetLocalEulerAngles(euler);
        }
        rt.SetAnchoredPosition({Target.x * t, Target.y * t});
        // With AnimTime 0.7 and elapsed 0.35, t is 0.5: halfway to Target and half transparent.
        if (auto* group = CanvasGroup.Get()) group->alpha = 1 - t;
        co_await platform::NextFrame();
        elapsed += static_cast<float>(runtime.DeltaTime());
    }
}

}  // namespace scrivora
