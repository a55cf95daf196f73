// Grid, line walks, segment tests and the two polyline algorithms.
#include <gtest/gtest.h>

#include "drawing/BentleyOttmann.h"
#include "drawing/Bresenham.h"
#include "drawing/CollisionMatrix.h"
#include "drawing/DouglasPeucker.h"
#include "drawing/LineIntersection.h"
#include "drawing/LineMinMaxHelper.h"

namespace scrivora {
namespace {

using Cells = std::vector<std::pair<int, int>>;

TEST(BresenhamTest, Walks) {
    Cells cells;
    auto collect = [&](int x, int y) { cells.emplace_back(x, y); };
    // The no-diagonal walk passes through both ends and changes one coordinate per step, so it
    // yields dx + dy + 1 cells: 2 + 1 + 1 = 4 here. The callback appends, which is why the vector
    // is emptied between walks. Equal start and end points still give one cell.
    Bresenham::BresenhamNoDiag(0, 0, 2, 1, collect);
    EXPECT_EQ(cells, (Cells{{0, 0}, {1, 0}, {1, 1}, {2, 1}}));
    cells.clear();
    Bresenham::BresenhamNoDiag(3, 3, 3, 3, collect);
    EXPECT_EQ(cells, (Cells{{3, 3}}));
    cells.clear();
    Bresenham::BresenhamNoDiag(2, 5, -1, 1, collect);
    // dx is 3 and dy is 4, so seven steps plus the starting cell make eight.
    EXPECT_EQ(cells.size(), 8u);  // dx + dy steps, no diagonal move
    for (std::size_t i = 1; i < cells.size(); ++i)
        EXPECT_EQ(std::abs(cells[i].first - cells[i - 1].first) + std::abs(cells[i].second - cells[i - 1].second), 1);
    EXPECT_EQ(cells.back(), (std::pair{-1, 1}));

    // The diagonal walk writes into the vector itself and replaces what was there. The eight cells
    // of the walk before are still in it at this call, yet the result holds just the new ones. It
    // yields max(dx, dy) + 1 cells: 3 + 1 = 4.
    Bresenham::BresenHamDiag(0, 0, 3, 1, cells);
    EXPECT_EQ(cells, (Cells{{0, 0}, {1, 0}, {2, 1}, {3, 1}}));
    Bresenham::BresenHamDiag(0, 0, 2, 2, cells);
    EXPECT_EQ(cells, (Cells{{0, 0}, {1, 1}, {2, 2}}));
}

TEST(CollisionMatrixTest, GridSizesInFloat32AndMapping) {
    CollisionMatrix desktop(-9.0f, 9.0f, -5.15f, 5.15f, 0.02f);
    // Both edges of the box count, so each size is the span over the cell size plus one: 18 / 0.02
    // = 900 gives 901, and 10.3 / 0.02 = 515 gives 516. With a cell of 0.03 the height is 343.3
    // cells, which goes up to 344 and then to 345.
    EXPECT_EQ(desktop.MatrixBounds(), (GridCell{901, 516}));
    EXPECT_EQ(CollisionMatrix::Dimensions(-9.0f, 9.0f, -5.15f, 5.15f, 0.03f), (GridCell{601, 345}));
    // Rows run downwards: the top left corner of the box, with the largest y, is cell (0, 0).
    EXPECT_EQ(desktop.RealPosVecToCollMatrix({-9.0f, 5.15f}), (GridCell{0, 0}));
    // The opposite corner maps to the grid's size itself, one past the last index on both axes,
    // and so counts as out of bounds. The mapping does not clamp, so its result has to be checked
    // before it is used as an index.
    EXPECT_EQ(desktop.RealPosVecToCollMatrix({9.0f, -5.15f}), (GridCell{901, 516}));
    EXPECT_EQ(desktop.CheckFree(901, 516), CollisionMatrix::Obstacle::OutOfBounds);
    EXPECT_TRUE(desktop.WouldBeSameSize(-9.0f, 9.0f, -5.15f, 5.15f, 0.02f));
    EXPECT_FALSE(desktop.WouldBeSameSize(-9.0f, 9.0f, -5.15f, 5.15f, 0.03f));
    const Vector2 corner = desktop.CollMatrixPosToRealVec(0, 0);
    EXPECT_FLOAT_EQ(corner.x, -9.0f);
    EXPECT_FLOAT_EQ(corner.y, 5.15f);
    // Wild coordinates are defined and fall outside.
    EXPECT_TRUE(desktop.OutOfBounds(desktop.RealPosVecToCollMatrix({1e30f, -1e30f})));
}

TEST(CollisionMatrixTest, LoadBlockedLines) {
    CollisionMatrix grid(0.0f, 1.0f, 0.0f, 1.0f, 0.1f);  // 11 x 11
    LineInformation line;
    // The half-width is the brush size over 500, here 100 / 500 = 0.2, so the band around x = 0.5
    // has its sides at 0.3 and 0.7.
    line.BrushSize = 100;  // band half-width 0.2
    line.Points = {{0.5f, 0.1f}, {0.5f, 0.9f}};
    // This diagonal runs through (0.5, 0.5), the cell expected to be free below, so the test also
    // shows that a disc's points are not joined into a blocking line.
    LineInformation disc;
    disc.DrawElementType = DrawElementT::Disc;
    disc.Points = {{0.1f, 0.1f}, {0.9f, 0.9f}};
    // A line with a single point has no segment and blocks nothing: the cell at (0.1, 0.5) stays
    // free despite the wide brush.
    LineInformation dot = line;
    dot.Points = {{0.1f, 0.5f}};
    LineInformation far = line;  // reaches far outside: clipped, still terminates
    far.BrushSize = 0;
    far.Points = {{-1e9f, 0.95f}, {1e9f, 0.95f}};
    grid.LoadBlockedLines(std::vector{line, disc, dot, far});
    // The band's outline is blocked, its middle is not.
    EXPECT_EQ(grid.CheckFree(grid.RealPosVecToCollMatrix({0.3f, 0.5f})), CollisionMatrix::Obstacle::Obstacle);
    EXPECT_EQ(grid.CheckFree(grid.RealPosVecToCollMatrix({0.7f, 0.5f})), CollisionMatrix::Obstacle::Obstacle);
    EXPECT_EQ(grid.CheckFree(grid.RealPosVecToCollMatrix({0.5f, 0.5f})), CollisionMatrix::Obstacle::Free);
    EXPECT_EQ(grid.CheckFree(grid.RealPosVecToCollMatrix({0.1f, 0.5f})), CollisionMatrix::Obstacle::Free);
    EXPECT_EQ(grid.CheckFree(grid.RealPosVecToCollMatrix({0.0f, 0.95f})), CollisionMatrix::Obstacle::Obstacle);
    EXPECT_EQ(grid.CheckFree(grid.RealPosVecToCollMatrix({0.95f, 0.95f})), CollisionMatrix::Obstacle::Obstacle);

    // A closed shape blocks its closing side too.
    grid.Clear();
    LineInformation shape;
    shape.DrawElementType = DrawElementT::Shape;
    // The closing side runs from (0.8, 0.8) back to (0.2, 0.2). The cell at (0.5, 0.5) lies on it
    // and on neither of the two sides given by the points.
    shape.Points = {{0.2f, 0.2f}, {0.8f, 0.2f}, {0.8f, 0.8f}};
    grid.LoadBlockedLines(std::vector{shape});
    EXPECT_EQ(grid.CheckFree(grid.RealPosVecToCollMatrix({0.5f, 0.5f})), CollisionMatrix::Obstacle::Obstacle);
    EXPECT_NE(grid.MatrixString().find("-1"), std::string::npos);
}

TEST(LineIntersectionTest, SegmentsAndPolygons) {
    EXPECT_TRUE(LineIntersection::IsIntersecting({0, 0}, {1, 1}, {0, 1}, {1, 0}));
    // Touching at an end point must not count as crossing, or each pair of neighbouring sides
    // would make a polyline intersect itself.
    EXPECT_FALSE(LineIntersection::IsIntersecting({0, 0}, {1, 0}, {1, 0}, {1, 1}));  // shared end point
    EXPECT_FALSE(LineIntersection::IsIntersecting({0, 0}, {1, 0}, {0, 1}, {1, 1}));  // parallel
    EXPECT_TRUE(LineIntersection::IsParallel({1, 0}, {-2, 0}));
    EXPECT_TRUE(LineIntersection::IsOrthogonal({1, 0}, {0, 3}));
    // The point to test comes last, and the segment's end itself is not between the two.
    EXPECT_FALSE(LineIntersection::IsBetween({0, 0}, {2, 0}, {2, 0}));
    EXPECT_TRUE(LineIntersection::IsBetween({0, 0}, {2, 0}, {1, 0}));

    std::vector<Vector2> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    EXPECT_FALSE(LineIntersection::LineIntersectsItself(square));
    // The first side, (0, 0) to (1, 1), and the third, (1, 0) to (0, 1), cross at (0.5, 0.5).
    std::vector<Vector2> bowTie = {{0, 0}, {1, 1}, {1, 0}, {0, 1}};
    EXPECT_TRUE(LineIntersection::LineIntersectsItself(bowTie));
    // Two points form one segment, which has nothing to cross. The size check afterwards pins that
    // the call leaves its input as long as it was.
    std::vector<Vector2> two = {{0, 0}, {1, 1}};
    EXPECT_FALSE(LineIntersection::LineIntersectsItself(two));
    EXPECT_EQ(two.size(), 2u);
}

TEST(LineMinMaxHelperTest, Boxes) {
    LineInformation a, b;
    a.Points = {{-1, 2}, {3, -4}};
    b.Points = {{5, 0}};
    const auto box = LineMinMaxHelper::GetMinMax(std::vector{a, b});
    EXPECT_EQ(box.MinX, -1);
    EXPECT_EQ(box.MaxX, 5);
    EXPECT_EQ(box.MinY, -4);
    EXPECT_EQ(box.MaxY, 2);
    // The box is 5 - (-1) = 6 wide and 2 - (-4) = 6 high. The one-point line b takes part too, and
    // it alone sets MaxX.
    EXPECT_EQ(box.LongerSide(), 6);
    // Without lines the box stays inverted, with the largest float as minimum and its negative as
    // maximum. Code that subtracts the two has to rule out empty input first.
    const auto empty = LineMinMaxHelper::GetMinMax(std::span<const LineInformation>{});
    EXPECT_EQ(empty.MinX, 3.4028235e38f);
    EXPECT_EQ(empty.MaxY, -3.4028235e38f);
}

TEST(DouglasPeuckerTest, Reductions) {
    const std::vector<Vector2> bend = {{0, 0}, {1, 0.1f}, {2, 0}};
    // The middle point lies 0.1 from the chord between the ends, so a tolerance of 0.05 keeps it
    // and one of 0.2 drops it.
    EXPECT_EQ(DouglasPeucker::DouglasPeuckerReduction(bend, 0.05).size(), 3u);
    const auto reduced = DouglasPeucker::DouglasPeuckerReduction(bend, 0.2);
    ASSERT_EQ(reduced.size(), 2u);
    EXPECT_EQ(reduced[1].x, 2.0f);
    // Repeated end points are trimmed before reducing over 0..3; the last index is
    // still kept, the trimmed end (0, 1) only if the reduction finds it.
    const std::vector<Vector2> closed = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}, {0, 0}};
    const auto kept = DouglasPeucker::DouglasPeuckerReduction(closed, 0.1);
    // The points (1, 0) and (1, 1) both lie 1 from the chord (0, 0) to (0, 1). Whichever splits
    // first, the other is still about 0.7 from its new chord and is kept. With the first and last
    // index that makes four.
    ASSERT_EQ(kept.size(), 4u);
    EXPECT_EQ(kept[2].x, 1.0f);
    EXPECT_EQ(kept[2].y, 1.0f);
    // After the first split, the range (1, 2) holds no interior point; a rounding error in the
    // distance of its own first point must not split it again.
    const std::vector<Vector2> hook = {{0, 5}, {0.1f, 1.1f}, {2.1f, 1}};
    // The tolerance of 1e-8 is smaller than float rounding at these coordinates, so it cannot be
    // relied on to end the recursion.
    EXPECT_EQ(DouglasPeucker::DouglasPeuckerReduction(hook, 1e-8).size(), 3u);
    const std::vector<Vector2> same = {{1, 1}, {1, 1}, {1, 1}, {1, 1}};
    // When all points are equal, trimming finds no distinct end to stop at, and the line keeps all
    // four points.
    EXPECT_EQ(DouglasPeucker::DouglasPeuckerReduction(same, 0.1).size(), 4u);

    std::vector<Vector2> line;
    for (int i = 0; i <= 100; ++i) line.push_back({static_cast<float>(i), 0.0f});
    EXPECT_EQ(RamerDouglasPeucker(line, 0.04f).size(), 2u);
}

TEST(BentleyOttmannTest, FindsCrossingSegments) {
    std::vector<BOASegmentWithBacklink<int>> segments = {
        {{0, 0}, {4, 4}, 1}, {{0, 4}, {4, 0}, 2}, {{0, 10}, {4, 10}, 3}, {{5, 5}, {6, 7}, 4}};
    auto crossing = BentleyOttmann::CalculateBentleyOttmann(segments);
    ASSERT_EQ(crossing.size(), 2u);
    // The order of the two results is left open. Two different backlinks out of 1 to 4 add up to 3
    // only as 1 and 2, the crossing diagonals.
    EXPECT_EQ(crossing[0]->Backlink + crossing[1]->Backlink, 3);
    // The sweep also writes to its input: the crossing point (2, 2) is stored with the segment.
    ASSERT_EQ(segments[0].IntersectionPoints.size(), 1u);
    EXPECT_NEAR(segments[0].IntersectionPoints[0].x, 2.0f, 1e-5f);
    EXPECT_NEAR(segments[0].IntersectionPoints[0].y, 2.0f, 1e-5f);

    // A self-crossing polyline (a bow tie) against a simple one.
    const std::vector<Vector2> bowTie = {{0, 0}, {2, 2}, {2, 0}, {0, 2}};
    // The first and third segments cross at (1, 1). The middle one meets them at shared corners,
    // which do not count, and for the same reason the zigzag below reports nothing.
    EXPECT_EQ(BentleyOttmann::CalculateBentleyOttmann(bowTie).size(), 2u);
    const std::vector<Vector2> zigzag = {{0, 0}, {1, 1}, {2, 0}, {3, 1}};
    EXPECT_TRUE(BentleyOttmann::CalculateBentleyOttmann(zigzag).empty());
    // A vertical segment does not break the sweep.
    const std::vector<Vector2> withVertical = {{0, 0}, {0, 3}, {2, 1}, {-1, 1}};
    EXPECT_NO_FATAL_FAILURE(BentleyOttmann::CalculateBentleyOttmann(withVertical));
}

}  // namespace
}  // namespace scrivora
