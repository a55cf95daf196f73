// One frame of canvas work while a stroke is drawn on a canvas that already holds 1,000
// strokes (goal: under 2 ms). Each stroke runs 120 frames, then the next one starts, so
// finishing (simplify, collider, undo record) is part of the figure.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "bench/BenchStrokeInput.h"
#include "drawing/canvas/DrawModule.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "testsupport/drawing/QuietCanvas.h"

namespace {

using namespace scrivora;

using QuietServices = testsupport::QuietCanvasServices;

struct CanvasClient {
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::Runtime runtime{platform::RuntimeConfig{}, clock};
    ScriptedDrawDevices devices;
    testsupport::NoFrameSteps hooks;
    platform::MemoryKeyValueStore drawingPreferences;
    DrawingContext drawing{drawingPreferences, devices, hooks};
    QuietServices services;
    DrawModuleAccoladeTracker accolades;
    DrawModule* canvas = nullptr;
    platform::Vector2 pointer{0, 0};
    long frame = 0;

    CanvasClient() {
        DrawingSortingLayers::RegisterAll();
        canvas = platform::SceneObject::Create(runtime, "Canvas")->AddComponent<DrawModule>();
        canvas->PointerOverSurface = [this](platform::Vector2& p) {
            p = pointer;
            return true;
        };
        canvas->Setup(
            drawing, services, accolades, [this] { return clock->NowSeconds(); },
            *platform::SceneObject::Create(runtime, "Lines"));
    }

    // One frame of a stroke that lasts `length` frames, wandering over the canvas.
    void Step(int length) {
        const int t = static_cast<int>(frame % length);
        const float a = static_cast<float>(frame) * 0.05f;
        pointer = {std::cos(a) * 4 + static_cast<float>(t) * 0.02f, std::sin(a * 1.3f) * 3};
        devices.state.mouse = bench::StrokeMouse({400, 300}, t, length);
        bench::TickCanvas(*canvas);
        ++frame;
    }
};

void BM_CanvasFrameWhileDrawing(benchmark::State& state) {
    CanvasClient client;
    const int strokes = static_cast<int>(state.range(0));
    for (int i = 0; i < strokes * 24; ++i) client.Step(24);  // the drawing already there
    client.frame = 0;
    state.counters["strokes_before"] = static_cast<double>(client.canvas->CreatedDrawablesByMe().size());
    for (auto _ : state) client.Step(120);
    benchmark::DoNotOptimize(client.canvas->CreatedDrawablesByMe().size());
}

BENCHMARK(BM_CanvasFrameWhileDrawing)->Arg(1000)->Iterations(12000)->Unit(benchmark::kMicrosecond);

}  // namespace
