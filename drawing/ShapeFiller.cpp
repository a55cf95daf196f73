// The fill's region search: rasterise, walk the outer hull, handle islands, and fail instead of
// repeating a walk from a tried start cell.
#include "drawing/ShapeFiller.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <set>
#include <sstream>
#include <stdexcept>

#include "core/log/LogHelper.h"
#include "drawing/DouglasPeucker.h"

namespace scrivora {
namespace {

// A rightward step has its obstacle below it, so the region to be searched for islands lies above
// the cell.
bool IsConnectorCandidate(HullWalkerDirection d) {
    return d == HullWalkerDirection::UpRight || d == HullWalkerDirection::Right || d == HullWalkerDirection::DownRight;
}

}  // namespace

bool ShapeFiller::PrepareGrid(float minX, float maxX, float minY, float maxY) {
    const float density = config_.DensityWorldUnits();
    // Equal cell counts are not enough: a grid of the same size at another place would convert
    // cells to the wrong world points, so the bounds must match exactly.
    if (collisionMatrix_ && collisionMatrix_->WouldBeSameSize(minX, maxX, minY, maxY, density) &&
        collisionMatrix_->MinX == minX && collisionMatrix_->MaxX == maxX && collisionMatrix_->MinY == minY &&
        collisionMatrix_->MaxY == maxY) {
        collisionMatrix_->Clear();
        return true;
    }
    try {
        // Releases the old grid before the new one is allocated, so the two never take up memory
        // together. After a failure the pointer stays null and the next fill tries again.
        collisionMatrix_.reset();
        collisionMatrix_ = std::make_unique<CollisionMatrix>(minX, maxX, minY, maxY, density);
        return true;
    } catch (const std::bad_alloc&) {
        std::ostringstream text;
        text << "Encountered Out of Memory Exception when trying to create a collision matrix for " << minX << " / "
             << maxX << " / " << minY << " / " << maxY << " / " << density;
        LogHelper::Error(text.str());
    } catch (const std::length_error& error) {
        LogHelper::Error(std::string("No collision matrix for the fill: ") + error.what());
    }
    return false;
}

ShapeFiller::FillResult ShapeFiller::StartFill(Vector2 origin, float minX, float maxX, float minY, float maxY,
                                               std::span<const LineInformation> existingLines) {
    FillResult failed;
    if (!PrepareGrid(minX, maxX, minY, maxY)) return failed;
    CollisionMatrix& grid = *collisionMatrix_;
    // The strokes have to be in the grid before the pressed cell is tested and before any walk, as
    // both read the obstacles from it.
    grid.LoadBlockedLines(existingLines);

    const GridCell first = grid.RealPosVecToCollMatrix(origin);
    if (!grid.IsFree(first.first, first.second)) return failed;  // on a stroke or outside
    FindStartPoint(first);

    auto hull = CreateOuterHull(grid);
    if (!hull) return failed;
    // Needs the outer hull already marked as connected, which CreateOuterHull has done, because
    // the upward search stops at those marks.
    if (!ConnectInnerHulls(grid, *hull)) return failed;

    std::vector<Vector2> corners;
    corners.reserve(hull->size());
    for (const HullEntry& e : *hull) corners.push_back(grid.CollMatrixPosToRealVec(e.x, e.y));
    FillResult result;
    // Runs on world coordinates, so the tolerance does not depend on the cell size: the default
    // 0.04 is two cells at density 0.02.
    result.ReducedPoints = RamerDouglasPeucker(corners, config_.reduceToleranceWorldUnits);
    result.Success = true;
    return result;
}

// Slides left along the row until the next cell is not free, so the walk begins with an obstacle
// or the grid's edge at its left. With cells 4 to 9 free and 7 pressed, StartPoint becomes 4.
void ShapeFiller::FindStartPoint(GridCell from) {
    const CollisionMatrix& grid = *collisionMatrix_;
    while (grid.IsFree(from.first - 1, from.second)) --from.first;
    StartPoint = from;
}

std::optional<std::vector<HullEntry>> ShapeFiller::CreateOuterHull(CollisionMatrix& grid) {
    // A walk round an island from outside does not enclose the start; the search then
    // restarts further left. A start cell that was tried before would repeat the same
    // walk forever, so it fails the fill instead.
    std::set<GridCell> tried;
    std::vector<HullEntry> hull;
    // insert() reports false for a cell already in the set, which ends the search.
    while (tried.insert(StartPoint).second) {
        // With UpRight as the way back, the scan turns through Right and Down and meets the wall
        // on the left last, so the walk sets off downward along it.
        if (!ShapeFillHullWalker::CreateHullBasedOnObstacles(grid, StartPoint, hull, HullWalkerDirection::UpRight,
                                                             false)) {
            MarkAsConnected(grid, hull);
            return std::nullopt;
        }
        GridCell leftest;
        if (DetermineEnclosingHull(grid, hull, leftest)) {
            MarkAsConnected(grid, hull);
            return hull;
        }
        // The hull went round an island. From its leftmost cell the search slides on to the next
        // obstacle on the left, which may belong to the real border.
        FindStartPoint(leftest);
    }
    LogHelper::Warn("Fill: the outer hull search returned to a start cell it had tried");
    return std::nullopt;
}

// Tells a border walked from inside from an island walked from outside. At an extreme cell of an
// enclosing border the neighbour toward the middle is free; at an island that neighbour is the
// obstacle itself. One free neighbour on any of the four sides is enough.
bool ShapeFiller::DetermineEnclosingHull(const CollisionMatrix& grid, const std::vector<HullEntry>& hull,
                                         GridCell& leftest) {
    const auto [columns, rows] = grid.MatrixBounds();
    // The minima start beyond the grid so that the first entry replaces them. The maxima start at
    // 0, and cells at 0 are still collected by the equality test.
    int minX = columns, maxX = 0, minY = rows, maxY = 0;
    std::vector<GridCell> left, right, top, bottom;
    for (const HullEntry& e : hull) {
        const GridCell c = e.Cell();
        if (e.x < minX) {
            minX = e.x;
            left.clear();
        }
        // Keeps every cell that shares the extreme: x values 5, 3, 3, 4 leave the two cells at 3.
        if (e.x == minX) left.push_back(c);
        if (e.x > maxX) {
            maxX = e.x;
            right.clear();
        }
        if (e.x == maxX) right.push_back(c);
        if (e.y < minY) {
            minY = e.y;
            top.clear();
        }
        if (e.y == minY) top.push_back(c);
        if (e.y > maxY) {
            maxY = e.y;
            bottom.clear();
        }
        if (e.y == maxY) bottom.push_back(c);
    }
    // The first leftmost cell in walk order. An empty hull gives {0, 0} and falls through to
    // false.
    leftest = left.empty() ? GridCell{0, 0} : left.front();
    using O = CollisionMatrix::Obstacle;
    for (const auto& c : left)
        if (grid.CheckFree(c.first + 1, c.second) == O::Free) return true;
    for (const auto& c : right)
        if (grid.CheckFree(c.first - 1, c.second) == O::Free) return true;
    for (const auto& c : top)
        if (grid.CheckFree(c.first, c.second + 1) == O::Free) return true;
    for (const auto& c : bottom)
        if (grid.CheckFree(c.first, c.second - 1) == O::Free) return true;
    return false;
}

bool ShapeFiller::ConnectInnerHulls(CollisionMatrix& grid, std::vector<HullEntry>& outer) const {
    // At least 1, since the value is used as a divisor below.
    const int skips = std::max(1, config_.TraceUpSkips);
    const int columns = grid.MatrixBounds().first;
    int k = 0;
    std::vector<HullEntry> island;
    // The size is read anew each round because islands are inserted into outer during the loop.
    // Their entries are visited too, so an island lying above another island is found from it.
    for (std::size_t i = 0; i < outer.size(); ++i) {
        if (!IsConnectorCandidate(outer[i].direction)) continue;
        // k counts candidates and not hull entries: with TraceUpSkips 4, candidates 0, 4 and 8 are
        // searched.
        if (k == 0) {
            const int x = outer[i].x;
            for (int n = outer[i].y - 1; n >= 0; --n) {
                const bool hasLeft = x >= 1, hasRight = x <= columns - 2;
                // Looks at three columns at once, so the search does not slip past an obstacle
                // that only touches the neighbouring column.
                const auto is = [&](std::int8_t mark) {
                    return grid(x, n) == mark || (hasLeft && grid(x - 1, n) == mark) ||
                           (hasRight && grid(x + 1, n) == mark);
                };
                // Tested before the obstacle: a connected cell is the border itself or an island
                // already joined, and walking that again would add it twice.
                if (is(CollisionMatrix::kConnected)) break;
                if (!is(CollisionMatrix::kBlocked)) continue;
                if (x + 1 >= columns) break;
                // The walk has to start on a cell beside the obstacle. For x 10 and n 5, an
                // obstacle in the same column gives (10, 6), one only in a neighbouring column
                // gives (10, 5).
                const GridCell start = grid(x, n) == CollisionMatrix::kBlocked ? GridCell{x, n + 1} : GridCell{x, n};
                if (ShapeFillHullWalker::CreateHullBasedOnObstacles(grid, start, island, HullWalkerDirection::Down,
                                                                    true)) {
                    // Checked before the insertion, so outer never grows beyond the limit through
                    // an island. The whole fill fails then, not just this island.
                    if (outer.size() + island.size() > config_.maxHullEntries) {
                        LogHelper::Warn("Fill: the region's border is too long");
                        return false;
                    }
                    MarkAsConnected(grid, island);
                    // Placed right after the entry it was found from, so the polygon runs from the
                    // border to the island, round it and back to the next border cell; those two
                    // links form the slit.
                    outer.insert(outer.begin() + static_cast<std::ptrdiff_t>(i) + 1, island.begin(), island.end());
                }
                // The first obstacle ends the search in this column, even when its walk failed and
                // nothing was joined.
                break;
            }
        }
        k = (k + 1) % skips;
    }
    return true;
}

// Overwrites whatever mark the cells had, including the one set on the walk's start.
void ShapeFiller::MarkAsConnected(CollisionMatrix& grid, const std::vector<HullEntry>& hull) {
    for (const HullEntry& e : hull)
        if (!grid.OutOfBounds(e.x, e.y)) grid(e.x, e.y) = CollisionMatrix::kConnected;
}

}  // namespace scrivora
