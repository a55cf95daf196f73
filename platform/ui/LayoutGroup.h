#pragma once
// Base of the layout groups: padding, child alignment, the list of laid-out children
// (active, with a RectTransform, not ignoring layout) and the group's own layout sizes,
// which its parent's group reads.
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/LayoutMath.h"
#include "platform/ui/RectTransform.h"

namespace scrivora::platform {

class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
public:
    const RectOffset& Padding() const { return padding_; }
    void SetPadding(RectOffset padding) {
        padding_ = padding;
        SetDirty();
    }
    TextAnchor ChildAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor a) {
        childAlignment_ = a;
        SetDirty();
    }

    float MinWidth() const override { return total_[0].min; }
    float PreferredWidth() const override { return total_[0].preferred; }
    float FlexibleWidth() const override { return total_[0].flexible; }
    float MinHeight() const override { return total_[1].min; }
    float PreferredHeight() const override { return total_[1].preferred; }
    float FlexibleHeight() const override { return total_[1].flexible; }

    void CalculateLayoutInputHorizontal() override;
    // Rebuild at the next flush.
    void SetDirty();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

    RectTransform& Self() const { return RectTransform::Of(*this, self_); }
    const std::vector<RectTransform*>& RectChildren() const { return children_; }
    // Where content of `requiredSpace` (padding excluded) starts on `axis`, by alignment.
    float GetStartOffset(int axis, float requiredSpace) const {
        return LayoutMath::StartOffset(padding_, childAlignment_, axis, Self().GetRect().Size()[axis], requiredSpace);
    }
    // Places a child: top-left anchors, then `pos` from the group's left/top edge.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, bool setSize, float scale = 1);
    void SetTotal(int axis, AxisSizes sizes) { total_[axis] = sizes; }

private:
    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    std::vector<RectTransform*> children_;
    AxisSizes total_[2];
    mutable Handle<RectTransform> self_;
};

}  // namespace scrivora::platform
