// Sizes its object to its layout size per axis, marking the layout for rebuild when it changes.
#include "platform/ui/ContentSizeFitter.h"

#include "platform/runtime/SceneObject.h"
#include "platform/ui/LayoutUtility.h"

namespace scrivora::platform {

// Registers the object as its own layout controller while enabled, and resizes it per axis when
// the layout calls SetLayoutHorizontal and SetLayoutVertical. Mode changes only mark the layout
// dirty; the size itself changes in Fit.
void ContentSizeFitter::OnEnabled() {
    LayoutParticipant p;
    p.component = this;
    p.controller = this;
    p.selfController = true;
    RectTransform::RegisterLayout(Object(), p);
    SetDirty();
}

void ContentSizeFitter::OnDisabled() {
    SetDirty();
    RectTransform::UnregisterLayout(Object(), this);
}

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    horizontal_ = mode;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    vertical_ = mode;
    SetDirty();
}

void ContentSizeFitter::SetDirty() {
    if (auto* rt = Object().GetComponent<RectTransform>()) rt->MarkLayoutDirty();
}

void ContentSizeFitter::Fit(int axis) {
    const FitMode mode = axis == 0 ? horizontal_ : vertical_;
    // An unconstrained axis keeps whatever size it already has.
    if (mode == FitMode::Unconstrained) return;
    RectTransform& rt = RectTransform::Of(Object());
    const AxisSizes sizes = LayoutUtility::GetSizes(rt, axis);
    const float size = mode == FitMode::MinSize ? sizes.min : sizes.preferred;
    // The cast relies on RectAxis numbering horizontal 0 and vertical 1, as the axis argument
    // does.
    rt.SetSizeWithCurrentAnchors(static_cast<RectAxis>(axis), size);
}

}  // namespace scrivora::platform
