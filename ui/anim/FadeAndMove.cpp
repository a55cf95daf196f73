// Slides and fades panels in and out with their sounds; a call whose goal is already reached runs
// its action at once.
#include "ui/anim/FadeAndMove.h"

#include <algorithm>
#include <cmath>

#include "app/audio/ZoAudioSource.h"
#include "platform/runtime/StepAwaitables.h"
#include "ui/anim/AnimSteps.h"

namespace scrivora {

ZoAudioSourcePanelSound::ZoAudioSourcePanelSound(ZoAudioSource& source) : source_(&source) {}

void ZoAudioSourcePanelSound::PlayOneShot(const UiClip& clip) {
    if (auto* source = source_.Get(); source != nullptr && clip) source->PlayOneShot(clip, 1.0f, false);
}

// Only alpha decides this, with 0.3 as the border: a panel at 0.25 counts as faded out, one at
// 0.35 as faded in. Without a canvas group the answer is false.
bool FadeAndMove::IsFadedIn() const {
    auto* group = TargetCanvasGroup.Get();
    return group != nullptr && std::clamp(group->alpha, 0.0f, 1.0f) > 0.3f;
}

// The exchange empties PostAction before the call, so the action runs once, and a new action
// stored by a FadeIn or FadeOut made inside it is kept.
void FadeAndMove::RunPostAction() {
    if (auto action = std::exchange(PostAction, nullptr)) action();
}

void FadeAndMove::FadeIn(Action postAction) {
    PostAction = std::move(postAction);
    // While a fade-out runs, alpha can still be above 0.3, so the flag is tested too; otherwise
    // the action would run at once and the panel would go on disappearing.
    if (IsFadedIn() && !IsFadingOut) {
        RunPostAction();
        return;
    }
    // Stops the other fade first, so that one step alone writes the alpha and position. A stopped
    // step does not reach its own flag reset, which is why both flags are set here.
    StopAllSteps();
    IsFadingIn = true;
    IsFadingOut = false;
    if (AudioSource != nullptr) AudioSource->PlayOneShot(SFX);
    StartStep(Fade(true));
}

void FadeAndMove::FadeOut(Action postAction) {
    PostAction = std::move(postAction);
    if (!IsFadedIn() && !IsFadingIn) {
        RunPostAction();
        return;
    }
    StopAllSteps();
    IsFadingOut = true;
    IsFadingIn = false;
    if (AudioSource != nullptr) AudioSource->PlayOneShot(SFX);
    StartStep(Fade(false));
}

// Sets the hidden state with no step and no sound. With alpha at 0, the next FadeIn plays in full.
void FadeAndMove::Hide() {
    if (auto* rect = TargetTransform.Get()) rect->SetAnchoredPosition(TargetPosition);
    if (auto* group = TargetCanvasGroup.Get()) group->alpha = 0;
    IsFadingIn = IsFadingOut = false;
}

// One eased value drives both channels: 0 is OriginPosition and transparent, 1 is TargetPosition
// and opaque. Fading out runs it from 1 to 0, so the panel returns the way it came. The curve
// starts at its end value, not at the panel's current alpha.
platform::TimedStep FadeAndMove::Fade(bool in) {
    float elapsed = 0;
    while (elapsed < RequiredTime) {
        elapsed += anim::FrameTime(*this);
        const float e = in ? anim::Eased(EasingTypeIn, 0, 1, elapsed / RequiredTime)
                           : anim::Eased(EasingTypeOut, 1, 0, elapsed / RequiredTime);
        // The handles are read again each frame because the step spans many frames. If a target is
        // gone, the step still runs to its end and to the post action.
        if (auto* rect = TargetTransform.Get())
            rect->SetAnchoredPosition(anim::Lerp(OriginPosition, TargetPosition, platform::Clamp01(e)));
        if (auto* group = TargetCanvasGroup.Get()) group->alpha = e;
        co_await platform::NextFrame();
    }
    (in ? IsFadingIn : IsFadingOut) = false;
    // The flag is cleared before the action, so an action that starts another fade sees this one
    // as finished.
    RunPostAction();
}

// Tests each axis by itself: for a goal of (0, 0), (0.05, 0.09) is near and (0.05, 0.12) is not.
// Without a transform nothing is near, so a move runs its full time before the action.
bool MoveTransform::IsNear(platform::Vector2 goal) const {
    auto* rect = TargetTransform.Get();
    if (rect == nullptr) return false;
    const platform::Vector2 p = rect->AnchoredPosition();
    return std::fabs(p.x - goal.x) < 0.1f && std::fabs(p.y - goal.y) < 0.1f;
}

void MoveTransform::RunPostAction() {
    if (auto action = std::exchange(PostAction, nullptr)) action();
}

void MoveTransform::MoveToOrigin(Action postAction) {
    PostAction = std::move(postAction);
    if (!IsMovingToOrigin && IsNear(OriginPosition)) {
        RunPostAction();
        return;
    }
    StopAllSteps();
    IsMovingToOrigin = true;
    IsMovingToTarget = false;
    if (AudioSource != nullptr) AudioSource->PlayOneShot(SFX);
    StartStep(Move(false));
}

void MoveTransform::MoveToTarget(Action postAction) {
    PostAction = std::move(postAction);
    if (!IsMovingToTarget && IsNear(TargetPosition)) {
        // A move to the origin that has just begun may still be within 0.1 of the target; without
        // this stop it would carry the panel away.
        StopAllSteps();
        RunPostAction();
        return;
    }
    StopAllSteps();
    IsMovingToTarget = true;
    IsMovingToOrigin = false;
    if (AudioSource != nullptr) AudioSource->PlayOneShot(SFX);
    StartStep(Move(true));
}

void MoveTransform::SetPosToTarget() {
    if (auto* rect = TargetTransform.Get()) rect->SetAnchoredPosition(TargetPosition);
    IsMovingToOrigin = IsMovingToTarget = false;
}

void MoveTransform::SetPosToOrigin() {
    if (auto* rect = TargetTransform.Get()) rect->SetAnchoredPosition(OriginPosition);
    IsMovingToOrigin = IsMovingToTarget = false;
}

// The eased value is 0 at the origin and 1 at the target in both directions, so a move to the
// origin runs from 1 to 0.
platform::TimedStep MoveTransform::Move(bool toTarget) {
    float elapsed = 0;
    while (elapsed < RequiredTime) {
        elapsed += anim::FrameTime(*this);
        const float e = toTarget ? anim::Eased(EasingTypeToTarget, 0, 1, elapsed / RequiredTime)
                                 : anim::Eased(EasingTypeToOrigin, 1, 0, elapsed / RequiredTime);
        if (auto* rect = TargetTransform.Get())
            rect->SetAnchoredPosition(anim::Lerp(OriginPosition, TargetPosition, platform::Clamp01(e)));
        co_await platform::NextFrame();
    }
    (toTarget ? IsMovingToTarget : IsMovingToOrigin) = false;
    RunPostAction();
}

}  // namespace scrivora
