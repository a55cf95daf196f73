// Walks the border of the fill region with the obstacle on its right, stepping back and blocking
// cells at dead ends.
#include "drawing/ShapeFillHullWalker.h"


namespace scrivora {
namespace {

// Indexed by the value of HullWalkerDirection, so both tables must keep the enum's order. Row 0 is
// at the top: Up lowers y.
constexpr int kStepX[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int kStepY[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

}  // namespace

HullWalkerDirection ShapeFillHullWalker::Next(HullWalkerDirection d, int steps) {
    // Each step turns 45 degrees clockwise. The remainder of a negative sum is negative in C++, so
    // three steps back from Up gives -3, then 5, DownLeft.
    const int v = (static_cast<int>(d) + steps) % DIRECTION_COUNT;
    return static_cast<HullWalkerDirection>(v < 0 ? v + DIRECTION_COUNT : v);
}

HullWalkerDirection ShapeFillHullWalker::Previous(HullWalkerDirection d, int steps) { return Next(d, -steps); }

GridCell ShapeFillHullWalker::GetPosition(int x, int y, HullWalkerDirection d) {
    const int i = static_cast<int>(d);
    return {x + kStepX[i], y + kStepY[i]};
}

// comingFrom points from the start back to where the walk is taken to have come from. On false,
// hull may hold a partial walk, and the marks set in the grid stay in either case.
bool ShapeFillHullWalker::CreateHullBasedOnObstacles(CollisionMatrix& grid, GridCell start,
                                                     std::vector<HullEntry>& hull, HullWalkerDirection comingFrom,
                                                     bool eraseDown) {
    hull.clear();
    if (grid.OutOfBounds(start)) return false;
    grid[start] = CollisionMatrix::kWalkStart;
    hull.push_back({start.first, start.second, Previous(comingFrom, 4)});

    GridCell current = start;
    HullWalkerDirection d = comingFrom;
    HullWalkerDirection cf = comingFrom;
    bool closed = false;
    // Steps back out of dead ends count toward the limit as well, so the loop ends on every grid.
    for (int repetition = 0; repetition < kMaxSteps && !closed; ++repetition) {
        GridCell prev{0, 0}, cand{0, 0};
        bool hasPrev = false, hasCand = false;
        bool moved = false;
        for (int k = 0; k < DIRECTION_COUNT; ++k) {
            // Turns clockwise from the way back and looks for a free cell directly followed by a
            // wall. Stepping to that free cell keeps the wall on the right.
            const HullWalkerDirection direction = Next(d, k);
            if (direction == cf) continue;  // back to where the walk came from
            prev = cand;
            hasPrev = hasCand;
            cand = GetPosition(current.first, current.second, direction);
            hasCand = true;
            // Tested before the wall, so touching the start closes the walk whatever lies next to
            // it.
            if (cand == start) {
                closed = true;
                break;
            }
            const bool wall = grid.OutOfBounds(cand) || grid[cand] == CollisionMatrix::kBlocked;
            if (wall && hasPrev && grid.IsFree(prev.first, prev.second)) {
                hull.push_back({prev.first, prev.second, Previous(direction, 1)});
                current = prev;
                // The opposite of the step just made. With the wall at Right (2) the step went
                // UpRight (1), and 2 - 5 wraps to DownLeft (5).
                cf = d = Previous(direction, 5);
                moved = true;
                break;
            }
        }
        if (closed || moved) continue;
        // Dead end: step back along the hull and block this cell.
        hull.pop_back();
        // Blocking the cell keeps the walk from entering the same dead end again. When the hull is
        // empty afterwards, the start itself had no way out.
        grid[current] = CollisionMatrix::kBlocked;
        if (hull.empty()) return false;
        current = hull.back().Cell();
        d = Previous(hull.back().direction, 4);
    }
    if (!closed) return false;
    // Trims the tail that runs along the column right of the start down to its last entry: a tail
    // with x 13, 11, 11, 11 and start x 10 becomes 13, 11.
    if (eraseDown && !hull.empty()) {
        const HullEntry lastBefore = hull.back();
        bool removed = false;
        while (!hull.empty() && hull.back().x == start.first + 1) {
            hull.pop_back();
            removed = true;
        }
        if (removed) hull.push_back(lastBefore);
    }
    return true;
}

}  // namespace scrivora
