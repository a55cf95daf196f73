#pragma once
// A grid that scales all of its equally sized children by one common factor so that a
// varying number of them fits its rectangle (player avatars, player lists, picture grids).
// The first active child's size is the cell size. Lays out only when DoLayout is called.
#include <utility>

#include "platform/runtime/Component.h"
#include "platform/ui/UiMath.h"

namespace scrivora {

// Lets a child take over how a grid scale is applied to it.
class IScaleHasConsequences {
public:
    virtual ~IScaleHasConsequences() = default;
    virtual void SetScale(platform::Vector3 scale) = 0;
};

class ScalingGridLayout : public platform::Component {
public:
    enum class SpacingOption { None = 0, Min = 1, Fixed = 2 };
    enum class HorizontalAlignment { Left = 0, Center = 1 };

    int Columns = 2;
    SpacingOption SpacingType = SpacingOption::Fixed;
    platform::Vector2 Spacing{0, 0};
    bool AllowFewerColumns = false;
    HorizontalAlignment HorizontalAnchor = HorizontalAlignment::Left;
    bool UseCustomAspectRatio = false;
    float AspectRatio = 1;
    int MinColumnsForFirstBreak = 2;
    int MaxRows = 1;

    void DoLayout();
    // (columns, rows) for `n` children.
    std::pair<int, int> GetPreferredCellCount(int n) const;
};

}  // namespace scrivora
