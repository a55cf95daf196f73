// Shows and hides the header's buttons by cross-fading the bubble row's and the return tag's
// animations.
#include "modes/chain/header/BubblePopper.h"

#include "platform/runtime/SceneObject.h"

namespace scrivora {

void BubblePopper::ShowSpine() {
    bubbleAnim = {"Default", 0.3f};
    hideTag = {"HideReturn", 0.1f};
    if (auto* buttons = Buttons.Get()) buttons->SetActive(true);
    if (auto* tag = ReturnTag.Get()) tag->SetActive(false);
}

void BubblePopper::HideSpine() {
    bubbleAnim = {"HideBtns", 0.1f};
    hideTag = {"ShowReturn", 0.1f};
    if (auto* buttons = Buttons.Get()) buttons->SetActive(false);
    if (auto* tag = ReturnTag.Get()) tag->SetActive(true);
}

}  // namespace scrivora
