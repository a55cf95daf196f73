// Scales equally sized children by one factor so their varying number fits the grid's rectangle.
#include "ui/layout/ScalingGridLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/log/LogHelper.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

using namespace platform;

// Chooses a column and row count for the active children, derives one scale from the first child's
// size and places the children row by row from the top left. DoLayout collects the children first,
// because their number decides the grid, the grid decides the scale, and the scale decides each
// position. No result is kept between calls, so a change of children or rectangle shows only after
// another DoLayout.
std::pair<int, int> ScalingGridLayout::GetPreferredCellCount(int n) const {
    if (n <= 0) return {1, 1};
    if (AllowFewerColumns && UseCustomAspectRatio && n > MinColumnsForFirstBreak) {
        int cols = 1, rows = 1;
        // Grows the grid one column or row at a time, whenever child j no longer fits, towards the
        // side whose new ratio is closer to AspectRatio. With ratio 1, Columns 4, MaxRows 0 and n
        // = 5 it goes 1x1, 1x2, 2x2, 2x3 (columns x rows) and returns {2, 3}.
        for (int j = 1; j <= n; ++j) {
            if (j <= cols * rows) continue;
            const float dCol = std::fabs(AspectRatio - static_cast<float>(cols + 1) / static_cast<float>(rows));
            const float dRow = std::fabs(AspectRatio - static_cast<float>(cols) / static_cast<float>(rows + 1));
            const bool canCol = cols < Columns;
            const bool canRow = MaxRows == 0 || rows < MaxRows;
            if (dCol <= dRow && canCol) {
                ++cols;
            } else if (dRow <= dCol && canRow) {
                ++rows;
            } else if (canCol) {
                // The closer direction is at its limit here, so the grid grows the other way.
                ++cols;
            } else if (canRow) {
                ++rows;
            } else {
                break;
            }
        }
        if (MaxRows != 0) rows = std::min(rows, MaxRows);
        return {std::min(cols, Columns), rows};
    }
    const int perRow = AllowFewerColumns ? std::min(n, Columns) : Columns;
    // Integer division rounded up: 7 children at 3 per row give (7 + 2) / 3 = 3 rows.
    int rows = (n + perRow - 1) / perRow;
    if (UseCustomAspectRatio && MaxRows != 0) rows = std::min(rows, MaxRows);
    return {std::min(perRow, Columns), rows};
}

void ScalingGridLayout::DoLayout() {
    SceneObject& self = Object();
    std::vector<RectTransform*> children;
    for (SceneObject* child : self.Children()) {
        if (!child->ActiveSelf()) continue;
        if (auto* rt = child->GetComponent<RectTransform>()) children.push_back(rt);
    }
    if (children.empty()) return;

    for (auto* child : children) {
        // With these anchors and this pivot, x below is the child's left edge and y its vertical
        // middle, both measured from the grid's top left corner, with y negative downwards.
        child->SetAnchors({0, 1}, {0, 1});
        child->SetPivot({0, 0.5f});
    }
    const Vector2 own = RectTransform::Of(self).Size();
    const float W = own.x, H = own.y;
    const auto cells = GetPreferredCellCount(static_cast<int>(children.size()));
    const int C = cells.first, R = cells.second;
    float usableW = W, usableH = H;
    if (SpacingType == SpacingOption::Fixed) {
        // C columns have C - 1 gaps between them, and those gaps are not scaled.
        usableW = W - Spacing.x * static_cast<float>(C - 1);
        usableH = H - Spacing.y * static_cast<float>(R - 1);
    }
    const Vector2 first = children.front()->SizeDelta();
    if (first.x == 0 || first.y == 0) {
        // The cell size comes from the first child: without one the scale is undefined.
        LogHelper::Warn("ScalingGridLayout on " + self.Name() + ": the first child has no size; layout skipped");
        return;
    }
    // The smaller ratio wins so that cells fit both ways and keep their proportions. A usable 400
    // x 150 with 2 columns, 3 rows and a 100 x 50 child gives min(2, 1) = 1.
    const float s = std::min(usableW / static_cast<float>(C) / first.x, usableH / static_cast<float>(R) / first.y);
    const float cw = first.x * s, ch = first.y * s;

    const int count = static_cast<int>(children.size());
    int col = 0, row = 0;
    auto rowCounts = [&](int& inRow, int& missing) {
        // With 5 children and C = 3, row 1 has inRow 2 and missing 1. After a last full row inRow
        // becomes 0, but the loop ends before anything divides by it.
        inRow = std::clamp(count - row * C, 0, C);
        missing = std::clamp(C - inRow, 0, C);
    };
    int inRow = 0, missing = 0;
    rowCounts(inRow, missing);
    for (auto* child : children) {
        const Vector3 scale{s, s, 0};
        if (auto* custom = child->Object().GetComponent<IScaleHasConsequences>()) {
            custom->SetScale(scale);
        } else {
            child->SetLocalScale(scale);
        }
        const float c = static_cast<float>(col);
        float x = 0;
        if (HorizontalAnchor == HorizontalAlignment::Left) {
            switch (SpacingType) {
                case SpacingOption::None: x = cw * c; break;
                case SpacingOption::Fixed: x = c * (cw + Spacing.x); break;
                case SpacingOption::Min:
                    // A short row spreads the width of its missing cells over the cells it has:
                    // with C = 3, two children and cw 90 each step grows by 90 * 1 / 2 = 45, so
                    // the second child sits at 135 unless Spacing.x is larger.
                    x = c * (cw + std::max(cw * static_cast<float>(missing) / static_cast<float>(inRow), Spacing.x));
                    break;
            }
        } else if (SpacingType == SpacingOption::Fixed) {
            // Each row is centred by its own width: W 300, cw 80, spacing 10 and two children take
            // 170, so the row starts at 65.
            x = c * (cw + Spacing.x) +
                (W - (static_cast<float>(inRow) * cw + static_cast<float>(inRow - 1) * Spacing.x)) / 2;
        } else {
            x = cw * c + (W - static_cast<float>(inRow) * cw) / 2;
        }
        // Half the scaled height is added because the pivot is at mid height: row 1 with ch 50 and
        // spacing 10 lies at -60 - 25 = -85.
        const float y = -static_cast<float>(row) * (ch + Spacing.y) - s * child->SizeDelta().y / 2;
        child->SetAnchoredPosition({x, y});
        if (++col == C) {
            col = 0;
            ++row;
            rowCounts(inRow, missing);
        }
    }
}

}  // namespace scrivora
