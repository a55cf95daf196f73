// Fades a canvas group in, holds and fades out in real time, so it runs while the time scale is 0.
#include "ui/anim/WaitThenFade.h"

#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"
#include "ui/anim/AnimSteps.h"

namespace scrivora {

void WaitThenFade::SetAlpha(float alpha) {
    if (auto* group = Target.Get()) group->alpha = alpha;
}

// A stopped step cannot finish its fade-out, so the alpha is cleared here.
void WaitThenFade::OnDisabled() {
    StopAllSteps();
    SetAlpha(0);
}

void WaitThenFade::PerformAnimation() {
    StopAllSteps();
    if (!Object().ActiveSelf()) Object().SetActive(true);
    StartStep(Animation());
}

// With the default times a full run takes 0.5 + 3 + 0.5 = 4 s, and OnlyOut takes 3.5 s, since the
// hold belongs to FadeOut. If both flags are set, the target is shown at once and stays.
platform::TimedStep WaitThenFade::Animation() {
    if (!OnlyOut) {
        float progress = 0;
        while (progress < FadeTime) {
            progress += anim::RealFrameTime(*this);
            SetAlpha(anim::Eased(EasingType, 0, 1, progress / FadeTime));
            co_await platform::NextFrame();
        }
    }
    SetAlpha(1);
    if (OnlyIn) co_return;
    co_await FadeOut();
}

platform::TimedStep WaitThenFade::FadeOut() {
    co_await platform::WaitRealSeconds(WaitTime);
    float progress = 0;
    while (progress < FadeTime) {
        progress += anim::RealFrameTime(*this);
        SetAlpha(anim::Eased(EasingType, 1, 0, progress / FadeTime));
        co_await platform::NextFrame();
    }
    // Lands exactly on 0, also when FadeTime is 0 and the loop never runs.
    SetAlpha(0);
}

}  // namespace scrivora
