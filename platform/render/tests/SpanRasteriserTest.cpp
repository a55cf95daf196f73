// The span rasteriser against the per-pixel one on the meshes a drawing is made of: strokes
// tessellated with round and simple joins, opaque and blended, drawn as many meshes in one
// call and split into row bands across the workers; and triangles far larger than the
// frame, whose edges bound spans from far outside it; short spans at the frame's and the
// clip's edges.
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "platform/render/ShapeTessellator.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/render/tests/RenderTestSupport.h"

namespace scrivora::platform {
namespace {

std::vector<Mesh> RandomStrokes(std::mt19937& random, int count, int width, int height) {
    std::uniform_real_distribution<float> x(-30.0f, float(width) + 30.0f), y(-30.0f, float(height) + 30.0f);
    std::uniform_real_distribution<float> step(-9.0f, 9.0f), thickness(0.3f, 24.0f), tone(0, 1);
    const ShapeTessellator tessellator;
    std::vector<Mesh> meshes(static_cast<std::size_t>(count));
    for (int s = 0; s < count; ++s) {
        std::vector<Vector2> points;
        std::vector<float> widths;
        Vector2 p{x(random), y(random)};
        for (int k = 0; k < 24; ++k) {
            points.push_back(p = p + Vector2{step(random) + 2, step(random)});
            widths.push_back(thickness(random));
        }
        const Color color{tone(random), tone(random), tone(random), s % 4 == 3 ? tone(random) : 1.0f};
        tessellator.AppendPolyline(points, widths, s % 2 ? LineJoin::Round : LineJoin::Simple,
                                   s % 3 ? LineCap::Round : LineCap::Flat, color, meshes[std::size_t(s)]);
    }
    return meshes;
}

TEST(SpanRasteriser, StrokesGiveTheReferencePixelsInOneBandOrMany) {
    std::mt19937 random(92);
    const std::vector<Mesh> strokes = RandomStrokes(random, 160, 300, 200);
    std::vector<const Mesh*> meshes;
    for (const Mesh& m : strokes) meshes.push_back(&m);
    for (const std::size_t threshold : {std::size_t(1) << 30, std::size_t(1)}) {
        for (const bool clipped : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "band threshold " << threshold << (clipped ? ", clipped" : ""));
            SoftwareRasterizer spans(300, 200);
            spans.SetBandThreshold(threshold);
            spans.BeginFrame({1, 1, 1, 1});
            SoftwareRasterizer expected(300, 200);
            expected.UseReferenceRasterizer(true);
            expected.BeginFrame({1, 1, 1, 1});
            if (clipped) {
                spans.SetClip(PixelRect{13, 7, 251, 170});
                expected.SetClip(PixelRect{13, 7, 251, 170});
            }
            spans.DrawMeshes(meshes, nullptr, FilterMode::Point);
            expected.DrawMeshes(meshes, nullptr, FilterMode::Point);
            EXPECT_EQ(testing::Compare(spans.Image(), expected.Image(), 0).differingPixels, 0u);
            EXPECT_EQ(spans.Stats().triangles, expected.Stats().triangles);
        }
    }
}

TEST(SpanRasteriser, HugeAndNearlyFlatTrianglesGiveTheReferencePixels) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> far(-3.0e6f, 3.0e6f), near(-40.0f, 200.0f), tone(0, 1);
    Mesh mesh;
    for (int t = 0; t < 400; ++t) {
        const Color color{tone(random), tone(random), tone(random), t % 2 ? 1.0f : 0.3f};
        Vector2 p[3];
        for (Vector2& v : p) v = t % 3 == 0 ? Vector2{far(random), far(random)} : Vector2{near(random), near(random)};
        if (t % 3 == 1) p[2].y = p[1].y + 0.01f * float(t % 7);  // nearly horizontal edges
        if (t % 3 == 2) p[2].x = p[1].x;                         // vertical ones
        for (const Vector2& v : p) mesh.AddVertex(v, color);
        const auto n = std::uint32_t(mesh.vertices.size());
        mesh.AddTriangle(n - 3, n - 2, n - 1);
    }
    SoftwareRasterizer spans(160, 120), reference(160, 120);
    reference.UseReferenceRasterizer(true);
    spans.SetBandThreshold(1);
    for (SoftwareRasterizer* r : {&spans, &reference}) {
        r->BeginFrame({0, 0, 0, 1});
        r->DrawMesh(mesh, nullptr, FilterMode::Point);
    }
    EXPECT_EQ(testing::Compare(spans.Image(), reference.Image(), 0).differingPixels, 0u);
}

// Opaque triangles about a thousand pixels across and larger, with an edge from flat to a
// few subpixels off it across the whole width (the steepest slope at that size), through a
// small frame or far from it: sizes just within and just beyond where a span's edges are
// stepped in narrower integers, lying and standing (x and y swapped), each on a new frame.
TEST(SpanRasteriser, WideOpaqueTrianglesWithNearlyFlatEdgesGiveTheReferencePixels) {
    std::mt19937 random(1024);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f), tone(0, 1);
    constexpr std::array kSizes{1000.0f, 1023.5f, 1024.5f, 1100.0f, 4000.0f};
    std::size_t differing = 0;
    SoftwareRasterizer spans(160, 120), reference(160, 120);
    reference.UseReferenceRasterizer(true);
    for (int t = 0; t < 600; ++t) {
        const float size = kSizes[std::size_t(t) % kSizes.size()];
        const float down = (t / 5) % 2 ? 1.0f : -1.0f;       // where the third corner lies
        const float away = t % 3 == 2 ? 0.9f * size : 0.0f;  // the flat edge that far off the frame
        const float u = unit(random), x = 160 * unit(random), y = 120 * unit(random) - down * away;
        const float rise = float(t % 4) / 256.0f * (t % 8 < 4 ? 1.0f : -1.0f);
        Vector2 p[3] = {
            {x - size * u, y}, {x + size * (1 - u), y + rise}, {x + size * (unit(random) - u), y + down * size}};
        if ((t / 10) % 2)
            for (Vector2& v : p) std::swap(v.x, v.y);
        Mesh mesh;
        const Color color{tone(random), tone(random), tone(random), 1.0f};
        for (const Vector2& v : p) mesh.AddVertex(v, color);
        mesh.AddTriangle(0, 1, 2);
        for (SoftwareRasterizer* r : {&spans, &reference}) {
            r->BeginFrame({0, 0, 0, 1});
            r->DrawMesh(mesh, nullptr, FilterMode::Point);
        }
        differing += testing::Compare(spans.Image(), reference.Image(), 0).differingPixels;
    }
    EXPECT_EQ(differing, 0u);
}

// Opaque spans of every short length and a few long ones (written as overlapping stores up
// to 8 pixels), against the frame's first and last columns and a clip's edges: the pixels
// just outside each span keep what was there.
TEST(SpanRasteriser, ShortSpansAtTheEdgesGiveTheReferencePixels) {
    Mesh mesh;
    const int width = 64;
    for (int length = 1; length <= 12; ++length) {
        const Color color{float(length) / 12.0f, 0.3f, 1.0f - float(length) / 12.0f, 1.0f};
        const float y = float(length) * 5.0f;
        for (const float x : {0.0f, float(width - length), 20.0f, float(length % 4) + 30.25f}) {
            const auto n = std::uint32_t(mesh.vertices.size());
            mesh.AddVertex({x, y}, color);
            mesh.AddVertex({x + float(length), y}, color);
            mesh.AddVertex({x + float(length), y + 3.5f}, color);
            mesh.AddVertex({x, y + 3.5f}, color);
            mesh.AddTriangle(n, n + 1, n + 2);
            mesh.AddTriangle(n, n + 2, n + 3);
        }
    }
    for (const bool clipped : {false, true}) {
        SCOPED_TRACE(clipped ? "clipped" : "whole frame");
        SoftwareRasterizer spans(width, 70), reference(width, 70);
        reference.UseReferenceRasterizer(true);
        for (SoftwareRasterizer* r : {&spans, &reference}) {
            r->BeginFrame({0, 0, 0, 1});
            if (clipped) r->SetClip(PixelRect{3, 0, 30, 70});  // ends inside the spans at x 20 and 30
            r->DrawMesh(mesh, nullptr, FilterMode::Point);
        }
        EXPECT_EQ(testing::Compare(spans.Image(), reference.Image(), 0).differingPixels, 0u);
    }
}

}  // namespace
}  // namespace scrivora::platform
