// The fill tool's obstacle grid: strokes rasterised as blocked bands, oversized grids refused and
// wild coordinates saturated.
#include "drawing/CollisionMatrix.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "drawing/Bresenham.h"

namespace scrivora {
namespace {

// Brush sizes are 1/100 world unit; a stroke blocks a band of 0.2 x its thickness.
constexpr float kBrushUnitsPerWorldUnit = 100.0f;
// Applied to each side of the centre line, so the band's two edges lie 0.4 x the thickness apart.
constexpr float kBandHalfWidthPerThickness = 0.2f;
// Bigger grids than this are refused: 64 Mi cells is far beyond any canvas.
constexpr double kMaxCells = 64.0 * 1024 * 1024;

// floor() as an int, saturated so that wild coordinates stay defined.
int FloorToInt(float value) {
    if (std::isnan(value)) return std::numeric_limits<int>::min();
    const float f = std::floor(value);
    if (f <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    // The largest int becomes 2147483648 as a float, so >= also stops the first value that no
    // longer fits; casting it would be undefined.
    if (f >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(f);
}

}  // namespace

GridCell CollisionMatrix::Dimensions(float minX, float maxX, float minY, float maxY, float density) {
    // float32 on purpose: 18 / 0.02 must give 901 columns (double gives 902).
    const float columns = std::ceil((maxX - minX) / density) + 1.0f;
    const float rows = std::ceil((maxY - minY) / density) + 1.0f;
    // The negated test also refuses NaN, and the product is taken in double so that it cannot
    // overflow an int. {0, 0} stands for a refused grid.
    if (!(columns >= 1.0f && rows >= 1.0f) || static_cast<double>(columns) * rows > kMaxCells) return {0, 0};
    return {static_cast<int>(columns), static_cast<int>(rows)};
}

CollisionMatrix::CollisionMatrix(float minX, float maxX, float minY, float maxY, float density)
    : MinX(minX), MaxX(maxX), MinY(minY), MaxY(maxY), SourceWidth(maxX - minX), SourceHeight(maxY - minY) {
    const GridCell size = Dimensions(minX, maxX, minY, maxY, density);
    // A box of zero width still gets one column from Dimensions, so the extents are tested
    // separately; the coordinate conversion divides by them.
    if (size.first <= 0 || !(SourceWidth > 0.0f) || !(SourceHeight > 0.0f))
        throw std::length_error("no grid for this box and density");
    columns_ = size.first;
    rows_ = size.second;
    cells_.assign(static_cast<std::size_t>(columns_) * rows_, kFree);
}

bool CollisionMatrix::WouldBeSameSize(float minX, float maxX, float minY, float maxY, float density) const {
    // Compares the grid's dimensions and not the box's position, so a box of equal extents
    // elsewhere can match too.
    return Dimensions(minX, maxX, minY, maxY, density) == MatrixBounds();
}

// Row numbers grow downwards while world y grows upwards. With MinY 0, height 10 and 11 rows, y =
// 5 falls into step 5 from below and so into row 6.
GridCell CollisionMatrix::RealPosVecToCollMatrix(Vector2 pos) const {
    const int x = FloorToInt((pos.x - MinX) / SourceWidth * static_cast<float>(columns_));
    const int yCells = FloorToInt((pos.y - MinY) / SourceHeight * static_cast<float>(rows_));
    // FloorToInt may return the smallest int, and subtracting that from rows_ would overflow in 32
    // bits.
    const std::int64_t y = static_cast<std::int64_t>(rows_) - yCells;
    return {x, static_cast<int>(
                   std::clamp<std::int64_t>(y, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))};
}

// Yields the lower left corner of the cell, not its centre: row 6 of 11 over a height of 10 gives
// about 4.55 above MinY.
Vector2 CollisionMatrix::CollMatrixPosToRealVec(int x, int y) const {
    return {MinX + SourceWidth * static_cast<float>(x) / static_cast<float>(columns_),
            MinY + SourceHeight * static_cast<float>(rows_ - y) / static_cast<float>(rows_)};
}

CollisionMatrix::Obstacle CollisionMatrix::CheckFree(int x, int y) const {
    // The bounds are tested before the cell is read, as the index would otherwise lie outside the
    // grid.
    if (OutOfBounds(x, y)) return Obstacle::OutOfBounds;
    const std::int8_t cell = (*this)(x, y);
    if (cell == kBlocked) return Obstacle::Obstacle;
    return cell == kFree ? Obstacle::Free : Obstacle::Self;
}

// Ignoring cells outside lets a stroke run over the edge and still block its inner part.
void CollisionMatrix::PlotToMatrix(int x, int y) {
    if (!OutOfBounds(x, y)) (*this)(x, y) = kBlocked;
}

void CollisionMatrix::WalkCells(GridCell from, GridCell to) {
    // A segment reaching far outside the grid is clipped to a margin of one cell first,
    // so that wild coordinates cannot make the walk long; cells outside are ignored
    // anyway. Segments inside the grid walk exactly from end to end.
    const double limit = 4.0 * (static_cast<double>(columns_) + rows_);
    double x0 = from.first, y0 = from.second, x1 = to.first, y1 = to.second;
    if (std::abs(x1 - x0) + std::abs(y1 - y0) > limit) {
        const double lo[2] = {-1.0, -1.0};
        const double hi[2] = {static_cast<double>(columns_), static_cast<double>(rows_)};
        const double p0[2] = {x0, y0};
        const double d[2] = {x1 - x0, y1 - y0};
        double t0 = 0.0, t1 = 1.0;
        // Narrows t0..t1, the part of the segment within the bounds, one axis at a time. On a 100
        // x 50 grid a walk from (-1000,10) to (1000,10) keeps t from 0.4995 to 0.55 and becomes
        // (-1,10) to (100,10).
        for (int axis = 0; axis < 2; ++axis) {
            // A segment that does not move along this axis cannot be divided by d; it is either
            // outside for its whole length or not limited by this axis.
            if (d[axis] == 0.0) {
                if (p0[axis] < lo[axis] || p0[axis] > hi[axis]) return;
                continue;
            }
            double ta = (lo[axis] - p0[axis]) / d[axis];
            double tb = (hi[axis] - p0[axis]) / d[axis];
            if (ta > tb) std::swap(ta, tb);
            t0 = std::max(t0, ta);
            t1 = std::min(t1, tb);
        }
        if (t0 > t1) return;  // misses the grid
        from = {static_cast<int>(std::lround(x0 + t0 * d[0])), static_cast<int>(std::lround(y0 + t0 * d[1]))};
        to = {static_cast<int>(std::lround(x0 + t1 * d[0])), static_cast<int>(std::lround(y0 + t1 * d[1]))};
    }
    Bresenham::BresenhamNoDiag(from.first, from.second, to.first, to.second,
                               [this](int x, int y) { PlotToMatrix(x, y); });
}

void CollisionMatrix::BlockLine(Vector2 a, Vector2 b) {
    WalkCells(RealPosVecToCollMatrix(a), RealPosVecToCollMatrix(b));
}

void CollisionMatrix::BlockLine(Vector2 a, Vector2 b, float width) {
    // Within a single cell a band has no use, so that one cell is blocked.
    if (RealPosVecToCollMatrix(a) == RealPosVecToCollMatrix(b)) {
        BlockLine(a, b);
        return;
    }
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Catches a length that is zero, NaN or has overflowed, where the normal below would be
    // useless; the plain line is blocked instead.
    if (!(length > 0.0f) || !std::isfinite(length)) {
        BlockLine(a, b);
        return;
    }
    // The unit normal times width, so width is half the band's breadth: from (0,0) to (3,4) with
    // 0.5 it is (-0.4, 0.3).
    const Vector2 n{-dy / length * width, dx / length * width};
    const Vector2 a1{a.x + n.x, a.y + n.y}, b1{b.x + n.x, b.y + n.y};
    const Vector2 b2{b.x - n.x, b.y - n.y}, a2{a.x - n.x, a.y - n.y};
    // The outline of the band, not its inside.
    BlockLine(a1, b1);
    // The short sides join the long ones at both ends, so that the outline is closed.
    BlockLine(b1, b2);
    BlockLine(a2, b2);
    BlockLine(a1, a2);
}

void CollisionMatrix::LoadBlockedLines(std::span<const LineInformation> records) {
    for (const auto& record : records) {
        const auto& p = record.Points;
        if (record.DrawElementType == DrawElementT::Disc || p.size() < 2) continue;
        // Other elements block their bare outline without a band, with an extra segment from the
        // last point to the first.
        if (record.DrawElementType != DrawElementT::Line) {
            BlockLine(p.back().ToVector2(), p.front().ToVector2());  // closed outline
            for (std::size_t i = 1; i < p.size(); ++i) BlockLine(p[i - 1].ToVector2(), p[i].ToVector2());
            continue;
        }
        // A BrushSize of 50 is 0.5 world units thick and gives 0.1 to each side.
        const float halfWidth =
            kBandHalfWidthPerThickness * (static_cast<float>(record.BrushSize) / kBrushUnitsPerWorldUnit);
        for (std::size_t i = 1; i < p.size(); ++i) BlockLine(p[i - 1].ToVector2(), p[i].ToVector2(), halfWidth);
    }
}

// Keeps the grid's size and box, so that the matrix can be loaded again without allocating.
void CollisionMatrix::Clear() { std::fill(cells_.begin(), cells_.end(), kFree); }

std::string CollisionMatrix::MatrixString() const {
    std::ostringstream out;
    for (int y = 0; y < rows_; ++y) {
        for (int x = 0; x < columns_; ++x) {
            if (x) out << ' ';
            // An eight-bit cell streamed directly would print as a character; the cast makes it a
            // number.
            out << static_cast<int>((*this)(x, y));
        }
        out << '\n';
    }
    return out.str();
}

}  // namespace scrivora
