// Lifecycle-driven effects: blinking, image sequences, scrolling sand, fading chat labels and
// floating texts.
#include "ui/effects/TimedEffects.h"

#include <algorithm>
#include <cmath>

#include "core/EasingFunction.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"
#include "ui/anim/AnimSteps.h"

namespace scrivora {

// Changes visibility, texture offset, alpha, position and height over time. Blinking and image
// sequences start on enabling, the eye blink at its start, and the floating and fading texts when
// a caller asks. The sand keeps no progress of its own, since each update derives its offset from
// game time. Targets held by handle are looked up again after a wait, as they may be gone by then.
platform::TimedStep BlinkAnim::Loop() {
    for (;;) {
        if (auto* t = Target.Get()) t->SetEnabled(true);
        co_await platform::WaitSeconds(OnTime);
        if (auto* t = Target.Get()) t->SetEnabled(false);
        co_await platform::WaitSeconds(OffTime);
    }
}

// Hides the whole list, so the picture the loop showed last does not stay on screen; index_ is
// kept for the next enabling.
void AnimateImageSequence::OnDisabled() {
    for (auto& image : Images)
        if (auto* i = image.Get()) i->SetEnabled(false);
}

platform::TimedStep AnimateImageSequence::Loop() {
    // An empty list ends the loop; images added later are not shown until the component is enabled
    // again.
    while (Object().ActiveInHierarchy() && !Images.empty()) {
        const auto count = static_cast<int>(Images.size());
        // The remainder keeps the index in range if Images has become shorter since the last pass.
        if (auto* i = Images[static_cast<std::size_t>(index_ % count)].Get()) i->SetEnabled(false);
        // Advances before showing, so with three images a fresh sequence lights index 1 first,
        // then 2, then 0.
        index_ = (index_ + 1) % count;
        if (auto* i = Images[static_cast<std::size_t>(index_)].Get()) i->SetEnabled(true);
        co_await platform::WaitSeconds(kFrameTime);
    }
}

void AnimateSand::OnUpdate() {
    auto* sand = SandLine.Get();
    if (sand == nullptr) return;
    const double g = GetRuntime().Time();
    // The remainder climbs from 0 towards 0.6 and starts over. At time 2.5, 1.5 leaves 0.3, so y
    // is -0.1.
    sand->uvRect.y = static_cast<float>(std::fmod(g * 0.6, 0.6) - 0.4);
    sand->uvRect.x = 0;
}

platform::CanvasGroup& ChatLabelAnimateFade::Group() {
    auto* group = Object().GetComponent<platform::CanvasGroup>();
    return group != nullptr ? *group : *Object().AddComponent<platform::CanvasGroup>();
}

// The first countdown starts before the first frame, so settings made right after the
// component was added count; later enablings start one unless ShowOnlyOnce.
void ChatLabelAnimateFade::OnEnabled() {
    if (!ShowOnlyOnce && HasStarted()) StartStep(Sequence());
}

void ChatLabelAnimateFade::OnStarted() { StartStep(Sequence()); }

// The old countdown must be stopped first, or it would still run out and deactivate the label
// early.
void ChatLabelAnimateFade::ResetFade() {
    StopAllSteps();
    Group().alpha = 1.0f;
    StartStep(Sequence());
}

platform::TimedStep ChatLabelAnimateFade::Sequence() {
    co_await platform::WaitSeconds(FadeOutTime);
    // A 1 s linear fade from full alpha, then the label goes inactive. Written out here
    // rather than awaiting the canvas-group fade with a lambda as its post action: g++ 12
    // destroyed that temporary of the co_await expression twice (AddressSanitizer).
    platform::Handle<platform::CanvasGroup> group(&Group());
    // Serves as both the seconds left and the alpha: three frames of 0.4 s give 0.6, 0.2 and, held
    // at the floor, 0.
    float remaining = 1.0f;
    while (remaining > 0 && group) {
        remaining = std::max(remaining - anim::FrameTime(*this), 0.0f);
        group->alpha = remaining;
        co_await platform::NextFrame();
    }
    if (group) Object().SetActive(false);
}

void FloatFadeDestroy::Float(float waitBefore) { StartStep(FloatStep(waitBefore)); }

platform::TimedStep FloatFadeDestroy::FloatStep(float waitBefore) {
    co_await platform::WaitSeconds(waitBefore);
    auto& rect = platform::RectTransform::Of(Object());
    // Read after the wait, so a move made meanwhile counts. It stays fixed during the float, which
    // keeps the total rise at FloatHeight.
    const platform::Vector2 p = rect.AnchoredPosition();
    float elapsed = 0;
    while (elapsed < FloatDuration) {
        elapsed += anim::FrameTime(*this);
        rect.SetAnchoredPosition(anim::Lerp(p, p + platform::Vector2{0, FloatHeight},
                                            platform::Clamp01(anim::Fraction(elapsed, FloatDuration))));
        co_await platform::NextFrame();
    }
    // Removes the whole object, not just this component, so a float can run only once.
    platform::SceneObject::Destroy(&Object());
}

void TextFade::StartFade() {
    StopAllSteps();
    StartStep(Fade());
}

// Unlike the chat label, the text stays active at alpha 0 afterwards, and another StartFade brings
// it back to full alpha.
platform::TimedStep TextFade::Fade() {
    auto* group = Object().GetComponent<platform::CanvasGroup>();
    if (group == nullptr) group = Object().AddComponent<platform::CanvasGroup>();
    platform::Handle<platform::CanvasGroup> g(group);
    g->alpha = 1.0f;
    co_await platform::WaitSeconds(1.0);
    float elapsed = 0;
    while (elapsed < 1.0f) {
        elapsed += anim::FrameTime(*this);
        if (auto* cg = g.Get()) cg->alpha = 1.0f - platform::Clamp01(elapsed);
        co_await platform::NextFrame();
    }
}

void CatEyeBlink::SetHeights(float height) {
    for (auto& b : Blinkers)
        if (auto* r = b.Get()) r->SetSizeDelta({r->SizeDelta().x, height});
}

// Height here is how far the lids cover the eye, so FullHeight is closed and MinHeight open. With
// the defaults each half lasts 0.25 s, and the closing lid is only at 5 + 80 * 0.125 = 15 when
// half that time has passed.
platform::TimedStep CatEyeBlink::Blink() {
    co_await platform::WaitSeconds(BlinkDelay);
    const float half = BlinkTime * 0.5f;
    float elapsed = 0;
    while (elapsed < half) {
        elapsed += anim::FrameTime(*this);
        SetHeights(EasingFunction::EaseInCubic(MinHeight, FullHeight, anim::Fraction(elapsed, half)));
        co_await platform::NextFrame();
    }
    co_await platform::WaitSeconds(ClosedEyeTime);
    elapsed = 0;
    while (elapsed < half) {
        elapsed += anim::FrameTime(*this);
        SetHeights(EasingFunction::Linear(FullHeight, MinHeight, anim::Fraction(elapsed, half)));
        co_await platform::NextFrame();
    }
}

}  // namespace scrivora
