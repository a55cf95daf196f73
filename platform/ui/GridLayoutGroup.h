#pragma once
// Lays the children out in a grid of fixed-size cells: start corner, start axis, a fixed
// column or row count or as many as fit, spacing and child alignment.
#include "platform/ui/LayoutGroup.h"

namespace scrivora::platform {

struct GridLayoutSettings {
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;
};

class GridLayoutGroup final : public LayoutGroup {
public:
    const GridLayoutSettings& Get() const { return settings_; }
    GridLayoutSettings& Edit() {
        SetDirty();
        return settings_;
    }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    GridConfig Config() const;
    void Place(int axis);
    GridLayoutSettings settings_;
};

}  // namespace scrivora::platform
