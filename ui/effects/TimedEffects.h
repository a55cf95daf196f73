#pragma once
// Effects driven by their own lifecycle: blinking, image sequences, the scrolling sand
// texture, fading chat labels, floating and fading texts, and a cat's single blink.
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

// For ever: Target on for OnTime, off for OffTime. Disabling leaves Target as it is.
class BlinkAnim final : public platform::Component {
public:
    platform::Handle<platform::Component> Target;
    float OffTime = 0.3f, OnTime = 0.6f;

protected:
    void OnEnabled() override { StartStep(Loop()); }

private:
    platform::TimedStep Loop();
};

// Shows its images in turn, 0.2 s each; re-enabling continues where it stopped.
class AnimateImageSequence final : public platform::Component {
public:
    static constexpr float kFrameTime = 0.2f;
    std::vector<platform::Handle<platform::Image>> Images;
    int CurrentIndex() const { return index_; }

protected:
    void OnEnabled() override { StartStep(Loop()); }
    void OnDisabled() override;

private:
    platform::TimedStep Loop();
    int index_ = 0;
};

// Scrolls the sand line's texture upwards from -0.4 to 0.2 once per second of game time.
class AnimateSand final : public platform::Component {
public:
    platform::Handle<platform::RawImage> SandLine;

protected:
    void OnUpdate() override;
};

// Waits FadeOutTime, fades the label out over 1 s and deactivates it. With ShowOnlyOnce
// only the first activation counts, unless ResetFade starts it again.
class ChatLabelAnimateFade final : public platform::Component {
public:
    float FadeOutTime = 10.0f;
    bool ShowOnlyOnce = false;
    void ResetFade();

protected:
    void OnEnabled() override;
    void OnStarted() override;

private:
    platform::TimedStep Sequence();
    platform::CanvasGroup& Group();
};

// Floats up by FloatHeight over FloatDuration after a wait, then destroys its object.
class FloatFadeDestroy final : public platform::Component {
public:
    float WaitBeforeFloatDuration = 1.0f;
    float FloatDuration = 1.0f;
    float FloatHeight = 50.0f;
    void Float() { Float(WaitBeforeFloatDuration); }
    void Float(float waitBefore);

private:
    platform::TimedStep FloatStep(float waitBefore);
};

// Full alpha, 1 s wait, then a 1 s linear fade.
class TextFade final : public platform::Component {
public:
    void StartFade();

private:
    platform::TimedStep Fade();
};

// One blink before its first frame: after BlinkDelay the eyelids close in half of
// BlinkTime (ease-in cubic), stay closed ClosedEyeTime and open linearly.
class CatEyeBlink final : public platform::Component {
public:
    float MinHeight = 5.0f, FullHeight = 85.0f;
    float BlinkDelay = 1.0f, BlinkTime = 0.5f, ClosedEyeTime = 0.05f;
    std::vector<platform::Handle<platform::RectTransform>> Blinkers;

protected:
    void OnStarted() override { StartStep(Blink()); }

private:
    platform::TimedStep Blink();
    void SetHeights(float height);
};

}  // namespace scrivora
