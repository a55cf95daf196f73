// Jiggles a widget about z at random intervals and returns it to its rest rotation.
#include "ui/effects/RandomShaker.h"

#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"
#include "ui/anim/AnimSteps.h"
#include "ui/anim/TalvenAnims.h"

namespace scrivora {

// Waits a random interval, shakes its own widget, then starts its dependants' shakes, and repeats.
// One routine serves them all: the host supplies the frame time and random draws, the shaker
// passed in supplies angles, range and duration. A finished shake restores the rest rotation;
// disabling does so too, because a stopped step never reaches its own reset.
float RandomShaker::Random() { return random01 ? random01() : UiRandom01(); }

void RandomShaker::RememberRestRotation() {
    if (auto* s = Shakeable.Get()) {
        rest_ = s->LocalEulerAngles();
        restTaken_ = true;
    }
}

void RandomShaker::ResetOrientation() {
    if (auto* s = Shakeable.Get()) s->SetLocalEulerAngles(rest_);
    // Reaches the dependants' own dependants as well; a shaker listed in its own Dependencies is
    // skipped, as it would call itself without end.
    for (auto& d : Dependencies)
        if (auto* dep = d.Get(); dep != nullptr && dep != this) dep->ResetOrientation();
}

void RandomShaker::OnEnabled() {
    if (!IsTriggeredByOtherShaker) StartStep(WaitLoop());
}

void RandomShaker::OnDisabled() {
    StopAllSteps();
    ResetOrientation();
}

platform::TimedStep RandomShaker::WaitLoop() {
    for (;;) {
        // Maps the draw from 0..1 to -1..1: 0.75 with the default 0.5 s adds 0.25 s, a wait of
        // 5.25 s.
        const float variation = (Random() * 2.0f - 1.0f) * ShakeTimeMaxVariationS;
        co_await platform::WaitSeconds(ShakeIntervalS + variation);
        co_await Shake(this);
        for (auto& d : Dependencies)
            if (d) StartStep(Shake(d));
    }
}

platform::TimedStep RandomShaker::Shake(platform::Handle<RandomShaker> shaker) {
    if (!shaker) co_return;
    float elapsed = 0;
    bool positive = Random() > 0.5f;
    while (shaker && elapsed < shaker->ShakeDurationS) {
        elapsed += anim::FrameTime(*this);
        if (auto* s = shaker->Shakeable.Get()) {
            platform::Vector3 e = s->LocalEulerAngles();
            float z = e.z + (positive ? shaker->DegreePerFrame : -shaker->DegreePerFrame);
            // Brings the angle into 0..360: 0.5 less 0.9 is -0.4, which becomes 359.6.
            z = std::fmod(z, 360.0f);
            if (z < 0) z += 360.0f;
            e.z = z;
            s->SetLocalEulerAngles(e);
            const auto range = static_cast<float>(shaker->ShakeRangeDeg);
            // With a range of 5, angles from 5 to 355 count as past the limit and turn the swing
            // round; 4.5 and 355.5 are still inside.
            if (range <= z && z <= 360.0f - range) {
                positive = !positive;
                co_await platform::WaitSeconds(shaker->ShakePauseEachSide);
                continue;
            }
        }
        co_await platform::NextFrame();
    }
    if (auto* s = shaker.Get()) s->ResetOrientation();
}

}  // namespace scrivora
