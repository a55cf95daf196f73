// The layout arithmetic of rows, columns and grids, free of scene objects.
#include "platform/ui/LayoutMath.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace scrivora::platform {
namespace {

// What a child brings to the sums. A controlled child uses its layout sizes, with preferred raised
// to at least min. An uncontrolled one has its current size as both min and preferred, so
// shrinking the group never narrows its slot.
AxisSizes ChildSizes(const AxisChild& child, const LinearAxisConfig& c) {
    AxisSizes s;
    if (c.controlSize) {
        s = child.sizes;
        s.preferred = std::max(s.min, s.preferred);
    } else {
        s.min = s.preferred = child.currentSize;
        s.flexible = 0;
    }
    // Applies to uncontrolled children too: their slot then grows with the group while their own
    // size stays as it is.
    if (c.forceExpand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

}  // namespace

// Aligns the content by handing out the space left over. In a group of 200 with 10 of padding on
// each side, content of 80 leaves 100, so centred content starts at 10 + 50 = 60. The surplus may
// be negative: content of 220 leaves -40 and starts at -10, overflowing both sides evenly.
float LayoutMath::StartOffset(const RectOffset& padding, TextAnchor alignment, int axis, float groupSize,
                              float requiredSpace) {
    const float required = requiredSpace + padding.Along(axis);
    const float surplus = groupSize - required;
    return padding.Start(axis) + surplus * AlignmentOnAxis(alignment, axis);
}

// Along the layout axis the children's sizes add up; across it the largest child decides. An empty
// group still asks for its padding.
AxisSizes LayoutMath::LinearInput(const std::vector<AxisChild>& children, const LinearAxisConfig& c, int axis,
                                  bool along) {
    const float padding = c.padding.Along(axis);
    AxisSizes total{padding, padding, 0};
    for (const auto& child : children) {
        AxisSizes s = ChildSizes(child, c);
        const float scale = c.useScale ? child.scale : 1.0f;
        s.min *= scale;
        s.preferred *= scale;
        s.flexible *= scale;
        if (along) {
            total.min += s.min + c.spacing;
            total.preferred += s.preferred + c.spacing;
            total.flexible += s.flexible;
        } else {
            total.min = std::max(total.min, s.min + padding);
            total.preferred = std::max(total.preferred, s.preferred + padding);
            total.flexible = std::max(total.flexible, s.flexible);
        }
    }
    // The loop added spacing after every child, so the last one is taken back. Three children of
    // 50 with spacing 10 and padding 20 give 20 + 180 - 10 = 190.
    if (along && !children.empty()) {
        total.min -= c.spacing;
        total.preferred -= c.spacing;
    }
    total.preferred = std::max(total.min, total.preferred);
    return total;
}

// Expects `groupInput` to be what LinearInput gave for the same children, config and axis;
// otherwise the shares below don't add up to `size`. Results keep the order of `children`, even
// when reversed.
std::vector<AxisPlacement> LayoutMath::LinearPlace(const std::vector<AxisChild>& children, const LinearAxisConfig& c,
                                                   int axis, bool along, float size, const AxisSizes& groupInput) {
    std::vector<AxisPlacement> out(children.size());
    const float alignment = AlignmentOnAxis(c.childAlignment, axis);
    if (!along) {
        const float inner = size - c.padding.Along(axis);
        for (std::size_t i = 0; i < children.size(); ++i) {
            const AxisChild& child = children[i];
            const AxisSizes s = ChildSizes(child, c);
            const float scale = c.useScale ? child.scale : 1.0f;
            // A flexible child fills the inner space, others stop at preferred, and none goes
            // below min even if it overflows. With size 200, padding 20, min 50 and preferred 120,
            // the child gets 120, or 180 if flexible. The inner max keeps the upper bound from
            // falling below the lower one, which std::clamp requires.
            const float required = std::clamp(inner, s.min, s.flexible > 0 ? std::max(s.min, size) : s.preferred);
            const float start = StartOffset(c.padding, c.childAlignment, axis, size, required * scale);
            if (c.controlSize) {
                out[i] = {start, required, true};
            } else {
                // The child keeps its size and is aligned within its slot; the two differ only
                // when the child is flexible through forceExpand.
                out[i] = {start + (required - child.currentSize) * alignment * scale, child.currentSize, false};
            }
        }
        return out;
    }

    float pos = c.padding.Start(axis);
    float flexibleMultiplier = 0;
    const float surplus = size - groupInput.preferred;
    if (surplus > 0) {
        // Nobody takes the surplus, so the children are aligned as one block. Padding is removed
        // here because StartOffset adds it again.
        if (groupInput.flexible == 0) {
            pos = StartOffset(c.padding, c.childAlignment, axis, size, groupInput.preferred - c.padding.Along(axis));
        } else if (groupInput.flexible > 0) {
            // Size per unit of flexibility: a surplus of 60 over a total of 3 gives a child with
            // flexible 2 an extra 40.
            flexibleMultiplier = surplus / groupInput.flexible;
        }
    }
    float minMaxLerp = 0;
    // Between min and preferred, all children shrink by the same fraction: min 100, preferred 200
    // and size 150 give 0.5. The test avoids dividing by zero, and the clamp holds children at min
    // when the group is smaller still.
    if (groupInput.min != groupInput.preferred)
        minMaxLerp = Clamp01((size - groupInput.min) / (groupInput.preferred - groupInput.min));

    for (std::size_t n = 0; n < children.size(); ++n) {
        const std::size_t i = c.reverse ? children.size() - 1 - n : n;
        const AxisChild& child = children[i];
        const AxisSizes s = ChildSizes(child, c);
        const float scale = c.useScale ? child.scale : 1.0f;
        const float childSize = Lerp(s.min, s.preferred, minMaxLerp) + s.flexible * flexibleMultiplier;
        if (c.controlSize) {
            out[i] = {pos, childSize, true};
        } else {
            out[i] = {pos + (childSize - child.currentSize) * alignment * scale, child.currentSize, false};
        }
        // Advances by the slot, not by the child's own size, so an uncontrolled child leaves its
        // spare room around it.
        pos += childSize * scale + c.spacing;
    }
    return out;
}

AxisSizes GridMath::InputHorizontal(const GridConfig& g, int n) {
    int minColumns = 0, preferredColumns = 0;
    switch (g.constraint) {
        case GridConstraint::FixedColumnCount: minColumns = preferredColumns = std::max(1, g.constraintCount); break;
        case GridConstraint::FixedRowCount:
            // Rounds up: 7 cells in 3 rows need 3 columns. The 0.001 stops a rounding error just
            // above a whole number from adding a column.
            minColumns = preferredColumns = int(std::ceil(float(n) / float(std::max(1, g.constraintCount)) - 0.001f));
            break;
        case GridConstraint::Flexible:
            minColumns = 1;
            // Prefers a roughly square grid, so 10 cells ask for 4 columns.
            preferredColumns = int(std::ceil(std::sqrt(float(n))));
            break;
    }
    // Each column carries one spacing, and the surplus one is subtracted. The -1 means no flexible
    // size is given.
    const float step = g.cellSize.x + g.spacing.x;
    return {g.padding.Horizontal() + step * float(minColumns) - g.spacing.x,
            g.padding.Horizontal() + step * float(preferredColumns) - g.spacing.x, -1};
}

// The flexible case derives rows from `width`, so the group's width must be settled first.
AxisSizes GridMath::InputVertical(const GridConfig& g, int n, float width) {
    int minRows = 0;
    switch (g.constraint) {
        case GridConstraint::FixedColumnCount:
            minRows = int(std::ceil(float(n) / float(std::max(1, g.constraintCount)) - 0.001f));
            break;
        case GridConstraint::FixedRowCount: minRows = std::max(1, g.constraintCount); break;
        case GridConstraint::Flexible: {
            const float step = g.cellSize.x + g.spacing.x;
            // One spacing is added to the width because the last column has none after it: width
            // 320 with cells of 100 and spacing 10 gives 330 / 110 = 3 columns. A step of zero or
            // less can't be divided by, so everything goes in one row.
            const int columns =
                step <= 0
                    ? std::max(1, n)
                    : std::max(1, int(std::floor((width - g.padding.Horizontal() + g.spacing.x + 0.001f) / step)));
            minRows = int(std::ceil(float(n) / float(columns)));
            break;
        }
    }
    const float space = g.padding.Vertical() + (g.cellSize.y + g.spacing.y) * float(minRows) - g.spacing.y;
    return {space, space, -1};
}

std::vector<GridCell> GridMath::Place(const GridConfig& g, int n, Vector2 size) {
    std::vector<GridCell> cells;
    if (n <= 0) return cells;
    int countX = 1, countY = 1;
    const int constraint = std::max(1, g.constraintCount);
    if (g.constraint == GridConstraint::FixedColumnCount) {
        countX = constraint;
        if (n > countX) countY = n / countX + (n % countX > 0 ? 1 : 0);
    } else if (g.constraint == GridConstraint::FixedRowCount) {
        countY = constraint;
        if (n > countY) countX = n / countY + (n % countY > 0 ? 1 : 0);
    } else {
        const float stepX = g.cellSize.x + g.spacing.x, stepY = g.cellSize.y + g.spacing.y;
        countX = stepX <= 0
                     ? INT_MAX
                     : std::max(1, int(std::floor((size.x - g.padding.Horizontal() + g.spacing.x + 0.001f) / stepX)));
        countY = stepY <= 0
                     ? INT_MAX
                     : std::max(1, int(std::floor((size.y - g.padding.Vertical() + g.spacing.y + 0.001f) / stepY)));
    }
    // Relies on the order of GridCorner: odd values are the right corners, and values from 2 up
    // are the lower ones.
    const int cornerX = static_cast<int>(g.startCorner) % 2, cornerY = static_cast<int>(g.startCorner) / 2;
    int perMainAxis, actualX, actualY;
    if (g.startAxis == GridAxis::Horizontal) {
        perMainAxis = countX;
        // Counts only the columns and rows in use, so alignment works on the occupied block rather
        // than on all that would fit. This also brings INT_MAX down to the cell count.
        actualX = std::clamp(countX, 1, n);
        actualY = std::clamp(countY, 1, int(std::ceil(float(n) / float(perMainAxis))));
    } else {
        perMainAxis = countY;
        actualY = std::clamp(countY, 1, n);
        actualX = std::clamp(countX, 1, int(std::ceil(float(n) / float(perMainAxis))));
    }
    const Vector2 required{float(actualX) * g.cellSize.x + float(actualX - 1) * g.spacing.x,
                           float(actualY) * g.cellSize.y + float(actualY - 1) * g.spacing.y};
    const float startX = LayoutMath::StartOffset(g.padding, g.childAlignment, 0, size.x, required.x);
    const float startY = LayoutMath::StartOffset(g.padding, g.childAlignment, 1, size.y, required.y);
    cells.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        int px, py;
        if (g.startAxis == GridAxis::Horizontal) {
            px = i % perMainAxis;
            py = i / perMainAxis;
        } else {
            px = i / perMainAxis;
            py = i % perMainAxis;
        }
        // Mirrors within the occupied block. Five cells in 3 columns from the upper right start in
        // column 2, and the gap in the last row falls on the left.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        cells.push_back(
            {startX + (g.cellSize.x + g.spacing.x) * float(px), startY + (g.cellSize.y + g.spacing.y) * float(py)});
    }
    return cells;
}

}  // namespace scrivora::platform
