// The span rasteriser against the per-pixel one on the meshes a drawing is made of: strokes
// tessellated with round and simple joins, opaque and blended, drawn as many meshes in one
// call and split into row bands across the workers; and triangles far larger than the
// frame, whose edges bound spans from far outside it.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace scrivora::platform
