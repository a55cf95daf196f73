#pragma once
// The game's dropdown list: the platform dropdown with an active and an inactive look, a
// list that copies its template's geometry, an optional height that follows the content
// (with a limit) and an optional sorting layer.
#include <memory>

#include "platform/runtime/Handle.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

class ZoDropdown final : public platform::Dropdown {
public:
    // The list's geometry is copied from this rect when the list opens.
    platform::Handle<platform::RectTransform> Template;
    platform::Handle<platform::Image> TargetBG;
    platform::Color ActiveColor = platform::Color::White();
    platform::Color InactiveColor = platform::Color::White();
    std::shared_ptr<const platform::Sprite> ActiveSprite, InactiveSprite;
    platform::Handle<platform::Image> TargetArrow;
    platform::Color ActiveArrowColor = platform::Color::White();
    platform::Color InactiveArrowColor = platform::Color::White();
    platform::Handle<platform::SceneObject> ActivateOutline;  // optional
    platform::Handle<platform::Canvas> SortingLayerCanvas;    // optional
    bool UseDynamicHeight = false;
    bool LimitDynamicHeight = false;
    int MaxDynamicHeight = 0;

    // Opens the list (a click or a submit while interactable) and applies the game's look.
    void Open();
    // Closes the list and returns to the inactive look.
    void Close();
    void SetActive();
    void SetInactive();

    platform::RectTransform* ListRect() const { return listRect_.Get(); }
    platform::Canvas* ListCanvas() const { return listCanvas_.Get(); }
    platform::Canvas* BlockerCanvas() const { return blockerCanvas_.Get(); }

    void OnPointerClick(platform::PointerEventData& e) override;

protected:
    platform::SceneObject* CreateBlocker(platform::Canvas& rootCanvas) override;
    void OnUpdate() override;

private:
    float ContentHeight(platform::SceneObject& list) const;

    platform::Handle<platform::RectTransform> listRect_;
    platform::Handle<platform::Canvas> listCanvas_, blockerCanvas_;
    bool open_ = false;
};

}  // namespace scrivora
