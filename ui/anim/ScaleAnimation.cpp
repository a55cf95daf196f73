// Scales linearly between the small and big end, always starting from the opposite end.
#include "ui/anim/ScaleAnimation.h"

#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"
#include "ui/anim/AnimSteps.h"

namespace scrivora {

void ScaleAnimation::GoSmall(bool instant) { Go(true, instant); }
void ScaleAnimation::GoBig(bool instant) { Go(false, instant); }

void ScaleAnimation::Go(bool small, bool instant) {
    if (!instant && IsActiveAndEnabled()) {
        // DefaultSmall changes when a step starts, not when it ends, so a repeated GoSmall during
        // the shrinking is also ignored here.
        if (DefaultSmall == small && PreventReAnimation) return;
        DefaultSmall = small;
        StopAllSteps();
        StartStep(small ? ScaleStep(BigScale, SmallScale) : ScaleStep(SmallScale, BigScale));
        return;
    }
    // This path skips the same-state check, which lets OnStarted apply the scale for the state
    // DefaultSmall already holds.
    platform::RectTransform::Of(Object()).SetLocalScale(small ? SmallScale : BigScale);
    DefaultSmall = small;
}

platform::TimedStep ScaleAnimation::ScaleStep(platform::Vector3 from, platform::Vector3 to) {
    auto& rect = platform::RectTransform::Of(Object());
    float elapsed = 0;
    while (elapsed < AnimationTime) {
        elapsed += anim::FrameTime(*this);
        rect.SetLocalScale(anim::Lerp(from, to, platform::Clamp01(elapsed / AnimationTime)));
        co_await platform::NextFrame();
    }
    // Ends exactly on the goal; with AnimationTime at 0 or below, this is the only write.
    rect.SetLocalScale(to);
}

}  // namespace scrivora
