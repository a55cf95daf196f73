// Vector shapes through the tessellator and the software rasteriser: what gets covered,
// and that a translucent shape never blends a pixel twice.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "platform/render/ShapeTessellator.h"
#include "platform/render/SoftwareRasterizer.h"

namespace scrivora::platform {
namespace {

constexpr Color kHalfRed{1, 0, 0, 0.5f};

// Draws `mesh` (in pixel units) on a transparent 64 x 64 image.
RgbaImage Draw(const Mesh& mesh) {
    SoftwareRasterizer raster(64, 64);
    raster.BeginFrame({0, 0, 0, 0});
    raster.DrawMesh(mesh, nullptr, FilterMode::Point);
    return raster.ReadPixels();
}

std::uint8_t AlphaAt(const RgbaImage& image, int x, int y) {
    return image.Pixel(std::uint32_t(x), std::uint32_t(y))[3];
}

std::size_t CoveredPixels(const RgbaImage& image) {
    std::size_t n = 0;
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) n += image.pixels[i] != 0;
    return n;
}

// Every covered pixel has exactly the shape's alpha: no triangle overlaps another.
void ExpectSingleCoverage(const RgbaImage& image) {
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
        const int a = image.pixels[i];
        ASSERT_TRUE(a == 0 || a == 128) << "pixel " << i / 4 << " alpha " << a;
    }
}

TEST(ShapeTessellator, PolygonFillFollowsTheNonZeroRule) {
    const ShapeTessellator tessellator;
    struct Case {
        const char* name;
        std::vector<Vector2> outline;
        std::vector<std::pair<int, int>> filled, empty;
    };
    const float pi = std::numbers::pi_v<float>;
    std::vector<Vector2> star;
    for (int i = 0; i < 5; ++i) {
        const float a = pi / 2 + float(i) * 4 * pi / 5;
        star.push_back({32 + 28 * std::cos(a), 32 - 28 * std::sin(a)});
    }
    const std::vector<Case> cases = {
        // The pentagram's centre has winding 2: filled under non-zero (even-odd would leave it empty).
        {"pentagram", star, {{32, 32}, {32, 8}}, {{2, 2}, {60, 60}}},
        // A bow tie crossing itself: both lobes filled, nothing outside.
        {"bow tie", {{4, 4}, {60, 60}, {60, 4}, {4, 60}}, {{58, 32}, {6, 32}}, {{32, 6}, {32, 58}}},
        // Outer square clockwise, inner square counter-clockwise through a zero-width bridge: a hole.
        {"square with hole",
         {{4, 4}, {60, 4}, {60, 60}, {4, 60}, {4, 4}, {20, 20}, {20, 44}, {44, 44}, {44, 20}, {20, 20}},
         {{10, 10}, {50, 50}},
         {{32, 32}}},
        // The same square wound twice: winding 2, drawn once.
        {"double loop", {{8, 8}, {56, 8}, {56, 56}, {8, 56}, {8, 8}, {56, 8}, {56, 56}, {8, 56}}, {{30, 30}}, {{4, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh mesh;
        tessellator.AppendPolygon(c.outline, kHalfRed, mesh);
        const RgbaImage image = Draw(mesh);
        ExpectSingleCoverage(image);
        for (auto [x, y] : c.filled) EXPECT_EQ(AlphaAt(image, x, y), 128) << x << "," << y;
        for (auto [x, y] : c.empty) EXPECT_EQ(AlphaAt(image, x, y), 0) << x << "," << y;
    }
}

TEST(ShapeTessellator, AxisAlignedSquareCoversExactlyItsPixels) {
    Mesh mesh;
    ShapeTessellator().AppendPolygon(std::vector<Vector2>{{10, 10}, {30, 10}, {30, 20}, {10, 20}}, kHalfRed, mesh);
    const RgbaImage image = Draw(mesh);
    EXPECT_EQ(CoveredPixels(image), 20u * 10u);
    ExpectSingleCoverage(image);
}

TEST(ShapeTessellator, PolylineWithRoundCapsCoversItsCapsule) {
    Mesh mesh;
    const std::vector<Vector2> points{{12, 32}, {52, 32}};
    const float width = 16;
    ShapeTessellator().AppendPolyline(points, {&width, 1}, LineJoin::Round, LineCap::Round, kHalfRed, mesh);
    const RgbaImage image = Draw(mesh);
    // A 40 x 16 body plus two half discs of radius 8 (the caps overlap the body once drawn,
    // so count coverage, not blending).
    const double expected = 40.0 * 16.0 + std::numbers::pi * 64.0;
    EXPECT_NEAR(double(CoveredPixels(image)), expected, expected * 0.03);
    EXPECT_NE(AlphaAt(image, 5, 32), 0);   // inside the left cap
    EXPECT_EQ(AlphaAt(image, 3, 32), 0);   // beyond it
    EXPECT_EQ(AlphaAt(image, 32, 22), 0);  // above the body
}

TEST(ShapeTessellator, PerPointThicknessTapersTheStroke) {
    Mesh mesh;
    const std::vector<Vector2> points{{8, 32}, {56, 32}};
    const std::vector<float> widths{2, 30};
    ShapeTessellator().AppendPolyline(points, widths, LineJoin::Round, LineCap::Flat, kHalfRed, mesh);
    const RgbaImage image = Draw(mesh);
    auto columnHeight = [&](int x) {
        int n = 0;
        for (int y = 0; y < 64; ++y) n += AlphaAt(image, x, y) != 0;
        return n;
    };
    EXPECT_LE(columnHeight(10), 5);
    EXPECT_NEAR(columnHeight(54), 29, 2);
    EXPECT_LT(columnHeight(20), columnHeight(40));
}

TEST(ShapeTessellator, SimpleJoinsBevelTheOuterCorner) {
    Mesh round, simple;
    const std::vector<Vector2> corner{{10, 50}, {32, 14}, {54, 50}};
    const float width = 10;
    const ShapeTessellator t;
    t.AppendPolyline(corner, {&width, 1}, LineJoin::Round, LineCap::Flat, kHalfRed, round);
    t.AppendPolyline(corner, {&width, 1}, LineJoin::Simple, LineCap::Flat, kHalfRed, simple);
    const RgbaImage r = Draw(round), s = Draw(simple);
    EXPECT_NE(AlphaAt(s, 32, 12), 0);  // the bevel fills the outer side of the bend
    EXPECT_NE(AlphaAt(r, 32, 10), 0);  // the round join reaches the full radius
    EXPECT_GE(CoveredPixels(r), CoveredPixels(s));
}

TEST(ShapeTessellator, OutsideValuesAreSkippedNotDrawn) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const ShapeTessellator t;
    Mesh mesh;
    const std::vector<Vector2> points{{nan, 1}, {10, 10}, {inf, 3}, {30, 10}};
    const std::vector<float> widths{4, 4, 4, nan};
    t.AppendPolyline(points, widths, LineJoin::Round, LineCap::Round, kHalfRed, mesh);  // the NaN width drops {30,10}
    for (const Vertex& v : mesh.vertices) ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
    EXPECT_FALSE(mesh.Empty());  // the one good point remains a dot

    // Far-out coordinates (a float's range) would overflow the fill's products.
    Mesh far;
    t.AppendPolygon(std::vector<Vector2>{{-3e38f, 0}, {3e38f, 1}, {0, 3e38f}, {1, 1}, {2, 5}, {5, 1}}, kHalfRed, far);
    for (const Vertex& v : far.vertices) ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
    EXPECT_FALSE(far.Empty());  // the three usable corners still fill

    Mesh nothing;
    t.AppendDisc({1, 1}, nan, kHalfRed, nothing);
    t.AppendDisc({1, 1}, -2, kHalfRed, nothing);
    t.AppendPolygon(std::vector<Vector2>{{0, 0}, {1, 1}}, kHalfRed, nothing);
    t.AppendPolyline(points, {}, LineJoin::Round, LineCap::Round, kHalfRed, nothing);
    EXPECT_TRUE(nothing.Empty());

    ShapeTessellationConfig small;
    small.maxPolygonPoints = 8;
    std::vector<Vector2> many(9);
    for (std::size_t i = 0; i < many.size(); ++i) many[i] = {std::cos(float(i)), std::sin(float(i))};
    ShapeTessellator(small).AppendPolygon(many, kHalfRed, nothing);
    EXPECT_TRUE(nothing.Empty());
}

TEST(ShapeTessellator, CircleSegmentsGrowWithRadiusWithinBounds) {
    const ShapeTessellator t;
    const auto& c = t.Config();
    EXPECT_EQ(t.CircleSegments(0.0001f), c.minCircleSegments);
    EXPECT_EQ(t.CircleSegments(1000.0f), c.maxCircleSegments);
    EXPECT_LT(t.CircleSegments(0.02f), t.CircleSegments(0.2f));
    // The chord error stays within the tolerance where the bound is not hit.
    const float r = 0.2f;
    const int n = t.CircleSegments(r);
    EXPECT_LE(r * (1 - std::cos(std::numbers::pi_v<float> / float(n))), c.maxChordErrorUnits * 1.001f);
}

}  // namespace
}  // namespace scrivora::platform
