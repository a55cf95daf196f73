// Strokes through the renderer: 1,000 strokes of 50 points each (a random pen walk with a
// thickness per point, round joins and caps, as a busy match canvas has them).
// Figures: the tessellation cost per stroke (round and simple joins); one stroke's
// rasterising on its own; the software
// backend's frame time at 1920 x 1080, side by side: the old per-pixel path drawing every
// stroke each frame, the span rasteriser doing the same (on the workers and on one thread),
// and the cached canvas with nothing changed, one new stroke, an undo, a full redraw and
// every stroke re-tessellated; and the window backend's CPU per frame with and without the
// cache.
#include <benchmark/benchmark.h>

#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "platform/render/Camera2D.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SdlWindow.h"
#include "platform/render/ShapeTessellator.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/render/VectorShapes.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/Runtime.h"
#include "platform/render/tests/screen/XvfbDisplay.h"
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

// One stroke already in pixels drawn onto a 1920 x 1080 image on the calling thread: the
// span rasteriser's share of a new stroke's frame (set-up and fill of its triangles).
void BM_RasteriseStroke(benchmark::State& state) {
    const auto strokes = MakeStrokes(64);
    const ShapeTessellator tessellator;
    Affine3 toPixels;  // the match camera's view: 108 pixels a unit, y down, centred
    toPixels.m[0][0] = 108;
    toPixels.m[1][1] = -108;
    toPixels.t = {960, 540, 0};
    std::vector<Mesh> meshes(strokes.size());
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        Mesh local;
        tessellator.AppendPolyline(strokes[i].points, strokes[i].widths, LineJoin::Round, LineCap::Round,
                                   Color::White(), local);
        meshes[i].Append(local, toPixels, {0.1f, 0.2f, 0.6f, 1});
    }
    SoftwareRasterizer screen(1920, 1080);
    screen.SetBandThreshold(std::numeric_limits<std::size_t>::max());
    screen.BeginFrame({1, 1, 1, 1});
    std::size_t i = 0;
    for (auto _ : state) {
        screen.DrawMesh(meshes[i++ % meshes.size()], nullptr, FilterMode::Point);
        benchmark::DoNotOptimize(screen.Image().pixels.data());
    }
    state.SetLabel("one stroke of 50 points, round joins, one thread");
}
BENCHMARK(BM_RasteriseStroke)->Unit(benchmark::kMicrosecond);

// The canvas of the frame benchmarks: 1,000 strokes under a match camera.
struct StrokeCanvas {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    Runtime runtime{RuntimeConfig{}, clock};
    Camera2D* camera = nullptr;
    std::vector<PolylineShape*> shapes;
    std::vector<Stroke> extra = MakeStrokes(64);

    StrokeCanvas() {
        camera = SceneObject::Create(runtime, "Camera")->AddComponent<Camera2D>();
        camera->SetOrthographicSize(5);
        camera->backgroundColor = {1, 1, 1, 1};
        for (Stroke& s : MakeStrokes(kStrokes)) Add(std::move(s));
    }
    PolylineShape* Add(Stroke s) {
        auto* line = SceneObject::Create(runtime, "Stroke")->AddComponent<PolylineShape>();
        line->SetPoints(std::move(s.points));
        line->SetPointThickness(std::move(s.widths));
        line->color = {0.1f, 0.2f, 0.6f, 1};
        line->sortingOrder = int(shapes.size());
        shapes.push_back(line);
        return line;
    }
};

enum FrameCase {
    kReferenceUncached,  // the per-pixel rasteriser, every stroke drawn every frame (the old path)
    kSpansUncached,      // the span rasteriser, every stroke drawn every frame
    kNothingChanged,     // cached canvas, nothing changed
    kOneNewStroke,       // cached canvas, one new stroke on top per frame (tessellation included)
    kUndoRedo,           // cached canvas, a stroke in the middle hidden or shown again per frame
    kFullRedraw,         // cached canvas, the background changes: all 1,000 strokes drawn again
    kRetessellated,      // every stroke re-tessellated and drawn (the worst case after a load)
    kSpansOneThread,     // the span rasteriser, no cache, on the calling thread only (CPU per frame)
};

const char* FrameCaseName(int c) {
    switch (c) {
        case kReferenceUncached: return "old path: per-pixel rasteriser, no cache";
        case kSpansUncached: return "span rasteriser, no cache";
        case kNothingChanged: return "cached, nothing changed";
        case kOneNewStroke: return "cached, one new stroke";
        case kUndoRedo: return "cached, undo/redo of one stroke";
        case kFullRedraw: return "cached, full redraw";
        case kRetessellated: return "cached, all strokes re-tessellated";
        case kSpansOneThread: return "span rasteriser, no cache, one thread";
        default: return "?";
    }
}

void BM_SoftwareFrame1000Strokes(benchmark::State& state) {
    const int frameCase = int(state.range(0));
    StrokeCanvas canvas;
    SoftwareRasterizer screen(1920, 1080);
    screen.UseReferenceRasterizer(frameCase == kReferenceUncached);
    if (frameCase == kSpansOneThread) screen.SetBandThreshold(std::numeric_limits<std::size_t>::max());
    SceneRenderer renderer;
    renderer.cacheWorldLayer = frameCase >= kNothingChanged && frameCase != kSpansOneThread;
    renderer.Render(screen);  // first frame tessellates
    std::size_t frame = 0, triangles = 0;
    for (auto _ : state) {
        ++frame;
        switch (frameCase) {
            case kOneNewStroke: canvas.Add(canvas.extra[frame % canvas.extra.size()]); break;
            case kUndoRedo: canvas.shapes[kStrokes / 2]->Object().SetActive(frame % 2 == 0); break;
            case kFullRedraw: canvas.camera->backgroundColor = {1, 1, frame % 2 ? 0.98f : 1.0f, 1}; break;
            case kRetessellated:
                for (PolylineShape* line : canvas.shapes) line->SetThickness(line->Thickness());  // mesh changed
                break;
            default: break;
        }
        renderer.Render(screen);
        triangles += renderer.LastFrameStats().triangles;
        benchmark::DoNotOptimize(screen.Image().pixels.data());
    }
    state.counters["triangles drawn/frame"] = double(triangles) / double(std::max<std::size_t>(frame, 1));
    state.SetLabel(FrameCaseName(frameCase));
}
BENCHMARK(BM_SoftwareFrame1000Strokes)
    ->Arg(kReferenceUncached)
    ->Arg(kSpansUncached)
    ->Arg(kNothingChanged)
    ->Arg(kUndoRedo)
    ->Arg(kFullRedraw)
    ->Arg(kRetessellated)
    ->Arg(kSpansOneThread)
    ->Unit(benchmark::kMillisecond);
// A bounded number of frames, so the canvas grows by at most that many strokes.
BENCHMARK(BM_SoftwareFrame1000Strokes)->Arg(kOneNewStroke)->Iterations(500)->Unit(benchmark::kMillisecond);

// The window backend on a private X server (SDL's preferred renderer, no vsync): the CPU
// the main thread spends per frame on a cached canvas and without the cache.
void BM_WindowFrame1000Strokes(benchmark::State& state) {
    const bool cached = state.range(0) != 0;
    testing::XvfbDisplay display;
    std::string why;
    if (!display.Start(why, 10000, "1920x1080x24")) {
        state.SkipWithError(("no X server: " + why).c_str());
        return;
    }
    WindowConfig config;
    config.widthPixels = 1920;
    config.heightPixels = 1080;
    config.vsync = false;
    config.resizable = false;
    auto window = SdlWindow::Open(config, &why);
    if (!window) {
        state.SkipWithError(("no window: " + why).c_str());
        return;
    }
    {
        StrokeCanvas canvas;
        SceneRenderer renderer;
        renderer.cacheWorldLayer = cached;
        window->PumpEvents(nullptr);
        renderer.Render(window->Backend());
        for (auto _ : state) {
            window->PumpEvents(nullptr);
            renderer.Render(window->Backend());
        }
        state.SetLabel(std::string(cached ? "cached canvas" : "no cache") + ", renderer " + window->RendererName() +
                       (window->GlRendererName().empty() ? "" : " (" + window->GlRendererName() + ")") +
                       (window->IsAccelerated() ? ", accelerated" : ", not accelerated"));
    }
    window.reset();
}
// CPU: of the calling thread, then of the whole process (a CPU GL driver's threads included).
BENCHMARK(BM_WindowFrame1000Strokes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowFrame1000Strokes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
