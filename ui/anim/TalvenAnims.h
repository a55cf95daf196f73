#pragma once
// Idle animations of a widget: bobbing up and down, an eased move between two anchored
// positions (optionally looping after a pause), and spinning about z. Performing one
// does not stop a running step of it. A spin without Loop ends when its counter (which
// adds Speed per second, without the factor of 100 the turn uses) passes 360: at Speed 1
// that is after 360 s of game time.
#include <functional>

#include "core/RequiredHook.h"
#include "core/EasingFunction.h"
#include "platform/ui/UiMath.h"
#include "ui/anim/TalvAnimation.h"

namespace scrivora {

class TalvenAnimHover final : public TalvAnimation {
public:
    bool AutoStart = true, Loop = true;
    float Speed = 1.0f;
    float Y = 1.0f;  // amplitude in local units

    void PerformAnimation() override { StartStep(Animation()); }
    platform::TimedStep Animation() override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    platform::Vector3 origin_;
};

class TalvenAnimMove final : public TalvAnimation {
public:
    bool AutoStart = true, Loop = true;
    float LoopPause = 0, LoopVariance = 0;
    float Duration = 1.0f;
    Ease Interpolation = Ease::EaseInQuad;
    platform::Vector2 Start, End;
    // A uniform value in 0..1. Optional: empty draws from the component's own random
    // source; a screen that needs a fixed sequence gives its own.
    OptionalHook<float()> random01;

    void PerformAnimation() override { StartStep(Animation()); }
    platform::TimedStep Animation() override;

protected:
    void OnEnabled() override {
        if (AutoStart) PerformAnimation();
    }
    void OnDisabled() override { StopAllSteps(); }
};

class TalvenAnimRotate final : public TalvAnimation {
public:
    bool AutoStart = true, Loop = true;
    float Speed = 1.0f;

    void PerformAnimation() override { StartStep(Animation()); }
    platform::TimedStep Animation() override;

protected:
    void OnEnabled() override {
        if (AutoStart) PerformAnimation();
    }
    void OnDisabled() override { StopAllSteps(); }
};

// A uniform value in 0..1 from a generator seeded once per process run.
float UiRandom01();

}  // namespace scrivora
