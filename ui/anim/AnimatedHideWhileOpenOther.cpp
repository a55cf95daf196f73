// Swaps two panel sides with a card turn: the shown side turns edge-on, then the other turns into
// view.
#include "ui/anim/AnimatedHideWhileOpenOther.h"

#include <stdexcept>

#include "core/scene/TransformExtensions.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"
#include "ui/anim/AnimSteps.h"

namespace scrivora {

// Plays a swap in two equal halves, with the side to hide and the side to show fixed when the swap
// is requested. ShowSideN picks both and records the request, then Swap turns them through this
// method, one after the other, and applies the end state to the hidden side. Handles are read
// again each frame, so a side destroyed midway is skipped while the timing and callbacks go on.
void AnimatedHideWhileOpenOther::Turn(platform::RectTransform& side, float degrees) const {
    switch (TypeOfTransition) {
        case TransitionType::Vertical: TransformExtensions::SetRotation(side, RotationAxis::Vertical, degrees); return;
        case TransitionType::Horizontal:
            TransformExtensions::SetRotation(side, RotationAxis::Horizontal, degrees);
            return;
    }
    throw std::out_of_range("AnimatedHideWhileOpenOther: unknown TypeOfTransition");
}

void AnimatedHideWhileOpenOther::ShowSideN(int sideIdx, AnimatedCloseDialogEndState windowEndState, Callback onAnimHalf,
                                           Callback onAnimDone) {
    if (Sides.empty() || sideIdx < 0 || static_cast<std::size_t>(sideIdx) >= Sides.size()) return;
    AnimConfig config;
    config.toShow = Sides[static_cast<std::size_t>(sideIdx)];
    std::vector<platform::RectTransform*> active;
    for (auto& side : Sides)
        if (auto* s = side.Get(); s != nullptr && s->Object().ActiveSelf()) active.push_back(s);
    // With an earlier request on record, that side is the one to hide and other active sides are
    // switched off at once. Otherwise the first active side is hidden, or the first in the list if
    // none is active.
    if (LastRequestedSide) {
        config.toHide = LastRequestedSide;
        for (auto* s : active)
            if (s != LastRequestedSide.Get()) s->Object().SetActive(false);
    } else {
        config.toHide = active.empty() ? Sides.front() : platform::Handle<platform::RectTransform>(active.front());
    }
    LastRequestedSide = config.toShow;
    // Asking for side 1 twice makes it both shown and hidden; Disabled would then switch off the
    // panel just requested, so the end state becomes None.
    config.endState = config.toShow == config.toHide ? AnimatedCloseDialogEndState::None : windowEndState;
    StartStep(Swap(std::move(config), std::move(onAnimHalf), std::move(onAnimDone)));
}

platform::TimedStep AnimatedHideWhileOpenOther::Swap(AnimConfig config, Callback onAnimHalf, Callback onAnimDone) {
    const float half = TotalSwapTime * 0.5f;
    if (auto* show = config.toShow.Get()) {
        // Turned edge-on before it is activated, so it does not appear flat over the side still
        // leaving.
        Turn(*show, 90);
        show->Object().SetActive(true);
    }
    float progress = 0;
    while (progress < half) {
        progress += anim::FrameTime(*this);
        if (auto* hide = config.toHide.Get()) Turn(*hide, anim::ClampedEased(EaseForHide, progress / half) * 90.0f);
        co_await platform::EndOfFrame();
    }
    if (onAnimHalf) onAnimHalf();
    progress = 0;
    while (progress < half) {
        progress += anim::FrameTime(*this);
        if (auto* show = config.toShow.Get())
            Turn(*show, 90.0f - anim::ClampedEased(EaseForShow, progress / half) * 90.0f);
        co_await platform::EndOfFrame();
    }
    if (auto* hide = config.toHide.Get()) {
        switch (config.endState) {
            case AnimatedCloseDialogEndState::Disabled:
                hide->Object().SetActive(false);
                // Reset after switching off, so the side lies flat when it is next enabled.
                Turn(*hide, 0);
                break;
            case AnimatedCloseDialogEndState::None: Turn(*hide, 0); break;
            case AnimatedCloseDialogEndState::Destroyed: platform::SceneObject::Destroy(&hide->Object()); break;
            case AnimatedCloseDialogEndState::Hidden: break;
            default: throw std::out_of_range("AnimatedHideWhileOpenOther: unknown end state");
        }
    }
    // Sets the exact rest angle, whatever value the curve ended on.
    if (auto* show = config.toShow.Get()) Turn(*show, 0);
    if (onAnimDone) onAnimDone();
}

}  // namespace scrivora
