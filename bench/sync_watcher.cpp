// The Sync watcher's canvas receiving a drawing stroke by stroke with image moderation on:
//  - WatcherStrokes/n/k: n strokes arrive, k per frame; the moderation cover is handed
//    the frame's new strokes once per frame (counter "perStrokeUs": microseconds per
//    received stroke). Flat per stroke for a burst (a rebuild after a reconnection,
//    k = n) and for the live stream (k = 1).
//  - WatcherStrokesHandedPerStroke/n/k: the reference, the cover set to the whole picture
//    at every stroke (quadratic over a drawing whatever k).
//  - WatcherFrameAtStroke/n/m: the live cost of one frame on a watcher whose canvas holds
//    n - 1 strokes when stroke n arrives (one stroke per frame, as while a drawer draws),
//    moderation on (m = 1) or off (m = 0). Counters: "frameUs" (the whole frame: the
//    stroke, the frame step and the hand-over) and "handOverUs" (its picture hand-over to
//    the cover alone).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/BenchStrokes.h"
#include "drawing/elements/DrawableElement.h"
#include "drawing/tests/CanvasTestRig.h"
#include "match/MatchContext.h"
#include "match/moderation/ConModDrawing.h"
#include "modes/sync/screens/SyncDrawModule.h"

namespace {

using namespace scrivora;

LineInformation Stroke(std::int32_t id) { return bench::StreamedStroke(id, "0123456789ABCDEF"); }

// The canvas's whole picture, as the cover holds it.
std::vector<LineInformation> WholePicture(const SyncDrawModule& canvas) {
    std::vector<LineInformation> picture;
    picture.reserve(canvas.CurrentLines.size());
    for (const auto& [id, handle] : canvas.CurrentLines)
        if (const DrawableElement* e = handle.Get())
            if (auto record = e->ToLineInformation(false, true)) picture.push_back(std::move(*record));
    return picture;
}

struct Watcher {
    testing::DrawingRig rig;
    testing::RecordingCanvasServices services;
    DrawModuleAccoladeTracker accolades;
    MatchContext match;  // moderation off: the cover passes every picture
    NullMatchCanvasHooks hooks;
    SyncDrawModule* canvas = nullptr;
    Watcher() {
        auto* object = platform::SceneObject::Create(rig.runtime, "SyncCanvas");
        auto* lines = platform::SceneObject::Create(rig.runtime, "Lines");
        canvas = object->AddComponent<SyncDrawModule>();
        canvas->Hooks = &hooks;
        canvas->ImageModerationOn = [] { return true; };
        canvas->ModerateDrawing =
            platform::SceneObject::Create(rig.runtime, "Cover")->AddComponent<ConModDrawing>(match);
        canvas->Setup(
            rig.drawing, services, accolades, [this] { return rig.clock->NowSeconds(); }, *lines);
        canvas->UpdateInstance();
        rig.Frame();
    }
};

void Run(benchmark::State& state, bool handPerStroke) {
    const int n = static_cast<int>(state.range(0));
    const int perFrame = static_cast<int>(state.range(1));
    Watcher w;
    for (auto _ : state) {
        state.PauseTiming();
        w.canvas->Configure(false, true);
        w.rig.Frame();
        state.ResumeTiming();
        for (int id = 1; id <= n; ++id) {
            w.canvas->ReceiveLineChunk(Stroke(id));
            if (handPerStroke) w.canvas->ModerateDrawing.Get()->SetLines(WholePicture(*w.canvas));
            if (id % perFrame == 0 || id == n) w.rig.Frame();
        }
    }
    state.counters["perStrokeUs"] =
        benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()) / 1e6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void WatcherStrokes(benchmark::State& state) { Run(state, false); }
void WatcherStrokesHandedPerStroke(benchmark::State& state) { Run(state, true); }

// One frame that receives stroke n on a canvas of n - 1 strokes; the stroke is taken away
// again outside the timing, so every iteration measures the same frame.
void WatcherFrameAtStroke(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const bool moderation = state.range(1) != 0;
    Watcher w;
    w.canvas->ImageModerationOn = [moderation] { return moderation; };
    w.canvas->Configure(false, true);
    w.rig.Frame();
    for (int id = 1; id < n; ++id) w.canvas->ReceiveLineChunk(Stroke(id));
    w.rig.Frame();
    double handOverSeconds = 0;
    for (auto _ : state) {
        w.canvas->ReceiveLineChunk(Stroke(n));
        const auto before = std::chrono::steady_clock::now();
        if (moderation) w.canvas->FlushModeration();
        handOverSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
        w.rig.Frame();
        state.PauseTiming();
        w.canvas->ReceiveDeletePrecise(n);
        w.rig.Frame();
        state.ResumeTiming();
    }
    if (static_cast<int>(w.canvas->CurrentLines.size()) != n - 1) state.SkipWithError("the canvas lost strokes");
    state.counters["frameUs"] = benchmark::Counter(static_cast<double>(state.iterations()) / 1e6,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["handOverUs"] = handOverSeconds * 1e6 / static_cast<double>(state.iterations());
}

BENCHMARK(WatcherStrokes)
    ->Args({100, 1})
    ->Args({500, 1})
    ->Args({100, 100})
    ->Args({500, 500})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(WatcherStrokesHandedPerStroke)
    ->Args({100, 1})
    ->Args({500, 1})
    ->Args({100, 100})
    ->Args({500, 500})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(WatcherFrameAtStroke)
    ->Args({1, 1})
    ->Args({100, 1})
    ->Args({500, 1})
    ->Args({500, 0})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(50);

}  // namespace
