// The hover effects: one entered/left state from pointer events, and animated colour and scale
// changes.
#include "ui/hover/OnHover.h"

#include <algorithm>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

using platform::Color;

// Does not clamp t itself: 0 gives a, 1 gives b, and values outside extrapolate, so the callers in
// the effects clamp first.
Color LerpColor(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void OnHover::Enter() {
    // A press on an element already hovered arrives here a second time; the guard keeps it from
    // restarting the fade.
    if (entered_) return;
    entered_ = true;
    MouseEnter();
}

// Has no guard like the one in Enter, so every release, exit or ResetAsExit runs MouseExit, even
// when nothing was entered.
void OnHover::Exit() {
    entered_ = false;
    MouseExit();
}

void OnHover::OnDisabled() {
    // Cleared even without ResetOnDisable; a stale true would make Enter ignore the next hover
    // after re-enabling.
    entered_ = false;
    if (ResetOnDisable) MouseExit();
}

void OnAnimatedHover::MouseEnter() {
    StopAllSteps();
    // The pause state is read once per fade, so a fade keeps its clock even if the game pauses or
    // resumes halfway.
    if (EffectActive) StartStep(FadeIn(kit_->Paused()));
}

void OnAnimatedHover::MouseExit() {
    StopAllSteps();
    // An inactive component snaps to the resting look instead of fading, and does so even with
    // EffectActive off.
    if (!IsActiveAndEnabled()) {
        Apply(0);
        return;
    }
    if (EffectActive) StartStep(FadeOut(kit_->Paused()));
}

platform::TimedStep OnAnimatedHover::FadeIn(bool realTime) {
    auto& runtime = GetRuntime();
    float progress = 0;
    while (progress < TransitionDuration) {
        progress += float(realTime ? runtime.UnscaledDeltaTime() : runtime.DeltaTime());
        // The last step can pass 1: with a duration of 0.1 and frames of 0.04 the values are 0.4,
        // 0.8 and 1.2, which is why members clamp.
        Apply(progress / TransitionDuration);
        co_await platform::NextFrame();
    }
}

platform::TimedStep OnAnimatedHover::FadeOut(bool realTime) {
    auto& runtime = GetRuntime();
    float progress = TransitionDuration;
    while (progress > 0) {
        // Stopping at 0 makes the final Apply receive exactly 0, so the resting look is fully
        // restored: 0.1 with frames of 0.04 gives about 0.6, 0.2, 0.
        progress = std::max(0.0f, progress - float(realTime ? runtime.UnscaledDeltaTime() : runtime.DeltaTime()));
        Apply(progress / TransitionDuration);
        co_await platform::NextFrame();
    }
}

void OnHoverColorEffect::SetEffectActive(bool isActive) {
    EffectActive = isActive;
    SetColor(isActive || !UseDisabledColor ? Origin : Disabled);
}

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
void SetAlpha(platform::Graphic* graphic, float alpha) {
    if (graphic == nullptr) return;
    graphic->color.a = alpha;
    graphic->SetVerticesDirty();
}
}  // namespace

void OnHoverAlphaEffect::Apply(float p) {
    // Inverting before the clamp is fine for overshoot: 1.2 becomes -0.2, clamps to 0 and gives
    // alpha 1. With HoverAlpha 0.5 the inverted effect rests at 0.5 and hovers at 1.
    if (InvertAlpha) p = 1 - p;
    SetAlpha(Target.Get(), 1 + (HoverAlpha - 1) * Clamp01(p));
}

void OnHoverAlphaEffect::OnDisabled() {
    OnHover::OnDisabled();
    // The base resets only with ResetOnDisable; this puts the resting alpha back in either case.
    Apply(0);
}

void MultipleOnHoverAlphaEffect::Apply(float p) {
    for (auto& target : Targets) SetAlpha(target.Get(), 1 + (HoverAlpha - 1) * Clamp01(p));
}

void MultipleOnHoverAlphaEffect::OnDisabled() {
    OnHover::OnDisabled();
    Apply(0);
}

void MultipleOnHoverTints::Apply(float p) { SetColor(LerpColor(Origin, Target, Clamp01(p))); }

void MultipleOnHoverTints::SetColor(Color color) {
    for (auto& target : Targets) {
        if (auto* graphic = target.Get()) {
            graphic->color = color;
            graphic->SetVerticesDirty();
        }
    }
}

void MultipleOnHoverTints::OnDisabled() {
    OnHover::OnDisabled();
    SetColor(Origin);
}

void MultipleOnHoverMultiTints::Apply(float p) {
    for (auto& pair : Targets) {
        if (auto* graphic = pair.TargetGraphic.Get()) {
            graphic->color = LerpColor(pair.ColorNormal, pair.ColorOnHover, Clamp01(p));
            graphic->SetVerticesDirty();
        }
    }
}

}  // namespace scrivora
