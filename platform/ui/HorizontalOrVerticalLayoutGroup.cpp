// Feeds a row or column group's settings and children to the linear layout arithmetic and places
// them.
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include "platform/ui/LayoutUtility.h"

namespace scrivora::platform {

// Both passes turn the settings and children into plain values for the linear arithmetic: the
// input pass stores the group's totals, and the placing pass writes positions and sizes back to
// the children. One code path serves rows and columns, told apart by whether the axis runs along
// the group's direction.
LinearAxisConfig HorizontalOrVerticalLayoutGroup::AxisConfig(int axis) const {
    LinearAxisConfig c;
    c.padding = Padding();
    c.spacing = settings_.spacing;
    c.childAlignment = ChildAlignment();
    c.controlSize = axis == 0 ? settings_.childControlWidth : settings_.childControlHeight;
    c.forceExpand = axis == 0 ? settings_.childForceExpandWidth : settings_.childForceExpandHeight;
    c.useScale = axis == 0 ? settings_.childScaleWidth : settings_.childScaleHeight;
    c.reverse = settings_.reverseArrangement;
    return c;
}

std::vector<AxisChild> HorizontalOrVerticalLayoutGroup::Children(int axis) const {
    std::vector<AxisChild> out;
    out.reserve(RectChildren().size());
    for (RectTransform* child : RectChildren()) {
        AxisChild c;
        c.sizes = LayoutUtility::GetSizes(*child, axis);
        c.currentSize = child->SizeDelta()[axis];
        // The scale is filled in even when the settings ignore it; the config's useScale flag
        // tells the arithmetic which applies.
        c.scale = axis == 0 ? child->LocalScale().x : child->LocalScale().y;
        out.push_back(c);
    }
    return out;
}

void HorizontalOrVerticalLayoutGroup::Calc(int axis) {
    // True on the axis the children follow each other on. A row has vertical_ false, so axis 0
    // gives false == false, true, and axis 1 gives false; a column is the reverse.
    const bool along = (axis == 1) == vertical_;
    SetTotal(axis, LayoutMath::LinearInput(Children(axis), AxisConfig(axis), axis, along));
}

void HorizontalOrVerticalLayoutGroup::Place(int axis) {
    const bool along = (axis == 1) == vertical_;
    const auto children = Children(axis);
    const LinearAxisConfig config = AxisConfig(axis);
    // The totals are worked out again from the children as they are now, so the placement and its
    // totals rest on the same list.
    const AxisSizes total = LayoutMath::LinearInput(children, config, axis, along);
    const float size = Self().GetRect().Size()[axis];
    const auto placements = LayoutMath::LinearPlace(children, config, axis, along, size, total);
    for (std::size_t i = 0; i < placements.size(); ++i) {
        // Placement i belongs to child i, since Children() keeps the order of RectChildren().
        // Without useScale the child is placed as if its scale were 1.
        SetChildAlongAxis(*RectChildren()[i], axis, placements[i].position, placements[i].size, placements[i].setSize,
                          config.useScale ? children[i].scale : 1.0f);
    }
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    // The base's step comes first, before Calc reads RectChildren().
    LayoutGroup::CalculateLayoutInputHorizontal();
    Calc(0);
}
void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputVertical() { Calc(1); }
void HorizontalOrVerticalLayoutGroup::SetLayoutHorizontal() { Place(0); }
void HorizontalOrVerticalLayoutGroup::SetLayoutVertical() { Place(1); }

}  // namespace scrivora::platform
