#pragma once
// Small motions of single widgets: zooming a panel, sliding one out of the way and back,
// a confirmation pulse, a thrown object, and eyes that follow the mouse.
#include <functional>

#include "core/EasingFunction.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCamera.h"
#include "ui/anim/UiSounds.h"

namespace scrivora {

// A restart begins at the other end, not at the current scale.
class ZoomByScale final : public platform::Component {
public:
    platform::Vector3 ZoomOutScale{1, 1, 1}, ZoomInScale{1, 1, 1};
    float TransitionTime = 0.6f;
    Ease Transition = Ease::EaseInOutCubic;
    bool ApplyOffset = true;
    platform::Vector3 ZoomOutPos, ZoomInPos;  // only x and y are used

    void ZoomIn() { Zoom(true); }
    void ZoomOut() { Zoom(false); }

private:
    void Zoom(bool in);
    platform::TimedStep ScaleStep(platform::Vector3 from, platform::Vector3 to);
    platform::TimedStep MoveStep(platform::Vector2 from, platform::Vector2 to);
};

class ShooAway final : public platform::Component {
public:
    explicit ShooAway(UiSounds& sounds) : sounds_(sounds) {}

    platform::Handle<platform::RectTransform> Transform;
    platform::Vector2 TherePosition, AwayPosition;
    platform::Handle<platform::SceneObject> RetrieveButton, ShooButton;
    float AnimTime = 0.2f;

    void Shoo();
    // Does not stop a running Shoo: the move that ends last decides.
    void Retrieve();
    void RetrieveInstant();

private:
    void ShowButtons(bool retrieve);
    platform::TimedStep Move(platform::Vector2 from, platform::Vector2 to);
    UiSounds& sounds_;
};

// Jumps to NotifyScale and settles back at 1 linearly.
class SubtleConfirm final : public platform::Component {
public:
    platform::Vector3 NotifyScale{1.1f, 1.1f, 1.1f};
    float AnimationTime = 0.1f;
    void Do();

private:
    platform::TimedStep Pulse();
};

class ThrowableObject final : public platform::Component {
public:
    platform::Vector2 ThrowStartPos;
    Ease ThrowEaseFunc = Ease::Linear;
    float FlightTime = 0.5f;
    bool Rotate = false;
    float RotationsPerSecOnStart = 1.0f;
    bool MoveAwayAfterwards = false;
    float RestTime = 0.5f, SlideTime = 0.3f;
    platform::Vector2 SlideAwayTargetPos;

    // The throw; its user starts it (on this component, for the spin).
    platform::TimedStep Throw();

protected:
    void OnEnabled() override;

private:
    platform::Vector2 end_;
};

// The pupil follows the mouse within limits; removed on phones.
class EyeTracker final : public platform::Component {
public:
    float Distance = 10.0f;
    platform::Vector2 XLimits, YLimits;          // (minimum, maximum) per axis
    const platform::UiCamera* camera = nullptr;  // none: screen space
    platform::Input* input = nullptr;            // none: the window's input

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    platform::Vector2 start_;
};

}  // namespace scrivora
