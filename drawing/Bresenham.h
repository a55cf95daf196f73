#pragma once
// Integer line walks between grid cells.
#include <functional>
#include <utility>
#include <vector>

namespace scrivora {

class Bresenham {
public:
    // Eight-connected walk (pixel-art lines): longest + 1 cells, created new in cells.
    static void BresenHamDiag(int x0, int y0, int x1, int y1, std::vector<std::pair<int, int>>& cells);
    // Four-connected walk (obstacle rasterising): every step moves along one axis, so a
    // blocked line never leaves a diagonal gap. On a tie the walk steps in y.
    static void BresenhamNoDiag(int x0, int y0, int x1, int y1, const std::function<void(int, int)>& plot);
};

}  // namespace scrivora
