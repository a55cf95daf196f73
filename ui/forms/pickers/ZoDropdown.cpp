// The game's dropdown: active and inactive looks, and a list sized from its template and contents.
#include "ui/forms/pickers/ZoDropdown.h"

#include <algorithm>

#include "core/MiscFunctions.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PointerEventData.h"

namespace scrivora {

using platform::RectTransform;
using platform::SceneObject;

// Turns left clicks into opening and closing, and restyles the list that the platform's Show
// creates. Open finds that list by name, then applies the template's geometry, the height, the
// sorting layer and the active look, in that order. The open_ flag remembers that the active look
// was applied, and OnUpdate compares it with IsExpanded to notice closings that bypassed Close.
// CreateBlocker keeps the blocker's canvas, which Open reads for sorting.
void ZoDropdown::OnPointerClick(platform::PointerEventData& e) {
    if (e.button != platform::MouseButton::Left) return;
    if (IsExpanded()) {
        Close();
    } else {
        Open();
    }
}

// Prefers the measured content; without a Viewport and Content, six options at an item height of
// 30 give 180.
float ZoDropdown::ContentHeight(SceneObject& list) const {
    if (SceneObject* viewport = list.FindChild("Viewport")) {
        if (SceneObject* content = viewport->FindChild("Content")) return RectTransform::Of(*content).Height();
    }
    // The platform's list holds its items directly, one item height each.
    return config.itemHeight * static_cast<float>(Options().size());
}

void ZoDropdown::Open() {
    if (IsExpanded() || !IsActiveAndEnabled() || !IsInteractable()) return;
    Show();
    SceneObject* list = Object().FindChild("Dropdown List");
    // Without a list open_ stays false and the inactive look remains.
    if (list == nullptr) return;
    open_ = true;
    auto& rect = RectTransform::Of(*list);
    listRect_ = &rect;
    listCanvas_ = list->GetComponent<platform::Canvas>();
    if (auto* source = Template.Get()) {
        rect.SetSizeDelta(source->SizeDelta());
        rect.SetLocalPosition(source->LocalPosition());
        rect.SetLocalScale(source->LocalScale());
        rect.SetAnchoredPosition(source->AnchoredPosition());
        rect.SetAnchorMax(source->AnchorMax());
        rect.SetAnchorMin(source->AnchorMin());
        rect.SetPivot(source->Pivot());
    }
    // Has to follow the template copy, whose size delta would overwrite this height. The limit
    // only shortens: with a maximum of 300, a content of 480 becomes 300 and one of 180 stays.
    if (UseDynamicHeight) {
        float height = ContentHeight(*list);
        if (LimitDynamicHeight) height = std::min(height, static_cast<float>(MaxDynamicHeight));
        rect.SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, height);
    }
    if (auto* layer = SortingLayerCanvas.Get()) {
        for (auto* canvas : {listCanvas_.Get(), blockerCanvas_.Get()}) {
            if (canvas == nullptr) continue;
            canvas->SetOverrideSorting(true);
            canvas->SetSortingLayerName(layer->SortingLayerName());
        }
    }
    SetActive();
    // The layouts below are rebuilt once the list exists.
    StartStep(MiscFunctions::WaitEndOfFrameThenDo([self = platform::Handle<ZoDropdown>(this)] {
        // The dropdown may be gone by the end of the frame, so the step holds a handle and looks
        // it up again.
        if (auto* d = self.Get()) {
            for (auto* group : d->Object().GetComponentsInChildren<platform::LayoutGroup>(true)) {
                MiscFunctions::FlipFlop(group);
            }
        }
    }));
}

// Clearing open_ here keeps the next OnUpdate from applying the inactive look a second time.
void ZoDropdown::Close() {
    Hide();
    open_ = false;
    SetInactive();
}

void ZoDropdown::OnUpdate() {
    // The list also closes by a choice or a click on the blocker.
    if (open_ && !IsExpanded()) {
        open_ = false;
        SetInactive();
    }
}

SceneObject* ZoDropdown::CreateBlocker(platform::Canvas& rootCanvas) {
    SceneObject* blocker = Dropdown::CreateBlocker(rootCanvas);
    blockerCanvas_ = blocker != nullptr ? blocker->GetComponent<platform::Canvas>() : nullptr;
    return blocker;
}

void ZoDropdown::SetActive() {
    if (auto* bg = TargetBG.Get()) {
        bg->color = ActiveColor;
        bg->SetSprite(ActiveSprite);
    }
    if (auto* arrow = TargetArrow.Get()) arrow->color = ActiveArrowColor;
    if (auto* outline = ActivateOutline.Get()) {
        outline->SetActive(true);
        outline->SetAsLastSibling();  // drawn on top
    }
}

// Reads InactiveColor at the moment of the call, so a colour changed by a read-only switch shows
// from the next call on.
void ZoDropdown::SetInactive() {
    if (auto* bg = TargetBG.Get()) {
        bg->color = InactiveColor;
        bg->SetSprite(InactiveSprite);
    }
    if (auto* arrow = TargetArrow.Get()) arrow->color = InactiveArrowColor;
    if (auto* outline = ActivateOutline.Get()) outline->SetActive(false);
}

}  // namespace scrivora
