// The countdown's effects: background, button, progress bar, pulse, ticking and remaining-time
// text.
#include "ui/timer/TimerEffects.h"

#include <cmath>
#include <stdexcept>

#include "core/scene/TransformExtensions.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"
#include "ui/timer/CultureNumbers.h"

namespace scrivora {

// Implements what each effect does when a Timer starts, updates and stops it. Background, pulse
// and sound act only once ExecuteEffect finds the remaining time inside their window, while
// button, bar and text follow the whole countdown. Targets are looked up through their handles on
// each call, and a missing one is skipped. An override of OnTimerStopped calls its base first,
// because the base forgets the last second and the one-time window.
void TimerEffectBG::ShowDefault() {
    auto* image = _image.Get();
    if (image == nullptr) return;
    if (_changeColor) image->color = _defaultColor;
    if (_changeSprite) image->SetSprite(_defaultSprite);
}

// Nothing here restores the default look. It returns at the next start or enabling, so the effect
// look outlasts the stop.
void TimerEffectBG::InformProgress(float, float remaining, int total) {
    auto* image = _image.Get();
    if (image == nullptr || !ExecuteEffect(remaining, total)) return;
    if (_changeColor) image->color = _effectColor;
    if (_changeSprite) image->SetSprite(_effectSprite);
}

void TimerEffectDisableButton::InformProgress(float, float remaining, int) {
    // Writes the state both ways on each update, so a new run enables the button again. With
    // DisableBelow 5, 5.2 seconds left keeps it active and exactly 5 switches it off.
    if (auto* button = ToDisable.Get()) setInteractable(*button, remaining > static_cast<float>(DisableBelow));
}

void TimerEffectProgressBar::OnTimerStarted() {
    if (auto* bar = ProgressBar.Get()) bar->SetProgress(Reverse ? 0.0f : 1.0f, false);
}

void TimerEffectProgressBar::OnTimerStopped() {
    TimerEffect::OnTimerStopped();
    // Without the reset the bar keeps its last value; with it, the bar returns to the value
    // progress begins from, 0 when filling and 1 in reverse.
    if (!ResetOnStop) return;
    if (auto* bar = ProgressBar.Get()) bar->SetProgress(Reverse ? 1.0f : 0.0f, false);
}

void TimerEffectProgressBar::InformProgress(float elapsed, float remaining, int total) {
    auto* bar = ProgressBar.Get();
    if (bar == nullptr) return;
    if (total == 0) {  // nothing to divide: the end state
        bar->SetProgress(Reverse ? 0.0f : 1.0f, false);
        return;
    }
    const float t = static_cast<float>(total);
    // With 5 of 20 seconds left, the bar shows 0.75, or 0.25 in reverse.
    bar->SetProgress(Reverse ? remaining / t : elapsed / t, false);
}

void TimerEffectPulse::OnEnabled() {
    // Stopping restores this scale. Disabling also runs the stop, so a pulse cut short is undone
    // before the next enabling reads the scale again.
    if (auto* target = _targetObject.Get()) _startScale = target->LocalScale();
}

void TimerEffectPulse::OnTimerStopped() {
    TimerEffectTemporary::OnTimerStopped();
    if (auto* target = _targetObject.Get()) target->SetLocalScale(_startScale);
}

void TimerEffectPulse::InformProgress(float, float remaining, int total) {
    auto* target = _targetObject.Get();
    if (target == nullptr || !ExecuteEffect(remaining, total)) return;
    // Each update inside the window starts a pulse, so _updateFrequency sets the rhythm: EverySec
    // gives one per whole second.
    TransformExtensions::ScaleFromXToOneAsync(*target, *this, _scaleStartSize, _scaleDuration, true, _interpolation);
}

void TimerEffectSound::OnTimerStopped() {
    TimerEffectTemporary::OnTimerStopped();
    StopStep(soundStep_);
    soundStep_ = {};
}

void TimerEffectSound::PlayNextClip() {
    if (Clips.empty()) return;
    // With three clips the order is 1, 2, 0, 1. The index survives a stop, so the next run carries
    // on from it; the check for an empty list also prevents a modulo by zero.
    _lastClipIdx = (_lastClipIdx + 1) % static_cast<int>(Clips.size());
    sounds_.PlayOneShot(Clips[static_cast<std::size_t>(_lastClipIdx)], Volume, 1.0f);
}

void TimerEffectSound::InformProgress(float, float remaining, int total) {
    if (!ExecuteEffect(remaining, total)) return;
    if (!IncreaseFrequency) {
        // Ends a loop left from a time when IncreaseFrequency was on, so that the two ways of
        // playing do not overlap.
        StopStep(soundStep_);
        PlayNextClip();
        return;
    }
    const float window = static_cast<float>(EffectStartTime());
    // Falls from 1 at the start of the window to 0 at the end, so the easing goes from one play
    // per second up to MaxFrequency. At 5 plays per second the wait is 0.2 seconds.
    const float position = window > 0 ? remaining / window : 0.0f;  // no window: the end rate
    const auto ease = EasingFunction::GetEasingFunction(_frequencyEase);
    const float rate = ease != nullptr ? ease(MaxFrequency, 1.0f, position) : MaxFrequency;
    _waitToNextClip = 1.0f / rate;
    // One loop serves the whole window. Later updates only change _waitToNextClip, which the loop
    // reads before each wait, so a new rate applies from the next clip.
    if (!soundStep_.IsRunning()) soundStep_ = StartStep(SoundLoop());
}

// Never returns by itself; OnTimerStopped has to stop it.
platform::TimedStep TimerEffectSound::SoundLoop() {
    for (;;) {
        PlayNextClip();
        co_await platform::WaitSeconds(_waitToNextClip);
    }
}

void TimerEffectText::InformProgress(float, float remaining, int total) {
    auto* text = Text.Get();
    if (text == nullptr) return;
    switch (_textType) {
        // Rounding up shows "1" for 0.4 seconds left, and "0" only when the time is up.
        case TextType::RemainingSeconds: text->SetText(CultureNumbers::N0(std::ceil(remaining))); break;
        case TextType::Percentage: {
            float ratio = _countUp ? 1.0f : 0.0f;  // no total: the end state
            if (total != 0) {
                const float t = static_cast<float>(total);
                // With 5 of 20 seconds left this is 0.75 counting up and 0.25 counting down.
                ratio = _countUp ? (t - remaining) / t : remaining / t;
            }
            text->SetText(CultureNumbers::Percent(ratio, 1));
            break;
        }
    }
}

void TimerEffectText::OnTimerStopped() {
    TimerEffect::OnTimerStopped();
    switch (StateOnDeactivate) {
        case DisabledType::ShowNoText:
            if (auto* text = Text.Get()) text->SetText("");
            return;
        case DisabledType::ShowZeroDigit:
            // The final state is shown even if the stop came early: "100%" in English when
            // counting up, "0%" when counting down.
            if (auto* text = Text.Get())
                text->SetText(_textType == TextType::Percentage ? CultureNumbers::Percent(_countUp ? 1.0 : 0.0, 0)
                                                                : "0");
            return;
        case DisabledType::DisableObject: Object().SetActive(false); return;
    }
    // Reached only with a value outside the enum, as each named case returns.
    throw std::out_of_range("TimerEffectText: unknown StateOnDeactivate");
}

}  // namespace scrivora
