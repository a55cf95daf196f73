// The phone's match-start black cover, shown and faded out.
#include "ui/effects/GlobalBlack.h"

#include "core/GlobalVars.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"
#include "ui/anim/AnimSteps.h"

namespace scrivora {

// Switches the cover's canvas and group on at full alpha; a step later lowers the alpha frame by
// frame and switches both off at the end. Off phones both entry points return at once, and a
// handle that yields nothing is skipped.
void GlobalBlack::ShowBlack() {
    if (!GlobalVars::IsMobile()) return;
    if (auto* canvas = Canvas.Get()) canvas->SetEnabled(true);
    if (auto* group = CGGroup.Get()) {
        group->SetEnabled(true);
        group->alpha = 1.0f;
    }
}

void GlobalBlack::RemoveBlack() {
    if (!GlobalVars::IsMobile()) return;
    StartStep(Fade());
}

platform::TimedStep GlobalBlack::Fade() {
    float elapsed = 0;
    // A FadeOutTime of 0 skips the loop, so the cover goes off without a frame's wait.
    while (elapsed < FadeOutTime) {
        elapsed += anim::FrameTime(*this);
        if (auto* group = CGGroup.Get()) group->alpha = 1.0f - platform::Clamp01(anim::Fraction(elapsed, FadeOutTime));
        co_await platform::NextFrame();
    }
    if (auto* canvas = Canvas.Get()) canvas->SetEnabled(false);
    if (auto* group = CGGroup.Get()) group->SetEnabled(false);
}

}  // namespace scrivora
