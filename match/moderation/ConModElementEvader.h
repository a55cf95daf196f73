#pragma once
// ConMod: content moderation.
// Keeps the moderation panel's close button on the side towards the screen's middle:
// left when the panel sits right of the centre, else right. Runs every frame while
// enabled (the drag handles enable it while they drag) and once when edit mode starts.
// Each position is taken from the panel's top corner on its side (the button's anchor
// moves with it), so it holds for any panel size.
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

class ConModElementEvader final : public platform::Component {
public:
    platform::Vector2 CloseButtonRightPos, CloseButtonLeftPos;
    platform::Handle<platform::RectTransform> CloseButton;
    platform::Handle<platform::RectTransform> Panel;

    void Place() {
        auto* button = CloseButton.Get();
        auto* panel = Panel.Get();
        if (button == nullptr || panel == nullptr) return;
        const bool left = panel->AnchoredPosition().x > 0;
        button->SetAnchors(left ? platform::Vector2{0, 1} : platform::Vector2{1, 1},
                           left ? platform::Vector2{0, 1} : platform::Vector2{1, 1});
        button->SetAnchoredPosition(left ? CloseButtonLeftPos : CloseButtonRightPos);
    }

protected:
    void OnUpdate() override { Place(); }
};

}  // namespace scrivora
