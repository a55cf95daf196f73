#pragma once
// The timer's effects: a background look in the last seconds, a button that goes
// inactive, a progress bar, a pulse, a ticking sound and the remaining-time text.
// A total or window of 0 seconds shows the end state (a full bar, the full percentage,
// the highest tick rate); a sound effect without clips plays nothing.
#include <functional>
#include <memory>
#include <vector>

#include "core/EasingFunction.h"
#include "platform/runtime/Callback.h"
#include "platform/runtime/StepHandle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/anim/UiSounds.h"
#include "ui/progress/ZoProgressBar.h"
#include "ui/timer/TimerEffect.h"

namespace scrivora {

class TimerEffectBG final : public TimerEffectTemporary {
public:
    platform::Handle<platform::Image> _image;
    bool _changeColor = false;
    platform::Color _defaultColor, _effectColor;
    bool _changeSprite = false;
    std::shared_ptr<const platform::Sprite> _defaultSprite, _effectSprite;

    void OnTimerStarted() override { ShowDefault(); }

protected:
    void OnEnabled() override { ShowDefault(); }
    void InformProgress(float elapsed, float remaining, int total) override;

private:
    void ShowDefault();
};

class TimerEffectDisableButton final : public TimerEffect {
public:
    // How a button is switched; the default sets the control's interactable flag. The
    // buttons' own helper (with its inactive look) replaces it where it exists.
    using SetInteractable = Callback<void(platform::Button&, bool)>;

    platform::Handle<platform::Button> ToDisable;
    int DisableBelow = 0;
    SetInteractable setInteractable = [](platform::Button& b, bool on) { b.SetInteractable(on); };

    void OnTimerStarted() override {}

protected:
    void InformProgress(float elapsed, float remaining, int total) override;
};

class TimerEffectProgressBar final : public TimerEffect {
public:
    platform::Handle<ZoProgressBar> ProgressBar;
    bool Reverse = false;
    bool ResetOnStop = false;

    void OnTimerStarted() override;
    void OnTimerStopped() override;

protected:
    void InformProgress(float elapsed, float remaining, int total) override;
};

class TimerEffectPulse final : public TimerEffectTemporary {
public:
    platform::Handle<platform::RectTransform> _targetObject;
    float _scaleDuration = 0.25f;
    float _scaleStartSize = 3.0f;
    Ease _interpolation = Ease::EaseInQuint;

    void OnTimerStarted() override {}
    void OnTimerStopped() override;

protected:
    void OnEnabled() override;
    void InformProgress(float elapsed, float remaining, int total) override;

private:
    platform::Vector3 _startScale{1, 1, 1};
};

class TimerEffectSound final : public TimerEffectTemporary {
public:
    explicit TimerEffectSound(UiSounds& sounds) : sounds_(sounds) {}

    std::vector<UiClip> Clips;
    float Volume = 0.4f;
    bool IncreaseFrequency = false;
    float MaxFrequency = 5.0f;  // plays per second at the end
    Ease _frequencyEase = Ease::EaseOutSine;

    void OnTimerStarted() override {}
    void OnTimerStopped() override;
    float WaitToNextClip() const { return _waitToNextClip; }

protected:
    void InformProgress(float elapsed, float remaining, int total) override;

private:
    // Advances to the next clip first, so the first clip played is the list's second.
    void PlayNextClip();
    platform::TimedStep SoundLoop();

    UiSounds& sounds_;
    int _lastClipIdx = 0;
    float _waitToNextClip = 1.0f;
    platform::StepHandle soundStep_;
};

enum class DisabledType : std::int32_t { ShowNoText = 0, ShowZeroDigit = 1, DisableObject = 2 };
enum class TextType : std::int32_t { RemainingSeconds = 0, Percentage = 1 };

class TimerEffectText final : public TimerEffect {
public:
    platform::Handle<platform::Label> Text;
    DisabledType StateOnDeactivate = DisabledType::ShowZeroDigit;
    TextType _textType = TextType::RemainingSeconds;
    bool _countUp = true;

    void OnTimerStarted() override {}
    void OnTimerStopped() override;

protected:
    void InformProgress(float elapsed, float remaining, int total) override;
};

}  // namespace scrivora
