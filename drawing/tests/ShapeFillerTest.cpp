// Fills of small fixture drawings, checked as polygons.
#include <gtest/gtest.h>

#include <cmath>

#include "drawing/ShapeFiller.h"

namespace scrivora {
namespace {

// The canvas box of the desktop surface.
constexpr float kMinX = -9.0f, kMaxX = 9.0f, kMinY = -5.15f, kMaxY = 5.15f;

// Builds a stroke record and leaves its element type at the default. The default brush of 10 gives
// a band with a half-width of 10 / 500 = 0.02.
LineInformation Polyline(std::vector<SerializableV2> points, std::uint8_t brush = 10) {
    LineInformation line;
    line.BrushSize = brush;
    line.Points = std::move(points);
    return line;
}

// Builds an axis-aligned square around (cx, cy), where half is half the side length. The first
// corner is repeated at the end because a polyline is not closed by itself: without it the left
// side would be missing and a fill would leak out.
LineInformation Square(float cx, float cy, float half, std::uint8_t brush = 10) {
    return Polyline({{cx - half, cy - half},
                     {cx + half, cy - half},
                     {cx + half, cy + half},
                     {cx - half, cy + half},
                     {cx - half, cy - half}},
                    brush);
}

// Even-odd test with a ray to the right: each edge that crosses the ray flips the answer. For a
// square of half size 2 and the point (0, 0), the left and right sides span y = 0 but only the
// right one lies at a larger x, so there is one flip and the point is inside.
bool Inside(const std::vector<Vector2>& polygon, Vector2 p) {
    bool inside = false;
    // j trails i and starts at the last point, so the closing edge is tested too. For an empty
    // polygon the subtraction wraps around, but the loop body never runs and the result is false.
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vector2 a = polygon[i], b = polygon[j];
        // The comparison of the two y tests skips horizontal edges, which keeps the divisor from
        // being zero, and counts a corner on the ray for just one of two edges passing through it.
        // A slit walked there and back flips the answer twice and so cancels out.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

// Runs one fill on the desktop box with a new filler. The grid is reached through a static
// function, so it is not tied to this short-lived object.
ShapeFiller::FillResult Fill(Vector2 origin, const std::vector<LineInformation>& lines, ShapeFillerConfig config = {}) {
    ShapeFiller filler(config);
    return filler.StartFill(origin, kMinX, kMaxX, kMinY, kMaxY, lines);
}

TEST(ShapeFillerTest, ClosedLoopFillsItsInside) {
    const auto result = Fill({0.0f, 0.0f}, {Square(0.0f, 0.0f, 2.0f)});
    ASSERT_TRUE(result.Success);
    ASSERT_GE(result.ReducedPoints.size(), 4u);
    EXPECT_TRUE(Inside(result.ReducedPoints, {0.0f, 0.0f}));
    // A point near a corner shows that the fill reaches into the corners and is not just a patch
    // around the press.
    EXPECT_TRUE(Inside(result.ReducedPoints, {1.8f, -1.8f}));
    EXPECT_FALSE(Inside(result.ReducedPoints, {2.5f, 0.0f}));
    for (const Vector2& p : result.ReducedPoints) {
        // Corners lie on the inner side of the stroke's band (half-width 10/500).
        EXPECT_LE(std::abs(p.x), 2.0f);
        EXPECT_LE(std::abs(p.y), 2.0f);
        // The band's inner edge lies at 2 - 0.02 = 1.98, so the bound of 1.9 leaves 0.08 for the
        // coarseness of the grid and the reduction.
        EXPECT_GE(std::max(std::abs(p.x), std::abs(p.y)), 1.9f);
    }
}

TEST(ShapeFillerTest, EmptyCanvasFillsTheWholeSurface) {
    const auto result = Fill({1.0f, 1.0f}, {});
    ASSERT_TRUE(result.Success);
    EXPECT_TRUE(Inside(result.ReducedPoints, {-8.9f, 5.0f}));
    EXPECT_TRUE(Inside(result.ReducedPoints, {8.9f, -5.0f}));
    // With no strokes the edge of the surface is the boundary. Its outline is a plain rectangle,
    // so the reduction has to bring it down to a handful of corners.
    EXPECT_LE(result.ReducedPoints.size(), 8u);
}

TEST(ShapeFillerTest, GapLeaksOutOfTheShape) {
    // A square with its right side missing between y -0.5 and 0.5.
    const std::vector<LineInformation> lines = {
        Polyline({{2.0f, 0.5f}, {2.0f, 2.0f}, {-2.0f, 2.0f}, {-2.0f, -2.0f}, {2.0f, -2.0f}, {2.0f, -0.5f}})};
    const auto result = Fill({0.0f, 0.0f}, lines);
    ASSERT_TRUE(result.Success);
    EXPECT_TRUE(Inside(result.ReducedPoints, {0.0f, 0.0f}));
    // This point lies well outside the square and can be reached only through the gap on the
    // right.
    EXPECT_TRUE(Inside(result.ReducedPoints, {6.0f, 4.0f}));
}

TEST(ShapeFillerTest, IslandStaysUncoveredThroughASlit) {
    // The result is a single polygon, which cannot hold a separate hole. The outline has to run to
    // the island, around it and back, so that the island's middle stays uncovered while the ring
    // on its left, top right and bottom is filled.
    const std::vector<LineInformation> lines = {Square(0.0f, 0.0f, 4.0f), Square(0.0f, 0.0f, 1.0f)};
    for (Vector2 press : {Vector2{-3.0f, 0.0f}, Vector2{2.5f, 0.0f}}) {  // the second starts right of the island
        const auto result = Fill(press, lines);
        ASSERT_TRUE(result.Success) << press.x;
        EXPECT_TRUE(Inside(result.ReducedPoints, {-3.0f, 0.0f})) << press.x;
        EXPECT_TRUE(Inside(result.ReducedPoints, {3.0f, 3.0f})) << press.x;
        EXPECT_TRUE(Inside(result.ReducedPoints, {0.0f, -3.0f})) << press.x;
        EXPECT_FALSE(Inside(result.ReducedPoints, {0.0f, 0.0f})) << press.x;
        EXPECT_FALSE(Inside(result.ReducedPoints, {0.5f, 0.5f})) << press.x;
        EXPECT_FALSE(Inside(result.ReducedPoints, {5.0f, 0.0f})) << press.x;
    }
    // Inside the island itself only the island is filled.
    const auto inner = Fill({0.0f, 0.0f}, lines);
    ASSERT_TRUE(inner.Success);
    EXPECT_TRUE(Inside(inner.ReducedPoints, {0.5f, 0.5f}));
    EXPECT_FALSE(Inside(inner.ReducedPoints, {3.0f, 0.0f}));
}

TEST(ShapeFillerTest, PressOnStrokeOutsideOrOnFullCanvasFails) {
    // The press lies on the square's right side, so its starting cell is already blocked.
    EXPECT_FALSE(Fill({2.0f, 0.0f}, {Square(0.0f, 0.0f, 2.0f)}).Success);
    EXPECT_FALSE(Fill({20.0f, 0.0f}, {}).Success);
    std::vector<LineInformation> covered;  // thin lines closer together than a cell
    // The box is 10.3 high, so steps of 0.01 give about 1030 lines and leave no free cell to start
    // from.
    for (float y = kMinY; y <= kMaxY; y += 0.01f) covered.push_back(Polyline({{kMinX, y}, {kMaxX, y}}, 0));
    EXPECT_FALSE(Fill({0.0f, 0.0f}, covered).Success);
}

TEST(ShapeFillerTest, DegenerateInputs) {
    const std::vector<LineInformation> lines = {
        Polyline({{1.0f, 1.0f}, {1.0f, 1.0f}}),                                      // zero length
        Polyline({{-1.0f, -1.0f}, {-1.0f, -1.0f}, {-1.0f, -1.0f}, {-0.5f, -1.0f}}),  // repeated points
        Polyline({{-6.0f, 3.0f}, {-4.0f, 3.0f}}, 255),                               // the largest brush
        Polyline({{5.0f, -3.0f}}),                                                   // one point
        Polyline({{NAN, 1.0f}, {2.0f, INFINITY}, {-INFINITY, -1e30f}}),              // not finite
    };
    const auto result = Fill({0.0f, 0.0f}, lines);
    ASSERT_TRUE(result.Success);
    // None of these lines encloses the origin, so the fill must still spread over the open surface
    // and reach this point.
    EXPECT_TRUE(Inside(result.ReducedPoints, {3.0f, 3.0f}));

    ShapeFillerConfig noSkips;
    noSkips.TraceUpSkips = 0;  // counts as 1
    EXPECT_TRUE(Fill({-3.0f, 0.0f}, {Square(0.0f, 0.0f, 4.0f), Square(0.0f, 0.0f, 1.0f)}, noSkips).Success);
}

TEST(ShapeFillerTest, GridIsReusedAndUnusableBoxFails) {
    ShapeFiller filler;
    ASSERT_TRUE(filler.StartFill({0, 0}, kMinX, kMaxX, kMinY, kMaxY, {}).Success);
    // The grid is shared by all fillers. A second fill with the same box and cell size must keep
    // the same object, hence the comparison of addresses.
    const CollisionMatrix* grid = ShapeFiller::Grid();
    ASSERT_TRUE(filler.StartFill({0, 0}, kMinX, kMaxX, kMinY, kMaxY, {}).Success);
    EXPECT_EQ(ShapeFiller::Grid(), grid);
    ShapeFillerConfig phone;
    phone.isMobile = true;
    ShapeFiller phoneFiller(phone);
    ASSERT_TRUE(phoneFiller.StartFill({0, 0}, kMinX, kMaxX, kMinY, kMaxY, {}).Success);
    // The phone configuration uses coarser cells. The size matches that of a 0.03 grid over this
    // box, and the shared grid now has it although another filler made the call.
    EXPECT_EQ(ShapeFiller::Grid()->MatrixBounds(), (GridCell{601, 345}));
    // A box far too large for a grid fails the fill instead of exhausting memory.
    EXPECT_FALSE(filler.StartFill({0, 0}, -1e7f, 1e7f, -1e7f, 1e7f, {}).Success);
    // A box without width leaves nothing to fill. It is reported through Success, like any other
    // failed fill.
    EXPECT_FALSE(filler.StartFill({0, 0}, 1.0f, 1.0f, 0.0f, 1.0f, {}).Success);
}

}  // namespace
}  // namespace scrivora
