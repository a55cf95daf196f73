// A dimmable, highlightable tool button and a button with a selection mark.
#include "ui/buttons/SmallButtons.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/buttons/ProgressButton.h"

namespace scrivora {

// Switches small buttons between looks by writing to other components on the same object and to
// handles filled in from outside. SetButtonEnabled changes whichever of the button, progress
// button and canvas group are present, then clears the highlight in both directions. The selector
// button goes through AssocButton first, because that call records the resting scale
// SetSelectorActive works from.
void ActivatableButton::SetButtonEnabled(bool active) {
    if (auto* button = Object().GetComponent<platform::Button>()) button->SetEnabled(active);
    if (auto* progress = Object().GetComponent<ProgressButton>()) progress->SetEnabled(active);
    if (auto* group = Object().GetComponent<platform::CanvasGroup>()) group->alpha = active ? 1.0f : AlphaWhenDisabled;
    Highlight(false);
}

void ActivatableButton::Highlight(bool highlight) {
    if (auto* image = TargetImg.Get()) {
        image->color = highlight ? HighlightColor : NormalColor;
        image->SetVerticesDirty();
    }
}

platform::Button* ButtonWithSelector::AssocButton() {
    if (!button_) {
        button_ = Object().GetComponent<platform::Button>();
        // Read together with the button lookup and not again while that handle holds, so a scale
        // enlarged by selection is not mistaken for the resting one.
        initialScale_ = platform::RectTransform::Of(Object()).LocalScale();
    }
    return button_.Get();
}

void ButtonWithSelector::SetSelectorActive(bool isActive) {
    AssocButton();
    if (auto* selector = Selector.Get()) selector->SetActive(isActive);
    auto scale = initialScale_;
    // Growth starts from the recorded scale: with 1 and a factor of 1.2, selecting twice gives 1.2
    // both times, not 1.44.
    if (ScaleUpWhenSelect && isActive)
        scale = {scale.x * ScaleUpFactor, scale.y * ScaleUpFactor, scale.z * ScaleUpFactor};
    platform::RectTransform::Of(Object()).SetLocalScale(scale);
}

void ButtonWithSelector::SetExtraIcon(std::shared_ptr<const platform::Sprite> sprite) {
    if (!HasExtraIcon) return;
    if (auto* icon = ExtraIcon.Get()) {
        icon->SetSprite(std::move(sprite));
        icon->Object().SetActive(true);
    }
}

void ButtonWithSelector::DisableExtraIcon() {
    if (!HasExtraIcon) return;
    if (auto* icon = ExtraIcon.Get()) icon->Object().SetActive(false);
}

}  // namespace scrivora
