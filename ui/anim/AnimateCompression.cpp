// Squashes the target, runs the pending action at the squashed point, holds, then restores it, as
// one timed step.
#include "ui/anim/AnimateCompression.h"

#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"
#include "ui/anim/AnimSteps.h"

namespace scrivora {

// Drives one target's scale between two end points, chosen by StartsCompressed. The start scale is
// applied once, as soon as a target exists; each performance then stops the running step and
// starts a new one, so two steps never write the same scale.
void AnimateCompression::ApplyStartState() {
    auto* target = Target.Get();
    if (startApplied_ || target == nullptr) return;
    startApplied_ = true;
    target->SetLocalScale(StartScale());
    target->Object().SetActive(true);
}

void AnimateCompression::PerformAnimation() {
    StopAllSteps();
    StartStep(Animation());
}

void AnimateCompression::PerformAnimation(std::function<void()> intermediateAction) {
    pending_ = std::move(intermediateAction);
    PerformAnimation();
}

platform::TimedStep AnimateCompression::Animation() {
    const platform::Vector3 start = StartScale();
    const platform::Vector3 end = StartsCompressed ? UncompressedScale : CompressedScale;
    float elapsed = 0;
    while (elapsed < kSquashTime) {
        elapsed += anim::FrameTime(*this);
        // The target is looked up again each frame because it may vanish during a wait. A long
        // frame can overshoot, 0.15 / 0.12 = 1.25, and clamping the eased value stops at the end
        // scale.
        if (auto* t = Target.Get())
            t->SetLocalScale(anim::Lerp(start, end, anim::ClampedEased(InFunc, elapsed / kSquashTime)));
        co_await platform::NextFrame();
    }
    // Emptied before the call, so an action runs once.
    if (auto action = std::exchange(pending_, nullptr)) action();
    co_await platform::WaitSeconds(IntermediateTime);
    elapsed = 0;
    while (elapsed < kSquashTime) {
        elapsed += anim::FrameTime(*this);
        if (auto* t = Target.Get())
            t->SetLocalScale(anim::Lerp(end, start, anim::ClampedEased(OutFunc, elapsed / kSquashTime)));
        co_await platform::NextFrame();
    }
    if (auto* t = Target.Get()) t->SetLocalScale(start);
}

}  // namespace scrivora
