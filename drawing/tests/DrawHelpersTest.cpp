// The element factory: aspect-corrected areas and their cache, trimming, brush scaling,
// sorting layers, the spawn of each record type and the fitting of world-coordinate
// strokes.
#include <gtest/gtest.h>

#include <limits>

#include "drawing/elements/DrawableShapes.h"
#include "drawing/tests/DrawingTestRig.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/Transform2D.h"

namespace scrivora {
namespace {

using platform::Vector2;
using testing::Record;

// Each test gets its own rig, so cache sizes and counters start fresh and the exact counts below
// hold. The helpers reference points into the rig, which is why the rig has to stay declared
// first.
struct DrawHelpersTest : ::testing::Test {
    testing::DrawingRig rig;
    DrawHelpers& helpers = rig.drawing.Helpers();

    // Builds on the shared Record helper and marks the result as normalised. The width factor is
    // the reciprocal of an 18-unit wide surface, so a container 36 wide doubles a brush and one 18
    // wide leaves it as it is.
    static LineInformation Normalised(DrawElementT type, std::vector<SerializableV2> points, float aspect,
                                      std::uint8_t brush = 10) {
        LineInformation line = Record(type, std::move(points), brush);
        line.IsNormalized = true;
        line.AspectRatio = aspect;
        line.ScaleFactorWidth = 1.0f / 18.0f;
        return line;
    }
};

TEST_F(DrawHelpersTest, WideDrawingInASquareUsesACentredBand) {
    auto& square = rig.Container({10, 10});
    // The square is 10 by 10, so a 16:9 area keeps the full width and needs a height of 10 * 9 /
    // 16 = 5.625. With the 0.1 tolerance the band may be anything from 5.525 up to that value.
    const ARArea area = helpers.GetARcorrectedArea(square, 16.0f / 9.0f);
    EXPECT_FLOAT_EQ(area.xMinMax.x, -5);
    EXPECT_FLOAT_EQ(area.xMinMax.y, 5);
    const float band = area.yMinMax.y - area.yMinMax.x;
    // The shrinking steps 0.1 at a time while far off and stops once past the ratio, so
    // the band is within one step of 9/16 of the width, never taller.
    EXPECT_NEAR(band, 10 * 9.0f / 16.0f, 0.1f);
    EXPECT_LE(band, 10 * 9.0f / 16.0f);
    // The two limits cancel out only if the band is centred on the container's origin, so
    // shrinking has to take the same amount from the top and the bottom.
    EXPECT_NEAR(area.yMinMax.x + area.yMinMax.y, 0, 1e-4f);
    EXPECT_EQ(rig.drawing.AspectCache().Size(), 1u);
    // The same corners and ratio must hit the stored entry: the result is identical and the size
    // stays at 1.
    const ARArea again = helpers.GetARcorrectedArea(square, 16.0f / 9.0f);
    EXPECT_EQ(again.yMinMax, area.yMinMax);
    EXPECT_EQ(rig.drawing.AspectCache().Size(), 1u);

    // A tall drawing in a wide container narrows the sides instead.
    auto& wide = rig.Container({20, 10});
    // 20 by 10 has a ratio of 2, above the wanted 1, so the width falls from 20 to about 10 while
    // the height keeps its -5 limit.
    const ARArea narrowed = helpers.GetARcorrectedArea(wide, 1.0f);
    EXPECT_NEAR(narrowed.xMinMax.y - narrowed.xMinMax.x, 10, 0.01f);
    EXPECT_FLOAT_EQ(narrowed.yMinMax.x, -5);
}

TEST_F(DrawHelpersTest, MatchingRatioReturnsTheCornersWithoutACacheEntry) {
    // Centred at (3, 1), the container spans 3 - 8 = -5 to 11 across and 1 - 4.5 = -3.5 to 5.5
    // upwards. These corners come back exactly, with no shrinking step applied.
    auto& container = rig.Container({16, 9}, {3, 1});
    const ARArea area = helpers.GetARcorrectedArea(container, 16.0f / 9.0f);
    EXPECT_EQ(area.xMinMax, (Vector2{-5, 11}));
    EXPECT_EQ(area.yMinMax, (Vector2{-3.5f, 5.5f}));
    // A ratio that already fits is answered without a lookup entry, so the cache holds only areas
    // that had to be worked out.
    EXPECT_EQ(rig.drawing.AspectCache().Size(), 0u);
}

TEST_F(DrawHelpersTest, EveryGeometryHasItsOwnCacheEntry) {
    // Corners that only swap coordinates would share a key built by adding hashes.
    const AspectAreaCache::Corners a{{{1, 2, 0}, {1, 4, 0}, {9, 4, 0}, {9, 2, 0}}};
    // The first area is 8 wide and 2 high, this one 7 wide and 3 high, though both are built from
    // the coordinates 1, 2, 4 and 9.
    const AspectAreaCache::Corners b{{{2, 1, 0}, {2, 4, 0}, {9, 4, 0}, {9, 1, 0}}};
    const ARArea first = helpers.GetARcorrectedArea(a, 1.0f);
    // At ratio 1 the first area narrows towards a width of 2 and the second towards 3. If the keys
    // collided, this call would hand back the first result and the comparison below would fail.
    const ARArea second = helpers.GetARcorrectedArea(b, 1.0f);
    EXPECT_NE(first.xMinMax, second.xMinMax);
    EXPECT_EQ(rig.drawing.AspectCache().Size(), 2u);
}

TEST_F(DrawHelpersTest, PeersCannotGrowTheCacheWithoutBound) {
    auto& square = rig.Container({10, 10});
    // Each pass asks with a ratio 0.001 higher, so the requests differ. Starting at 1.5 keeps them
    // away from the square's own ratio of 1, which would bypass the cache and leave nothing to
    // count.
    for (std::size_t i = 0; i < AspectAreaCache::kMaxEntries + 10; ++i)
        helpers.GetARcorrectedArea(square, 1.5f + static_cast<float>(i) * 0.001f);
    // The check is an upper bound, not an exact size, so it leaves open how the cache makes room
    // once it is full.
    EXPECT_LE(rig.drawing.AspectCache().Size(), AspectAreaCache::kMaxEntries);
    // A ratio that is not a number ends after the bounded number of steps.
    const ARArea odd = helpers.GetARcorrectedArea(square, std::numeric_limits<float>::quiet_NaN());
    // NaN fails every ordered comparison, so the shrinking can never see itself pass the ratio.
    // The full width of the square still comes back.
    EXPECT_FLOAT_EQ(odd.xMinMax.x, -5);
}

// The values at the limits matter: 0.05 already takes the finer step of 0.005, 0.005 still keeps
// it, and 0.0005 and 0.0001 move on to the next finer one. A difference of 0 still gives a step
// above zero.
TEST_F(DrawHelpersTest, StepSizes) {
    const struct {
        float difference, step;
    } cases[] = {{0.06f, 0.1f},      {0.05f, 0.005f},     {0.005f, 0.005f},     {0.004f, 0.0002f},
                 {0.0006f, 0.0002f}, {0.0005f, 0.00002f}, {0.0001f, 0.000001f}, {0, 0.000001f}};
    // The steps are compared exactly, because the function is expected to return these very
    // constants and not a value computed from the difference.
    for (const auto& c : cases) EXPECT_EQ(AspectAreaCache::GetStepSizeForDiff(c.difference), c.step) << c.difference;
}

// The first two records each lose one point. Three points left are enough for a trimmed line to
// stay, two are not, while a line that had two points from the start is kept.
TEST_F(DrawHelpersTest, TrimmingDropsOnlyTheLinesItShortened) {
    std::vector<LineInformation> lines{
        Normalised(DrawElementT::Line, {{0.5f, 0.5f}, {1.05f, 5}, {1.2f, 0.5f}, {0.9f, 0.4f}}, 4.0f / 3.0f),
        Normalised(DrawElementT::Line, {{0.2f, 0.2f}, {1.3f, 0.2f}, {0.3f, 0.3f}}, 4.0f / 3.0f),  // left with 2
        Normalised(DrawElementT::Disc, {{0.4f, 0.4f}}, 4.0f / 3.0f),
        Normalised(DrawElementT::Line, {{0.1f, 0.1f}, {0.2f, 0.9f}}, 4.0f / 3.0f),
    };
    auto& container = rig.Container({12, 9});
    // The call edits the caller's vector: trimmed points and dropped records disappear from it.
    // That is why the checks read lines afterwards as well as the spawned elements.
    const auto elements = helpers.SpawnDrawElements(nullptr, lines, container, 0, false, false, true);
    // The second record loses its point at 1.3, is left with two and is removed, so the disc moves
    // up to index 1 and the short line to index 2.
    ASSERT_EQ(lines.size(), 3u);
    // For a 4:3 drawing x = 1.05 lies within the margin and 1.2 beyond it. The y of 5 on the kept
    // point shows that the height is not part of this test.
    EXPECT_EQ(lines[0].Points, (std::vector<SerializableV2>{{0.5f, 0.5f}, {1.05f, 5}, {0.9f, 0.4f}}));
    EXPECT_EQ(lines[1].DrawElementType, DrawElementT::Disc) << "a dot inside the bounds stays";
    EXPECT_EQ(lines[2].Points.size(), 2u) << "a two-point line inside the bounds stays";
    EXPECT_EQ(elements.size(), 3u);

    // A wide drawing is trimmed without a margin.
    std::vector<LineInformation> wide{
        Normalised(DrawElementT::Line, {{0, 0}, {0.5f, 0}, {1, 0}, {1.05f, 0}}, 16.0f / 9.0f)};
    helpers.SpawnDrawElements(nullptr, wide, container, 0, false, false, true);
    // Here the limit is 1 itself: the point at x = 1 stays and the one at 1.05 goes, leaving three
    // of four.
    EXPECT_EQ(wide[0].Points.size(), 3u);
}

TEST_F(DrawHelpersTest, BrushSizes) {
    auto& container = rig.Container({36, 20.6f});
    LineInformation world = Record(DrawElementT::Line, {{0, 0}, {1, 1}}, 0);
    EXPECT_EQ(helpers.GetBrushsizeToUse(world, container), 0) << "world-coordinate records keep theirs";
    // The container is 36 wide and the width factor 1/18, so each brush is doubled. 0 is raised to
    // the minimum of 1, and 200 would give 400, which is capped at 255 so that it still fits the
    // byte.
    const struct { std::uint8_t brush, expected; } cases[] = {{0, 1}, {10, 20}, {100, 200}, {200, 255}, {255, 255}};
    for (const auto& c : cases) {
        const LineInformation line = Normalised(DrawElementT::Line, {{0, 0}, {1, 1}}, 18.0f / 10.3f, c.brush);
        EXPECT_EQ(helpers.GetBrushsizeToUse(line, container), c.expected) << int(c.brush);
    }
    // Rounded half to even: 2.5 -> 2, 3.5 -> 4.
    LineInformation half = Normalised(DrawElementT::Line, {{0, 0}}, 1, 5);
    half.ScaleFactorWidth = 0.5f;
    // 5 * 0.5 is exactly 2.5 in binary, so this is a true tie. Rounding half up would give 3 here
    // but also 4 for the 7 below, so this check is the one that tells the two rules apart.
    EXPECT_EQ(DrawHelpers::GetBrushsizeToUse(half, 1.0f), 2);
    half.BrushSize = 7;
    EXPECT_EQ(DrawHelpers::GetBrushsizeToUse(half, 1.0f), 4);
}

TEST_F(DrawHelpersTest, SortingLayers) {
    // Layer indexes count from zero while the names count from one, so index 2 becomes SHAPES_3.
    // The fill suffix comes before the super suffix.
    EXPECT_EQ(DrawingSortingLayers::Name(0, false, false), "SHAPES_1");
    EXPECT_EQ(DrawingSortingLayers::Name(2, true, true), "SHAPES_3_FILL_SUPER");
    // Since 0 is the answer for an unknown layer, a known one must never map to it, or callers
    // could not tell them apart.
    EXPECT_NE(DrawHelpers::GetSortingLayer(0, false, false), 0);
    EXPECT_EQ(DrawHelpers::GetSortingLayer(40, false, false), 0) << "an unknown layer gives 0";
    // Fills of a layer lie below its strokes, super layers above every normal one.
    auto value = [](int layer, bool fill, bool super) {
        // The order is compared through the layer value and not the id, which serves only as the
        // key for the lookup.
        return platform::SortingLayers::GetLayerValueFromID(DrawHelpers::GetSortingLayer(layer, fill, super));
    };
    EXPECT_LT(value(0, true, false), value(0, false, false));
    EXPECT_LT(value(0, false, false), value(1, true, false));
    // This sets the top normal stroke layer against the lowest super fill, the two that would be
    // the first to overlap.
    EXPECT_LT(value(DrawingSortingLayers::kHighestLayer, false, false), value(0, true, true));

    auto& container = rig.Container({18, 10.3f});
    LineInformation unset = Record(DrawElementT::Line, {{0, 0}, {1, 1}});
    // A layer of -1 marks a record without one. It is drawn on the first layer, yet the element
    // goes on reporting -1, so that writing it out again does not turn an unset layer into a
    // chosen one.
    unset.Layer = -1;
    DrawableElement* element = nullptr;
    // The element pointer is an output, and the 100 is not the final order: the renderer ends at
    // 112.
    ASSERT_TRUE(helpers.SpawnDrawElement(element, nullptr, unset, container, 100, false));
    EXPECT_EQ(element->GetGenericRenderer()->sortingLayerID, platform::SortingLayers::NameToID("SHAPES_1"));
    EXPECT_EQ(element->GetGenericRenderer()->sortingOrder, 112);
    EXPECT_EQ(element->Layer, -1);
}

TEST_F(DrawHelpersTest, EachRecordTypeSpawnsItsElement) {
    auto& container = rig.Container({18, 10.3f});
    // The second column is the smallest number of points a type accepts. Pixel art has no element
    // type of its own and is shown as a line.
    const struct {
        DrawElementT type;
        std::size_t minimumPoints;
        DrawElementT elementType;
    } cases[] = {{DrawElementT::Line, 2, DrawElementT::Line},
                 {DrawElementT::PixelArt, 2, DrawElementT::Line},
                 {DrawElementT::Disc, 1, DrawElementT::Disc},
                 {DrawElementT::Shape, 3, DrawElementT::Shape},
                 {DrawElementT::Fill, 3, DrawElementT::Fill}};
    const std::vector<SerializableV2> points{{0.1f, 0.1f}, {0.9f, 0.2f}, {0.5f, 0.8f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        DrawableElement* element = nullptr;
        // One point below the minimum, which for the disc means an empty list.
        LineInformation few =
            Normalised(c.type, {points.begin(), points.begin() + long(c.minimumPoints) - 1}, 18 / 10.3f);
        EXPECT_FALSE(helpers.SpawnDrawElement(element, nullptr, few, container, 0, false));
        // A refused spawn leaves the output null, so a caller may test either the result or the
        // pointer.
        EXPECT_EQ(element, nullptr);
        LineInformation enough =
            Normalised(c.type, {points.begin(), points.begin() + long(c.minimumPoints)}, 18 / 10.3f);
        ASSERT_TRUE(helpers.SpawnDrawElement(element, nullptr, enough, container, 0, false));
        EXPECT_EQ(element->MyDrawType, c.elementType);
        EXPECT_EQ(element->Object().Parent(), &container);
        EXPECT_EQ(element->GetNumberOfPoints(), c.type == DrawElementT::Disc ? 1 : int(c.minimumPoints));
    }
}

TEST_F(DrawHelpersTest, SpawnedRecordComesBackFromItsElement) {
    // The canvas covers the same 18 by 10.3 units around the origin as the container. Only then
    // does normalising undo the spawn: x = 0.25 is placed at -9 + 0.25 * 18 = -4.5 and read back
    // as (-4.5 + 9) / 18 = 0.25.
    testing::TestCanvas board(rig.runtime, -9, 9, -5.15f, 5.15f);
    auto& container = rig.Container({18, 10.3f});
    std::vector<LineInformation> lines{Normalised(DrawElementT::Line, {{0.25f, 0.5f}, {0.75f, 0.5f}}, 18 / 10.3f, 10),
                                       Normalised(DrawElementT::Disc, {{0.5f, 0.25f}}, 18 / 10.3f, 20)};
    for (auto& line : lines) line.ScaleFactorWidth = 1.0f / 18.0f;
    const auto elements = helpers.SpawnDrawElements(&board, lines, container, 0, false, false, true);
    ASSERT_EQ(elements.size(), 2u);
    // The canvas passed to the spawn also becomes the source of the helpers' draw surface.
    EXPECT_EQ(helpers.DrawSurface(), board.Surface());
    for (std::size_t i = 0; i < 2; ++i) {
        // The first argument asks for the object's own transform to be applied to the points, the
        // second for normalised coordinates.
        const auto back = elements[i]->ToLineInformation(false, true);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->DrawElementType, lines[i].DrawElementType);
        // The container width of 18 times the factor 1/18 is 1, so the brush passes through both
        // ways without rounding.
        EXPECT_EQ(back->BrushSize, lines[i].BrushSize);
        EXPECT_EQ(back->Color, lines[i].Color);
        EXPECT_EQ(back->Owner, lines[i].Owner);
        EXPECT_EQ(back->Ident, lines[i].Ident);
        ASSERT_EQ(back->Points.size(), lines[i].Points.size());
        for (std::size_t p = 0; p < back->Points.size(); ++p) {
            EXPECT_NEAR(back->Points[p].x, lines[i].Points[p].x, 1e-4);
            EXPECT_NEAR(back->Points[p].y, lines[i].Points[p].y, 1e-4);
        }
    }
}

TEST_F(DrawHelpersTest, WorldStrokesAreRescaledOnlyWhenTheyTouchTheEdge) {
    // A 19.2 x 10.8 container against the 1920 x 1080 reference: 1 / 105 of the stroke size.
    auto& container = rig.Container({19.2f, 10.8f});
    std::vector<LineInformation> inside{Record(DrawElementT::Line, {{-5, -3}, {5, 3}})};
    const auto fitting = helpers.SpawnDrawElements(nullptr, inside, container, 0, false, false, true);
    ASSERT_EQ(fitting.size(), 1u);
    // The plain scale is read from a real element and reused below, so the shrunk case is measured
    // against it.
    const float base = platform::Transform2D::Of(fitting[0]->Object()).localScale.x;
    EXPECT_NEAR(base, 1.0f / 105.0f, 1e-6);

    // The line spans 2400 units, but at 1/105 the container holds only 19.2 * 105 = 2016, so it
    // would stick out. The disc would fit by itself.
    std::vector<LineInformation> touching{Record(DrawElementT::Line, {{-1200, 0}, {1200, 0}}),
                                          Record(DrawElementT::Disc, {{300, 100}})};
    const auto shrunk = helpers.SpawnDrawElements(nullptr, touching, container, 0, false, false, true);
    ASSERT_EQ(shrunk.size(), 2u);
    // 2400 / 2016 is about 1.19, and the extra tenth leaves room at the edges, giving about 1.31.
    // The scale drops from 1/105 to 1/137.5, which puts the end of the line at 1200 / 137.5, about
    // 8.73, inside the half width of 9.6.
    const float f = 2400.0f / (19.2f * 105.0f) * 1.1f;
    EXPECT_NEAR(platform::Transform2D::Of(shrunk[0]->Object()).localScale.x, base / f, 1e-6);
    // The disc shrinks by the line's factor so that the drawing keeps its proportions: 300 / 137.5
    // is about 2.18. Its place is held by the object's position and not by a point list.
    EXPECT_NEAR(platform::Transform2D::Of(shrunk[1]->Object()).localPosition.x, base * 300 / f, 1e-4);
}

TEST_F(DrawHelpersTest, HostileRecordsSpawnWithoutHarm) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    std::vector<LineInformation> lines;
    // These ratios cover a zero divisor, a negative value, the two kinds of non-finite number and
    // a ratio far out of reach of small shrinking steps.
    for (float aspect : {0.0f, -1.0f, nan, inf, 1e30f}) {
        lines.push_back(
            Normalised(DrawElementT::Line, {{0.1f, 0.1f}, {nan, 0.5f}, {0.5f, inf}, {0.9f, 0.9f}}, aspect, 255));
        lines.push_back(Normalised(DrawElementT::Shape, {{0, 0}, {inf, 0}, {0, nan}}, aspect));
        lines.push_back(Normalised(DrawElementT::Disc, {{nan, nan}}, aspect));
    }
    // The second container has no size at all, so its own ratio is 0 / 0.
    for (auto* container : {&rig.Container({10, 10}), &rig.Container({0, 0})}) {
        // Spawning may edit the vector it is given, so each container works on a copy and both see
        // the same records.
        auto copy = lines;
        // No result is compared here. The test passes if spawning, building the mesh and writing
        // the record back all finish with such values.
        for (DrawableElement* element : helpers.SpawnDrawElements(nullptr, copy, *container, 0, false, false, false)) {
            (void)element->GetGenericRenderer()->LocalMesh();
            (void)element->ToLineInformation(true, true);
        }
        // A world stroke takes the other path, where the bounds of the points decide the scale;
        // here those bounds come from NaN and infinities.
        std::vector<LineInformation> world{Record(DrawElementT::Line, {{nan, 0}, {inf, -inf}})};
        helpers.SpawnDrawElements(nullptr, world, *container, 0, false, false, false);
    }
}

}  // namespace
}  // namespace scrivora
