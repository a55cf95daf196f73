#pragma once
// Border walk of the fill tool over the obstacle grid: follows the cells along an
// obstacle (or the grid's edge) with the obstacle on its right-hand side on screen.
#include <cstdint>
#include <vector>

#include "drawing/CollisionMatrix.h"

namespace scrivora {

enum class HullWalkerDirection : std::uint8_t {
    Up = 0,
    UpRight = 1,
    Right = 2,
    DownRight = 3,
    Down = 4,
    DownLeft = 5,
    Left = 6,
    UpLeft = 7
};

struct HullEntry {
    int x = 0;
    int y = 0;
    HullWalkerDirection direction = HullWalkerDirection::Up;  // of the step that reached the cell
    GridCell Cell() const { return {x, y}; }
};

class ShapeFillHullWalker {
public:
    static constexpr int DIRECTION_COUNT = 8;
    static constexpr int kMaxSteps = 10001;

    static HullWalkerDirection Next(HullWalkerDirection d, int steps = 1);
    static HullWalkerDirection Previous(HullWalkerDirection d, int steps = 1);
    static GridCell GetPosition(int x, int y, HullWalkerDirection d);

    // Walks from startPoint until the walk returns to it (true) or runs into a dead end
    // with nothing left, or exceeds kMaxSteps (false). Marks the start -9 and dead ends
    // -1 in the grid.
    static bool CreateHullBasedOnObstacles(CollisionMatrix& grid, GridCell startPoint, std::vector<HullEntry>& hull,
                                           HullWalkerDirection comingFrom, bool eraseDown);
};

}  // namespace scrivora
