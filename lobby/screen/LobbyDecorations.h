#pragma once
// The lobby screen's small decorations: a random picture, cards leaning left and right in
// turn, the ready mark's grow-in, the canvas cues' pop with a cool-down, and the switch of
// an instant robot lobby to the ML mode. Main thread; animations are timed steps of their
// component and advance with scaled frame time.
#include <functional>
#include <memory>
#include <vector>

#include "core/RequiredHook.h"
#include "core/GameClock.h"
#include "platform/runtime/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiMath.h"
#include "ui/anim/UiSounds.h"

namespace scrivora {

// Shows a random one of its sprites when it starts, and again on each enabling when asked.
class RandomImage : public platform::Component {
public:
    std::vector<std::shared_ptr<const platform::Sprite>> Choices;
    bool SetNewImageOnEnable = false;

protected:
    void OnStarted() override;
    void OnEnabled() override;

private:
    void Pick();
};

// Leans the children of its target -Rotation, +Rotation, -Rotation, … degrees about z in
// sibling order; the target is the parent of this component's object.
class RotateAlternate : public platform::Component {
public:
    float Rotation = 0.5f;
    void Rotate();

protected:
    void OnEnabled() override { Rotate(); }
    virtual platform::SceneObject* TargetTransform();
};

// The same for the children of this component's own object (the lobby grid).
class RotateChildrenAlternate final : public RotateAlternate {
protected:
    platform::SceneObject* TargetTransform() override { return &Object(); }
};

// Grows its object from OriginScale to full size in AnimationTime (ease-in quint), once
// per Reset, with one random clip at the start.
class ScaleAppear final : public platform::Component {
public:
    platform::Vector3 OriginScale{0, 0, 1};
    double AnimationTime = 0.2;
    std::vector<UiClip> Clips;
    float Volume = 1;
    bool AnimateOnEnable = false;
    UiSounds* Sounds = nullptr;

    void Animate();
    void Reset() { isAlreadyScaled_ = false; }
    void SetHasAnimated() { isAlreadyScaled_ = true; }
    bool HasAnimated() const { return isAlreadyScaled_; }
    bool Animating() const { return step_.IsRunning(); }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    platform::TimedStep Grow();
    bool isAlreadyScaled_ = false;
    platform::StepHandle step_;
};

// A pop of its object (from ScaleInitial times its size back to normal in Duration), at
// most once per cool-down. The cool-down compares the total time since the last pop.
class ShakeVisualCue final : public platform::Component {
public:
    float ScaleInitial = 1.2f;
    double Duration = 0.2;
    int CoolDownSeconds = 2;
    // The clock the cool-down reads (its unscaled time); none: the runtime's unscaled time.
    const GameClock* clock = nullptr;

    void Notify();
    bool Popping() const { return step_.IsRunning(); }

protected:
    void OnCreated() override;

private:
    double NowSeconds() const;
    platform::TimedStep Pop();
    double lastNotificationTime_ = 0;
    platform::StepHandle step_;
};

// An instant robot lobby: one second after the lobby screen starts, the host's mode
// becomes ML and the settings are confirmed. `takeRequest` is the lobby browser's one-shot
// request (taken and cleared); until the browser exists it finds none.
class StartRoboInstant final : public platform::Component {
public:
    RequiredHook<bool()> takeRequest{"StartRoboInstant", "takeRequest"};
    RequiredHook<void()> switchToMlAndConfirm{"StartRoboInstant", "switchToMlAndConfirm"};

protected:
    void OnStarted() override;

private:
    platform::TimedStep Run();
};

}  // namespace scrivora
