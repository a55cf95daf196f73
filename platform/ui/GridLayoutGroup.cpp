// Feeds the grid group's settings and children to the grid arithmetic and places the cells.
#include "platform/ui/GridLayoutGroup.h"

namespace scrivora::platform {

// Each layout pass builds a fresh config from the settings and gives it to the grid arithmetic
// with the child count. The horizontal passes come before the vertical ones, because the vertical
// input reads the rect's current width. Nothing computed is kept between passes.
GridConfig GridLayoutGroup::Config() const {
    GridConfig g;
    g.padding = Padding();
    g.childAlignment = ChildAlignment();
    g.cellSize = settings_.cellSize;
    g.spacing = settings_.spacing;
    g.startCorner = settings_.startCorner;
    g.startAxis = settings_.startAxis;
    g.constraint = settings_.constraint;
    g.constraintCount = settings_.constraintCount;
    return g;
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    SetTotal(0, GridMath::InputHorizontal(Config(), int(RectChildren().size())));
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    SetTotal(1, GridMath::InputVertical(Config(), int(RectChildren().size()), Self().GetRect().width));
}

void GridLayoutGroup::Place(int axis) {
    const auto cells = GridMath::Place(Config(), int(RectChildren().size()), Self().GetRect().Size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Each pass computes whole cells but applies one coordinate: with 100 x 50 cells, axis 1
        // takes cells[i].y and size 50. Cell i belongs to child i.
        SetChildAlongAxis(*RectChildren()[i], axis, axis == 0 ? cells[i].x : cells[i].y, settings_.cellSize[axis],
                          true);
    }
}

void GridLayoutGroup::SetLayoutHorizontal() { Place(0); }
void GridLayoutGroup::SetLayoutVertical() { Place(1); }

}  // namespace scrivora::platform
