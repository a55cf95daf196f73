// Places the active children side by side, or in cells, every frame.
#include "canvas/widgets/RowLayout.h"

#include "platform/runtime/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace scrivora::widgets {

// Walks the active children in list order with one running offset, so an inactive child takes
// neither room nor spacing.
void RowLayout::Arrange() {
    const float height = platform::RectTransform::Of(Object()).SizeDelta().y;
    float at = 0;
    for (platform::SceneObject* child : Object().Children()) {
        if (!child->ActiveSelf()) continue;
        auto& rect = platform::RectTransform::Of(*child);
        if (Vertical) {
            // Counts down from the object's height: with height 100, CellSize 40 and Spacing 8,
            // the first two children get y 60 and 12.
            rect.SetAnchoredPosition({0, height - at - CellSize});
            at += CellSize + Spacing;
        } else {
            rect.SetAnchoredPosition({at, rect.AnchoredPosition().y});
            at += rect.SizeDelta().x + Spacing;
        }
    }
}

}  // namespace scrivora::widgets
