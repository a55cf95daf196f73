#pragma once
// Swaps panels (its sides) with a card turn: the visible side turns edge-on, then the
// requested one turns into view. Swaps do not stop each other; the last requested side
// decides what the next swap hides.
#include <cstdint>
#include <functional>
#include <vector>

#include "core/EasingFunction.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/RectTransform.h"
#include "ui/anim/AnimatedCloseDialog.h"

namespace scrivora {

enum class TransitionType : std::int32_t { Vertical = 0, Horizontal = 1 };

struct AnimConfig {
    platform::Handle<platform::RectTransform> toShow, toHide;
    AnimatedCloseDialogEndState endState = AnimatedCloseDialogEndState::Disabled;
};

class AnimatedHideWhileOpenOther final : public platform::Component {
public:
    using Callback = std::function<void()>;

    std::vector<platform::Handle<platform::RectTransform>> Sides;
    TransitionType TypeOfTransition = TransitionType::Vertical;
    Ease EaseForShow = Ease::EaseOutExpo;
    Ease EaseForHide = Ease::EaseInExpo;
    float TotalSwapTime = 0.8f;
    AnimatedCloseDialogEndState EndStatesAfterAnim = AnimatedCloseDialogEndState::Disabled;
    platform::Handle<platform::RectTransform> LastRequestedSide;

    void ShowSideOne() { ShowSideN(0); }
    void ShowSideTwo() { ShowSideN(1); }
    void ShowSideN(int sideIdx) { ShowSideN(sideIdx, EndStatesAfterAnim, {}, {}); }
    void ShowSideN(int sideIdx, Callback onAnimHalf, Callback onAnimDone) {
        ShowSideN(sideIdx, EndStatesAfterAnim, std::move(onAnimHalf), std::move(onAnimDone));
    }
    void ShowSideN(int sideIdx, AnimatedCloseDialogEndState windowEndState, Callback onAnimHalf, Callback onAnimDone);

private:
    platform::TimedStep Swap(AnimConfig config, Callback onAnimHalf, Callback onAnimDone);
    void Turn(platform::RectTransform& side, float degrees) const;
};

}  // namespace scrivora
