#pragma once
// FadeAndMove slides and fades a panel in and out; MoveTransform slides one between an
// origin and a target. A call whose goal is already reached runs its post action at once
// (and plays no sound). Post actions run once and a new call replaces one not yet run.
#include <functional>

#include "core/EasingFunction.h"
#include "platform/runtime/Callback.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/anim/UiSounds.h"

namespace scrivora {

class ZoAudioSource;

// Plays a panel's slide sound; the default plays nothing. FadeAndMove and MoveTransform
// take one so that the client's audio wrapper can be plugged in.
class PanelSound {
public:
    virtual ~PanelSound() = default;
    virtual void PlayOneShot(const UiClip& /*clip*/) {}
};

// Plays on one of the client's audio wrappers at volume 1, without restarting a clip.
class ZoAudioSourcePanelSound final : public PanelSound {
public:
    explicit ZoAudioSourcePanelSound(ZoAudioSource& source);
    void PlayOneShot(const UiClip& clip) override;

private:
    platform::Handle<ZoAudioSource> source_;
};

class FadeAndMove final : public platform::Component {
public:
    using Action = Callback<void()>;

    platform::Handle<platform::RectTransform> TargetTransform;
    platform::Handle<platform::CanvasGroup> TargetCanvasGroup;
    platform::Vector2 OriginPosition, TargetPosition;
    float RequiredTime = 0.5f;
    Ease EasingTypeIn = Ease::EaseOutQuint;
    Ease EasingTypeOut = Ease::EaseInQuint;
    PanelSound* AudioSource = nullptr;  // none: no sound
    UiClip SFX;
    bool IsFadingIn = false, IsFadingOut = false;
    Action PostAction;

    bool IsFadedIn() const;
    void FadeIn(Action postAction = {});
    void FadeOut(Action postAction = {});
    void Hide();

private:
    platform::TimedStep Fade(bool in);
    void RunPostAction();
};

class MoveTransform final : public platform::Component {
public:
    using Action = Callback<void()>;

    platform::Handle<platform::RectTransform> TargetTransform;
    platform::Vector2 OriginPosition, TargetPosition;
    float RequiredTime = 0.5f;
    Ease EasingTypeToOrigin = Ease::EaseOutQuint;
    Ease EasingTypeToTarget = Ease::EaseInQuint;
    PanelSound* AudioSource = nullptr;
    UiClip SFX;
    bool IsMovingToOrigin = false, IsMovingToTarget = false;
    Action PostAction;

    float MoveTime() const { return RequiredTime; }
    void MoveToOrigin(Action postAction = {});
    void MoveToTarget(Action postAction = {});
    void SetPosToTarget();
    void SetPosToOrigin();

private:
    platform::TimedStep Move(bool toTarget);
    bool IsNear(platform::Vector2 goal) const;
    void RunPostAction();
};

}  // namespace scrivora
