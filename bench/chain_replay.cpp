// One step of the presentation's stroke replay on a 2,000-stroke drawing: the 40 strokes
// of the step spawned as live elements into the presentation's line container through the
// replay's once-per-Ident bookkeeping (goal: under 4 ms without rendering). Beside it, one
// software-rendered 1280 x 720 frame of the presentation screen holding the whole drawing.
#include <benchmark/benchmark.h>

#include <memory>

#include "drawing/context/DrawingContext.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "modes/chain/presentation/PresentationLineSpawner.h"
#include "modes/chain/presentation/StrokeReplay.h"
#include "platform/render/Camera2D.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenSettings.h"
#include "testsupport/drawing/NoScreenCanvas.h"
#include "testsupport/drawing/QuietCanvas.h"

namespace scrivora::bench {
// Replays a large drawing into a bare presentation screen and times the steps, then times whole
// frames with the drawing in place. Drawing makes random strokes, normalises them and numbers
// them; Presentation sets up the runtime, the camera and the line container, and acts as the
// canvas that StrokeReplay spawns into. BM_ReplayStep moves a cursor through the strokes and
// starts over with an emptied container when it reaches the end. BM_RenderedPresentationFrame
// skips the replay, spawns the strokes directly and then repeats update and render.
std::vector<LineInformation> RandomStrokes(int count, int pointsPerStroke, std::uint32_t seed = 7);
}  // namespace scrivora::bench

namespace {

using namespace scrivora;

constexpr int kStrokes = 2000;

std::vector<LineInformation> Drawing() {
    auto lines = bench::RandomStrokes(kStrokes, 16);
    std::int32_t ident = 1;
    for (LineInformation& line : lines) {
        // Maps x from -9..9 and y from -5.15..5.15 onto 0..1: the point (4.5, 0) becomes (0.75,
        // 0.5).
        for (SerializableV2& p : line.Points) p = {(p.x + 9.0f) / 18.0f, (p.y + 5.15f) / 10.3f};
        line.IsNormalized = true;
        // The aspect ratio and the width factor below use the same 18 x 10.3 extent as the
        // division above; change them together.
        line.AspectRatio = 18.0f / 10.3f;
        line.ScaleFactorWidth = 1.0f / 18.0f;
        line.Layer = 0;
        // Idents run from 1 to 2000 without repeats. The replay spawns an Ident once, so a
        // duplicate would make a step do less work.
        line.Ident = ident++;
    }
    return lines;
}

// The clock is shared with the runtime, so a benchmark can advance time by hand. Members are built
// in declaration order: drawing needs the three before it, and spawn needs drawing.
struct Presentation final : IReplayCanvas {
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::Runtime runtime{platform::RuntimeConfig{}, clock};
    ScriptedDrawDevices devices;
    testsupport::NoFrameSteps hooks;
    platform::MemoryKeyValueStore drawingPreferences;
    DrawingContext drawing{drawingPreferences, devices, hooks};
    testsupport::NoScreenCanvas lastTurnCanvas;
    std::function<void(platform::SceneObject&, const LineInformation&)> spawn = PresentationLineSpawner(drawing);
    // Not owned here: the object belongs to the scene, and the constructor sets the pointer.
    platform::SceneObject* lines = nullptr;

    Presentation() {
        DrawingSortingLayers::RegisterAll();
        drawing.SetDrawModuleInstance(&lastTurnCanvas);
        platform::ScreenSettings::Main().SetSizePixels({1280, 720});
        platform::SceneObject::Create(runtime, "Main Camera")->AddComponent<platform::Camera2D>();
        auto* root = platform::SceneObject::Create(runtime, "Screen");
        platform::RectTransform::Of(*root);
        root->AddComponent<platform::Canvas>();
        auto* canvas = platform::SceneObject::Create("Canvas", root);
        platform::RectTransform::Of(*canvas).SetSizeDelta({720, 405});
        canvas->AddComponent<platform::Image>();
        lines = platform::SceneObject::Create("Lines", canvas);
        // The container is as large as the canvas around it, so normalised positions span the same
        // area.
        platform::RectTransform::Of(*lines).SetSizeDelta({720, 405});
    }
    void SpawnLine(const LineInformation& line) override { spawn(*lines, line); }
};

void BM_ReplayStep(benchmark::State& state) {
    Presentation p;
    const auto strokes = Drawing();
    StrokeReplay replay;
    const std::size_t perStep = StrokeReplay::StrokesPerStep(strokes.size());
    std::size_t cursor = 0;
    for (auto _ : state) {
        // With 40 strokes a step the drawing lasts 50 iterations; the next one refills it. The
        // timer is paused so that clearing up does not count as replay time.
        if (cursor >= strokes.size()) {
            state.PauseTiming();
            p.lines->DestroyAllChildren();
            p.runtime.RunFrame();
            // Without the reset the replay would still know the Idents from the last pass and
            // would spawn nothing.
            replay.Reset();
            cursor = 0;
            state.ResumeTiming();
        }
        const LineInformation* last = nullptr;
        // SpawnStep has to move the cursor itself, as nothing else in the loop advances it.
        benchmark::DoNotOptimize(replay.SpawnStep(strokes, cursor, perStep, p, last));
    }
    state.counters["strokes/step"] = static_cast<double>(perStep);
}

void BM_RenderedPresentationFrame(benchmark::State& state) {
    Presentation p;
    const auto strokes = Drawing();
    for (const auto& line : strokes) p.SpawnLine(line);
    // An untimed frame takes the first update of the 2,000 new elements out of the figure.
    p.runtime.RunFrame();
    platform::FontLibraryConfig fonts;
    fonts.fontFolder = std::string(SCRIVORA_SOURCE_DIR) + "/assets/fonts";
    platform::SceneRenderer renderer(platform::FontLibrary::Load(fonts));
    platform::SoftwareRasterizer target(1280, 720);
    for (auto _ : state) {
        // A manual clock stands still unless it is advanced, so each frame is given a sixtieth of
        // a second.
        p.clock->Advance(1.0 / 60.0);
        p.runtime.RunFrame();
        renderer.Render(target);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_ReplayStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderedPresentationFrame)->Unit(benchmark::kMillisecond);

}  // namespace
