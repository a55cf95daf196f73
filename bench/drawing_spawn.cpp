// Showing a received drawing: 500 normalised strokes spawned into a new container, as a
// results screen does (goal: well under one 60 Hz frame, 16 ms). Warm: the client has
// shown this container shape before (the aspect area comes from its cache); cold: a new
// client computes it first.
#include <benchmark/benchmark.h>

#include <memory>

#include "drawing/context/DrawingContext.h"
#include "drawing/factory/DrawHelpers.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "testsupport/drawing/QuietCanvas.h"

namespace scrivora::bench {
// Declared by hand rather than through a header, so the signature must match the definition it
// links to. The default seed keeps the strokes equal from run to run.
std::vector<LineInformation> RandomStrokes(int count, int pointsPerStroke, std::uint32_t seed = 7);
}  // namespace scrivora::bench

namespace {

using namespace scrivora;

// Maps the world box to 0..1 on both axes: x is shifted by 9 and divided by the width 18, y
// shifted by 5.15 and divided by the height 10.3. The point (0, 0) becomes (0.5, 0.5) and (9,
// 5.15) becomes (1, 1).
std::vector<LineInformation> NormalisedDrawing(int strokes) {
    auto lines = bench::RandomStrokes(strokes, 16);
    for (LineInformation& line : lines) {
        for (SerializableV2& p : line.Points) p = {(p.x + 9.0f) / 18.0f, (p.y + 5.15f) / 10.3f};
        line.IsNormalized = true;
        // Width over height of that same box, about 1.748; it has to change together with the
        // divisors above.
        line.AspectRatio = 18.0f / 10.3f;
        line.ScaleFactorWidth = 1.0f / 18.0f;
        line.Layer = 0;
    }
    return lines;
}

// Spawning runs no frame: the pen-pressure steps are dropped.
struct Client {
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::Runtime runtime{platform::RuntimeConfig{}, clock};
    ScriptedDrawDevices devices;
    testsupport::NoFrameSteps hooks;
    platform::MemoryKeyValueStore preferences;
    // Held by pointer so that a cold pass can swap in a new context while the runtime and its
    // scene stay. It is declared last because it is built from the three members before it.
    std::unique_ptr<DrawingContext> drawing = std::make_unique<DrawingContext>(preferences, devices, hooks);

    platform::SceneObject* NewContainer() {
        platform::SceneObject* o = platform::SceneObject::Create(runtime, "Container");
        // Every container has the same size, so the warm run's first spawn covers the shape of all
        // later ones.
        platform::RectTransform::Of(*o).SetSizeDelta({8, 8});
        return o;
    }
};

void Spawn(benchmark::State& state, bool warm) {
    DrawingSortingLayers::RegisterAll();
    const auto drawing = NormalisedDrawing(static_cast<int>(state.range(0)));
    Client client;
    if (warm) {
        auto lines = drawing;
        client.drawing->Helpers().SpawnDrawElements(nullptr, lines, *client.NewContainer(), 0, false, false, true);
    }
    for (auto _ : state) {
        state.PauseTiming();
        // The spawn takes a non-const list, so each pass gets its own copy, made outside the
        // timing.
        auto lines = drawing;
        if (!warm) client.drawing = std::make_unique<DrawingContext>(client.preferences, client.devices, client.hooks);
        platform::SceneObject* container = client.NewContainer();
        state.ResumeTiming();
        auto elements = client.drawing->Helpers().SpawnDrawElements(nullptr, lines, *container, 0, false, false, true);
        benchmark::DoNotOptimize(elements.data());
        state.PauseTiming();
        // Removed within the pause, so containers do not pile up and a cold pass replaces the
        // context only after the elements made with it are gone.
        platform::SceneObject::DestroyImmediate(container);
        state.ResumeTiming();
    }
    // Counts strokes, not drawings: 10 iterations at Arg(500) are 5,000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SpawnDrawing_Warm(benchmark::State& state) { Spawn(state, true); }
void BM_SpawnDrawing_Cold(benchmark::State& state) { Spawn(state, false); }

BENCHMARK(BM_SpawnDrawing_Warm)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpawnDrawing_Cold)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
