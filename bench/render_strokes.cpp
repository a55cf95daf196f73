// Strokes through the renderer: 1,000 strokes of 50 points each (a random pen walk with a
// thickness per point, round joins and caps, as a busy match canvas has them).
// Figures: the tessellation cost per stroke (round and simple joins); the software
// backend's frame time at 1920 x 1080 with the meshes cached (what an unchanged canvas
// costs) and with every stroke re-tessellated in the frame (the worst case after a load).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "platform/render/Camera2D.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/ShapeTessellator.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/render/VectorShapes.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace {

using namespace scrivora::platform;

constexpr int kStrokes = 1000;
constexpr int kPointsPerStroke = 50;

struct Stroke {
    std::vector<Vector2> points;
    std::vector<float> widths;
};

// Within the match camera's view (about 17.8 x 10 units), brush sizes 0.02 to 0.35.
std::vector<Stroke> MakeStrokes(int count) {
    std::mt19937 random(1234);
    std::uniform_real_distribution<float> start(-8.0f, 8.0f), step(-0.12f, 0.12f), width(0.02f, 0.35f);
    std::vector<Stroke> strokes(static_cast<std::size_t>(count));
    for (Stroke& s : strokes) {
        Vector2 p{start(random), start(random) * 0.55f};
        const float base = width(random);
        for (int i = 0; i < kPointsPerStroke; ++i) {
            p = p + Vector2{step(random) + 0.05f, step(random)};
            s.points.push_back(p);
            s.widths.push_back(base * (0.6f + 0.4f * float(i % 7) / 6.0f));
        }
    }
    return strokes;
}

void BM_TessellateStroke(benchmark::State& state) {
    const auto strokes = MakeStrokes(64);
    const ShapeTessellator tessellator;
    const LineJoin join = state.range(0) ? LineJoin::Round : LineJoin::Simple;
    Mesh mesh;
    std::size_t i = 0, triangles = 0;
    for (auto _ : state) {
        mesh.Clear();
        const Stroke& s = strokes[i++ % strokes.size()];
        tessellator.AppendPolyline(s.points, s.widths, join, LineCap::Round, Color::White(), mesh);
        triangles += mesh.TriangleCount();
        benchmark::DoNotOptimize(mesh.vertices.data());
    }
    state.counters["triangles/stroke"] = double(triangles) / double(state.iterations());
    state.SetLabel(join == LineJoin::Round ? "round joins" : "simple joins");
}
BENCHMARK(BM_TessellateStroke)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_SoftwareFrame1000Strokes(benchmark::State& state) {
    const bool retessellate = state.range(0) != 0;
    auto clock = std::make_shared<ManualClock>();
    Runtime runtime{RuntimeConfig{}, clock};
    auto* camera = SceneObject::Create(runtime, "Camera")->AddComponent<Camera2D>();
    camera->SetOrthographicSize(5);
    camera->backgroundColor = {1, 1, 1, 1};
    std::vector<PolylineShape*> shapes;
    for (Stroke& s : MakeStrokes(kStrokes)) {
        auto* line = SceneObject::Create(runtime, "Stroke")->AddComponent<PolylineShape>();
        line->SetPoints(std::move(s.points));
        line->SetPointThickness(std::move(s.widths));
        line->color = {0.1f, 0.2f, 0.6f, 1};
        line->sortingOrder = int(shapes.size());
        shapes.push_back(line);
    }
    SoftwareRasterizer screen(1920, 1080);
    SceneRenderer renderer;
    renderer.Render(screen);  // first frame tessellates
    for (auto _ : state) {
        if (retessellate)
            for (PolylineShape* line : shapes) line->SetThickness(line->Thickness());  // marks the mesh changed
        renderer.Render(screen);
        benchmark::DoNotOptimize(screen.Image().pixels.data());
    }
    state.counters["triangles"] = double(renderer.LastFrameStats().triangles);
    state.counters["drawCalls"] = double(renderer.LastFrameStats().drawCalls);
    state.SetLabel(retessellate ? "all strokes re-tessellated" : "meshes cached");
}
BENCHMARK(BM_SoftwareFrame1000Strokes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
