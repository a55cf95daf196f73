// The progress bar's effects: colour, move, size, percentage text, threshold animation and pitched
// sound.
#include "ui/progress/ProgressBarEffects.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "core/ValueExtensions.h"
#include "ui/timer/CultureNumbers.h"

namespace scrivora {

// Turns a progress bar's values into visible or audible changes. Colour, position, size and text
// are computed afresh from each shown value, while the threshold marker and the sound remember an
// earlier value to detect a crossing or a change. The sound reacts only to a new target, before
// that target is shown.
bool ApproximatelyEqual(float a, float b) { return FloatExtensions::Approximately(a, b); }

void ProgressBarColorEffect::Inform(float val, float ratio) {
    // During a transition the eased fraction scales the value too: 0.5 at ratio 0.5 gives a
    // quarter of the way to EndColor, at ratio 1 half.
    const float u = platform::Clamp01(val * ratio);
    const platform::Color c{
        StartColor.r + (EndColor.r - StartColor.r) * u, StartColor.g + (EndColor.g - StartColor.g) * u,
        StartColor.b + (EndColor.b - StartColor.b) * u, StartColor.a + (EndColor.a - StartColor.a) * u};
    for (auto& g : TargetGraphic)
        if (auto* graphic = g.Get()) graphic->color = c;
}

void ProgressBarMoveEffect::Inform(float val, float) {
    // The clamp holds eased values that overshoot between MinVal and MaxVal.
    if (auto* t = Transform.Get()) t->SetAnchoredPosition(MinVal + (MaxVal - MinVal) * platform::Clamp01(val));
}

void ProgressBarTransformSizeEffect::Inform(float val, float) {
    if (auto* t = Transform.Get()) t->SetSizeDelta(MinVal + (MaxVal - MinVal) * platform::Clamp01(val));
}

void ProgressBarTextEffect::Inform(float val, float) {
    if (OverrideText) return;
    const float p = (Reverse ? 1.0f - val : val) * 100.0f;
    SetText(CultureNumbers::Fixed2(p) + PostFix);
}

void ProgressBarTextEffect::SetText(const std::string& text) {
    if (auto* label = PercentageText.Get()) label->SetText(text);
}

void ProgressBarThresholdMarker::Inform(float val, float) {
    if (last_ >= 0) {
        bool trigger = false;
        // Reaching the threshold counts, leaving it does not: with Threshold 0.5, going from 0.4
        // to 0.5 triggers and from 0.5 to 0.7 does not.
        if (AnimateWhenSurpassing && val >= Threshold && last_ < Threshold) trigger = true;
        else if (AnimateWhenUnderpassing && val <= Threshold && last_ > Threshold)
            trigger = true;
        if (trigger)
            if (auto* anim = Animation.Get()) anim->PerformAnimation();
    }
    last_ = val;
}

void ProgressBarPitchedSoundEffect::PreReceiveFinalValue(float value, bool reset) {
    // Targets lie in 0..1, so the initial -1 makes the first one count as a change.
    if (!PlayOnNoChange && ApproximatelyEqual(value, last_)) return;
    // Stored before the reset check, so a reset stays silent but still becomes the value the next
    // target is compared with.
    last_ = value;
    if (reset) return;
    float p = value;
    if (!PitchAccordingToRatio) {
        if (random01) {
            p = random01();
        } else {
            std::mt19937 gen(std::random_device{}());
            p = std::uniform_real_distribution<float>(0.0f, 1.0f)(gen);
        }
    }
    // With pitches 0.5 to 1.5, a target of 0.25 plays at 0.75.
    sounds_.PlayOneShot(Clip, Volume, MinPitch + (MaxPitch - MinPitch) * platform::Clamp01(p));
}

}  // namespace scrivora
