// The layout groups' base: the laid-out children and dirty marks, which also reach the enclosing
// layout when the group goes.
#include "platform/ui/LayoutGroup.h"

#include "platform/runtime/SceneObject.h"
#include "platform/ui/LayoutUtility.h"

namespace scrivora::platform {

void LayoutGroup::OnEnabled() {
    LayoutParticipant p;
    p.component = this;
    p.element = this;
    p.controller = this;
    p.group = true;
    RectTransform::RegisterLayout(Object(), p);
    SetDirty();
}

void LayoutGroup::OnDisabled() {
    RectTransform::UnregisterLayout(Object(), this);
    SetDirty();
    // The children are no longer placed by us: the enclosing layout must know.
    if (auto* rt = Object().GetComponent<RectTransform>())
        if (auto* parent = rt->Parent()) parent->MarkLayoutDirty();
}

void LayoutGroup::SetDirty() {
    if (auto* rt = Object().GetComponent<RectTransform>()) rt->MarkLayoutDirty();
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    children_.clear();
    const RectTransform& self = Self();
    for (std::size_t i = 0; i < Object().ChildCount(); ++i) {
        RectTransform* rt = self.ChildRect(i);
        if (!rt || !rt->Object().ActiveInHierarchy() || LayoutUtility::IgnoresLayout(*rt)) continue;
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
