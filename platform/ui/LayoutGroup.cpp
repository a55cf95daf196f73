#include "platform/ui/LayoutGroup.h"

#include "platform/runtime/SceneObject.h"
#include "platform/ui/LayoutUtility.h"

namespace scrivora::platform {

void LayoutGroup::SetDirty() {
    if (auto* rt = Object().GetComponent<RectTransform>()) rt->MarkLayoutDirty();
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    children_.clear();
    const SceneObject& object = Object();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        SceneObject* child = object.Child(i);
        if (!child->ActiveInHierarchy()) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (!rt || LayoutUtility::IgnoresLayout(*rt)) continue;
        children_.push_back(rt);
    }
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, bool setSize, float scale) {
    child.SetAnchors({0, 1}, {0, 1});
    Vector2 sizeDelta = child.SizeDelta();
    if (setSize) sizeDelta[axis] = size;
    child.SetSizeDelta(sizeDelta);
    Vector2 position = child.AnchoredPosition();
    const float extent = sizeDelta[axis] * scale;
    position[axis] = axis == 0 ? pos + extent * child.Pivot().x : -pos - extent * (1 - child.Pivot().y);
    child.SetAnchoredPosition(position);
}

}  // namespace scrivora::platform
