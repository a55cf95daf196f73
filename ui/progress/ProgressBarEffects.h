#pragma once
// The effects of a ComplexProgressBar: colour, position, size, percentage text, an
// animation when a threshold is crossed, and a sound pitched by the new target.
#include <functional>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/anim/TalvAnimation.h"
#include "ui/anim/UiSounds.h"
#include "ui/progress/ProgressBarEffect.h"

namespace scrivora {

class ProgressBarColorEffect final : public ProgressBarEffect {
public:
    platform::Color StartColor, EndColor;
    std::vector<platform::Handle<platform::Graphic>> TargetGraphic;
    void Inform(float val, float ratio) override;
};

class ProgressBarMoveEffect final : public ProgressBarEffect {
public:
    platform::Handle<platform::RectTransform> Transform;
    platform::Vector2 MinVal, MaxVal;
    void Inform(float val, float ratio) override;
};

class ProgressBarTransformSizeEffect final : public ProgressBarEffect {
public:
    platform::Handle<platform::RectTransform> Transform;
    platform::Vector2 MinVal, MaxVal;
    void Inform(float val, float ratio) override;
};

class ProgressBarTextEffect final : public ProgressBarEffect {
public:
    platform::Handle<platform::Label> PercentageText;
    std::string PostFix = "%";
    bool Reverse = false;
    bool OverrideText = false;  // the text is written by SetText only
    void Inform(float val, float ratio) override;
    void SetText(const std::string& text);
};

class ProgressBarThresholdMarker final : public ProgressBarEffect {
public:
    platform::Handle<TalvAnimation> Animation;
    bool AnimateWhenSurpassing = true;
    bool AnimateWhenUnderpassing = false;
    float Threshold = 0.0f;
    void Inform(float val, float ratio) override;

protected:
    void OnDisabled() override { last_ = -1.0f; }  // the first value after enabling never triggers

private:
    float last_ = -1.0f;
};

class ProgressBarPitchedSoundEffect final : public ProgressBarEffect {
public:
    explicit ProgressBarPitchedSoundEffect(UiSounds& sounds) : sounds_(sounds) {}

    bool PitchAccordingToRatio = true;
    bool PlayOnNoChange = false;
    UiClip Clip;
    float Volume = 0.5f;
    float MinPitch = 0.5f, MaxPitch = 1.5f;
    // A uniform value in 0..1. Optional: empty draws from the component's own random
    // source; a screen that needs a fixed sequence gives its own.
    OptionalHook<float()> random01;

    void Inform(float, float) override {}
    void PreReceiveFinalValue(float value, bool reset) override;

private:
    UiSounds& sounds_;
    float last_ = -1.0f;
};

// Approximate float equality of the UI components.
bool ApproximatelyEqual(float a, float b);

}  // namespace scrivora
