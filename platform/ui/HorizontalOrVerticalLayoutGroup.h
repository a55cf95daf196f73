#pragma once
// Lays the children out in a row (horizontal) or a column (vertical): spacing, per-axis
// control of the children's sizes, force-expand, use of the children's scale and reverse
// order. HorizontalLayoutGroup and VerticalLayoutGroup (own headers) fix the direction.
#include "platform/ui/LayoutGroup.h"

namespace scrivora::platform {

struct LinearLayoutSettings {
    float spacing = 0;
    bool childControlWidth = true, childControlHeight = true;
    bool childForceExpandWidth = true, childForceExpandHeight = true;
    bool childScaleWidth = false, childScaleHeight = false;
    bool reverseArrangement = false;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    const LinearLayoutSettings& Get() const { return settings_; }
    LinearLayoutSettings& Edit() {
        SetDirty();
        return settings_;
    }
    void SetSpacing(float spacing) { Edit().spacing = spacing; }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    LinearAxisConfig AxisConfig(int axis) const;
    std::vector<AxisChild> Children(int axis) const;
    void Calc(int axis);
    void Place(int axis);

    bool vertical_;
    LinearLayoutSettings settings_;
};

}  // namespace scrivora::platform
