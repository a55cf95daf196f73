// Fades a dialog out in real time with its tracked background blur, then closes it and runs the
// callback.
#include "ui/anim/AnimatedCloseDialog.h"

#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"
#include "ui/anim/AnimSteps.h"

namespace scrivora {

// Couples a dialog's fade with the blur behind it. TrackBlur finds or adds a volume on its object
// and sets it to full weight whenever it is enabled; Close finds or adds a canvas group, and its
// step then lowers alpha and blur weight together. The end state decides what becomes of the
// object and of an added group.
void TrackBlur::OnCreated() {
    if (!EffectVolume) EffectVolume = Object().GetComponent<BlurVolume>();
    if (!EffectVolume) EffectVolume = Object().AddComponent<BlurVolume>();
}

void TrackBlur::OnEnabled() {
    if (auto* volume = EffectVolume.Get()) volume->weight = 1.0f;
}

void TrackBlur::TrySetWeight(float weight) {
    if (!IsActiveAndEnabled()) return;
    if (auto* volume = EffectVolume.Get()) volume->weight = weight;
}

void AnimatedCloseDialog::Close(std::function<void()> onAnimDone) {
    group_ = Object().GetComponent<platform::CanvasGroup>();
    if (!group_) {
        group_ = Object().AddComponent<platform::CanvasGroup>();
        // Remembered so that the end of the close removes only a group it added itself.
        createdCanvasGroup_ = true;
    }
    StartStep(CloseStep(std::move(onAnimDone)));
}

platform::TimedStep AnimatedCloseDialog::CloseStep(std::function<void()> onAnimDone) {
    animInProgress_ = true;
    const bool fadeOutBlur = static_cast<bool>(BlurToFadeOut);
    float progress = 0;
    // Ends early if the group is destroyed; the end state is still carried out. A CloseTime of 0
    // skips the loop, and with it the division.
    while (progress < CloseTime && group_) {
        progress += anim::RealFrameTime(*this);
        const float a = progress / CloseTime;
        group_->alpha = 1.0f - a;
        if (fadeOutBlur)
            if (auto* blur = BlurToFadeOut.Get()) blur->TrySetWeight(EasingFunction::EaseInExpo(1, 0, a));
        co_await platform::NextFrame();
    }
    // Cleared before the callback, which therefore sees the close as finished.
    animInProgress_ = false;
    switch (EndState) {
        case AnimatedCloseDialogEndState::Destroyed:
            // Runs first, while the dialog still exists.
            if (onAnimDone) onAnimDone();
            platform::SceneObject::Destroy(&Object());
            break;
        case AnimatedCloseDialogEndState::Disabled:
            if (onAnimDone) onAnimDone();
            Object().SetActive(false);
            if (auto* group = group_.Get()) {
                if (createdCanvasGroup_) {
                    platform::Component::Destroy(group);
                    group_.Reset();
                    // The next close then starts afresh with a new group.
                    createdCanvasGroup_ = false;
                } else {
                    group->alpha = 1.0f;  // so the dialog is visible when it is enabled again
                }
            }
            break;
        case AnimatedCloseDialogEndState::None:
        case AnimatedCloseDialogEndState::Hidden:
            if (onAnimDone) onAnimDone();
            break;
    }
}

}  // namespace scrivora
