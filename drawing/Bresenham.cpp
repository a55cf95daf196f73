// Integer line walks between grid cells, with and without diagonal steps; the four-connected walk
// is bounded to dx + dy steps.
#include "drawing/Bresenham.h"

#include <cstdint>
#include <cstdlib>

namespace scrivora {

// Walks from one grid cell to another in integer steps, both ends included. The first walk may
// step diagonally and fills a list; the second moves along one axis at a time and reports each
// cell to a callback. Both count in 64 bits, so differences between far apart int coordinates do
// not overflow.
void Bresenham::BresenHamDiag(int x0, int y0, int x1, int y1, std::vector<std::pair<int, int>>& cells) {
    cells.clear();
    const std::int64_t w = static_cast<std::int64_t>(x1) - x0;
    const std::int64_t h = static_cast<std::int64_t>(y1) - y0;
    const int sx = w > 0 ? 1 : (w < 0 ? -1 : 0);
    const int sy = h > 0 ? 1 : (h < 0 ? -1 : 0);
    std::int64_t longest = std::llabs(w);
    std::int64_t shortest = std::llabs(h);
    int straightX = sx;
    int straightY = 0;
    if (shortest >= longest) {
        std::swap(longest, shortest);
        straightX = 0;
        straightY = sy;
    }
    // Starting at half rounds to the nearest cell: (0,0) to (4,2) gives (0,0), (1,1), (2,1),
    // (3,2), (4,2).
    std::int64_t numerator = longest / 2;
    std::int64_t x = x0;
    std::int64_t y = y0;
    cells.reserve(static_cast<std::size_t>(longest + 1));
    for (std::int64_t i = 0; i <= longest; ++i) {
        cells.emplace_back(static_cast<int>(x), static_cast<int>(y));
        numerator += shortest;
        if (numerator >= longest) {
            numerator -= longest;
            x += sx;
            y += sy;
        } else {
            x += straightX;
            y += straightY;
        }
    }
}

void Bresenham::BresenhamNoDiag(int x0, int y0, int x1, int y1, const std::function<void(int, int)>& plot) {
    std::int64_t x = x0;
    std::int64_t y = y0;
    plot(x0, y0);
    const std::int64_t dx = std::llabs(static_cast<std::int64_t>(x1) - x0);
    const std::int64_t dy = std::llabs(static_cast<std::int64_t>(y1) - y0);
    const int sx = x1 > x0 ? 1 : -1;
    const int sy = y1 > y0 ? 1 : -1;
    std::int64_t err = dx - dy;
    // A four-connected walk takes exactly dx + dy steps; the bound keeps it finite.
    for (std::int64_t step = 0; step < dx + dy && (x != x1 || y != y1); ++step) {
        // Picks the axis that keeps the walk closer to the line: (0,0) to (2,1) plots (0,0),
        // (1,0), (1,1), (2,1). With dx = 0 the test stays false, so x never moves.
        if (dy + 2 * err > dx - 2 * err) {
            x += sx;
            err -= dy;
        } else {
            y += sy;
            err += dx;
        }
        plot(static_cast<int>(x), static_cast<int>(y));
    }
}

}  // namespace scrivora
