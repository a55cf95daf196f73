#pragma once
// The arithmetic of layout groups, free of scene objects so it can be checked alone.
// Positions are measured from the group's left edge (axis 0) or top edge (axis 1) to the
// child's left/top edge; sizes along the axis. Groups gather their children's sizes,
// call these, and place the children with the results.
#include <vector>

#include "platform/ui/UiMath.h"

namespace scrivora::platform {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
    float Along(int axis) const { return axis == 0 ? Horizontal() : Vertical(); }
    float Start(int axis) const { return axis == 0 ? left : top; }
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0, 0.5 or 1 along the axis (axis 1 runs from the top).
inline float AlignmentOnAxis(TextAnchor anchor, int axis) {
    const int a = static_cast<int>(anchor);
    return axis == 0 ? float(a % 3) * 0.5f : float(a / 3) * 0.5f;
}

struct AxisSizes {
    float min = 0, preferred = 0, flexible = 0;
};

struct AxisChild {
    AxisSizes sizes;  // from the child's layout elements (preferred >= min)
    float currentSize = 0;
    float scale = 1;
};

struct AxisPlacement {
    float position = 0;
    float size = 0;
    bool setSize = false;  // the group controls the child's size on this axis
};

struct LinearAxisConfig {
    RectOffset padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool controlSize = false;
    bool forceExpand = false;
    bool useScale = false;
    bool reverse = false;
};

class LayoutMath {
public:
    // Horizontal or vertical group: `along` is true on the axis the children are laid
    // out along. Returns the group's own min/preferred/flexible on `axis`.
    static AxisSizes LinearInput(const std::vector<AxisChild>& children, const LinearAxisConfig& config, int axis,
                                 bool along);
    // Places the children on `axis` inside a group of `groupSize` on that axis.
    static std::vector<AxisPlacement> LinearPlace(const std::vector<AxisChild>& children,
                                                  const LinearAxisConfig& config, int axis, bool along, float groupSize,
                                                  const AxisSizes& groupInput);

    // Start offset of content of `requiredSpace` (without padding) inside the group.
    static float StartOffset(const RectOffset& padding, TextAnchor alignment, int axis, float groupSize,
                             float requiredSpace);
};

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

struct GridConfig {
    RectOffset padding;
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;
};

struct GridCell {
    float x = 0, y = 0;  // from the group's left and top edges
};

class GridMath {
public:
    // Horizontal input needs only the count; vertical input also the group's width.
    static AxisSizes InputHorizontal(const GridConfig& config, int childCount);
    static AxisSizes InputVertical(const GridConfig& config, int childCount, float groupWidth);
    static std::vector<GridCell> Place(const GridConfig& config, int childCount, Vector2 groupSize);
};

}  // namespace scrivora::platform
