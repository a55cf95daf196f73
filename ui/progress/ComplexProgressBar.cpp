// Eases the shown value towards each new target and hands every intermediate value to the bar's
// effects.
#include "ui/progress/ComplexProgressBar.h"

#include <algorithm>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"
#include "ui/progress/ProgressBarEffects.h"

namespace scrivora {

// Keeps the target in _lastVal and the shown value in _currVal, and tells the effects about both.
// SetProgress announces a target first, then either starts a transition that moves _currVal frame
// by frame or applies the target at once. Effects are gathered before the first write; ones added
// later need another GatherEffects. Disabling stops a transition, and the next enable sends out
// the value reached so far.
void ComplexProgressBar::OnCreated() {
    GatherEffects();
    _currVal = DefaultValue;
    WriteValIfExists();
}

void ComplexProgressBar::GatherEffects() {
    effects_.clear();
    for (auto* effect : Object().GetComponents<ProgressBarEffect>()) effects_.emplace_back(effect);
}

void ComplexProgressBar::ApplyValue(float value, float ratio) {
    _currVal = value;
    for (auto& effect : effects_)
        if (auto* e = effect.Get()) e->Inform(_currVal, ratio);
}

void ComplexProgressBar::WriteValIfExists() {
    // Targets are clamped to 0..1, so the initial -1 can only mean that none was set yet.
    if (_lastVal >= 0) ApplyValue(_currVal, 1.0f);
}

void ComplexProgressBar::SetProgress(float value, bool reset) {
    if (reset) _currVal = DefaultValue;
    _lastVal = std::clamp(value, 0.0f, 1.0f);
    for (auto& effect : effects_)
        if (auto* e = effect.Get()) e->PreReceiveFinalValue(_lastVal, reset);
    if (Animate && AnimationTime > 0 && IsActiveAndEnabled()) {
        // Two transitions at once would both write _currVal, so the old one ends first; the new
        // one starts from the value it left.
        StopAllSteps();
        StartStep(Transition());
        return;
    }
    ApplyValue(_lastVal, 1.0f);
}

platform::TimedStep ComplexProgressBar::Transition() {
    // Both ends are copied because _currVal changes on each pass, while the easing needs a fixed
    // start.
    const float start = _currVal;
    const float target = _lastVal;
    auto f = EasingFunction::GetEasingFunction(Ease);
    // An Ease value without a function falls back to linear.
    if (f == nullptr) f = &EasingFunction::Linear;
    float elapsed = 0.0f;
    while (elapsed <= AnimationTime) {
        elapsed += static_cast<float>(GetRuntime().DeltaTime());
        const float t = elapsed / AnimationTime;  // not clamped: the last frame may pass 1
        _currVal = f(start, target, t);
        const float ratio = f(0.0f, 1.0f, t);
        for (auto& effect : effects_)
            if (auto* e = effect.Get()) e->Inform(_currVal, ratio);
        co_await platform::NextFrame();
    }
    // Ends exactly on the target with ratio 1, whatever the last eased step gave: with
    // AnimationTime 0.5 and frames of 0.2, t runs 0.4, 0.8, 1.2.
    ApplyValue(target, 1.0f);
}

void ComplexProgressBar::SetColor(platform::Color color) {
    for (auto& g : ColorableComponents)
        if (auto* graphic = g.Get()) graphic->color = color;
}

void ComplexProgressBar::SetColor(platform::Color color, const std::string& key) {
    for (auto& group : ColorableComponentsGroups) {
        // The search goes on after a match, so groups sharing a key are all coloured; an unknown
        // key changes nothing.
        if (group.Key != key) continue;
        for (auto& g : group.ColorableComponents)
            if (auto* graphic = g.Get()) graphic->color = color;
    }
}

void ComplexProgressBar::TrySetText(const std::string& text) {
    if (auto* effect = Object().GetComponent<ProgressBarTextEffect>()) effect->SetText(text);
}

}  // namespace scrivora
