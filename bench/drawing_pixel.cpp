// One frame of a pixel canvas while a brush stroke sweeps back and forth across the
// 77 x 38 grid (granularity 3, 2,926 blocks): the pointer hit test over every block, the
// joined blocks, and once per sweep the release with its undo event (goal: under 2 ms);
// and the frame of one fill that covers the whole grid.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchStrokeInput.h"
#include "drawing/canvas/DrawModule.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "drawing/pixel/PixelArtBlock.h"
#include "drawing/pixel/PixelArtDrawModule.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenSettings.h"
#include "testsupport/drawing/QuietCanvas.h"

namespace {

using namespace scrivora;

struct QuietServices final : testsupport::QuietCanvasServices {
    QuietServices() { mode = GameSpecialMode::PixelArt; }
};

struct PixelClient {
    static constexpr float kWidth = 1540, kHeight = 760;  // 20 px per block at factor 1
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::Runtime runtime{platform::RuntimeConfig{}, clock};
    ScriptedDrawDevices devices;
    testsupport::NoFrameSteps hooks;
    platform::MemoryKeyValueStore drawingPreferences;
    DrawingContext drawing{drawingPreferences, devices, hooks};
    QuietServices services;
    DrawModuleAccoladeTracker accolades;
    DrawModule* canvas = nullptr;
    PixelArtHost* host = nullptr;
    long frame = 0;

    PixelClient() {
        DrawingSortingLayers::RegisterAll();
        platform::ScreenSettings::Main().SetSizePixels({kWidth, kHeight});
        auto* ui = platform::SceneObject::Create(runtime, "UI");
        platform::RectTransform::Of(*ui);
        ui->AddComponent<platform::Canvas>()->UpdateRootRect();
        canvas = platform::SceneObject::Create(runtime, "Canvas")->AddComponent<DrawModule>();
        canvas->Setup(
            drawing, services, accolades, [this] { return clock->NowSeconds(); },
            *platform::SceneObject::Create(runtime, "Lines"));
        canvas->SetRGBColor({0.9f, 0.2f, 0.1f, 1}, false, true, false, false);
        PixelArtDrawModule& padm = BuildPixelArtDrawModule(canvas->Object(), *ui, {35, 35});
        padm.Setup(*canvas, 3, true);
        host = padm.PixelHost.Get();
        platform::Canvas::ForceUpdateCanvases();
    }

    // 154 frames per sweep: across one row and back along the next, then a release.
    void Frame() {
        const long step = frame % 154;
        const int row = static_cast<int>((frame / 154) % 19) * 2;
        const float x = step < 77 ? static_cast<float>(step) : static_cast<float>(152 - step);
        const float y = static_cast<float>(row + (step < 77 ? 0 : 1));
        const float cellW = kWidth / 77, cellH = kHeight / 38;
        devices.state.mouse = bench::StrokeMouse({(x + 0.5f) * cellW, (y + 0.5f) * cellH}, step, 154);
        canvas->Prepared = canvas->PrepareUpdateTick();
        clock->Advance(1.0 / 60.0);
        runtime.RunFrame();
        ++frame;
    }
};

void BM_PixelFramePaintingLargestGrid(benchmark::State& state) {
    PixelClient client;
    for (auto _ : state) client.Frame();
    state.counters["blocks"] = client.host->BlockCount();
    int painted = 0;  // proves the sweep lands on the grid
    for (int i = 0; i < client.host->BlockCount(); ++i) painted += client.host->Get(i)->IsColored ? 1 : 0;
    state.counters["painted"] = painted;
    state.counters["undo_events"] = static_cast<double>(client.canvas->Undos().Count());
}
BENCHMARK(BM_PixelFramePaintingLargestGrid)->Unit(benchmark::kMillisecond);

// One fill over the whole empty 77 x 38 grid from a press (the frame it lands in), then
// the grid emptied again outside the timing.
void BM_PixelFillWholeLargestGrid(benchmark::State& state) {
    PixelClient client;
    client.canvas->ActivateTool(DrawTool::Fill, false, false);
    const platform::Vector2 centre{PixelClient::kWidth / 2, PixelClient::kHeight / 2};
    for (auto _ : state) {
        client.devices.state.mouse = DrawMouse{centre, true, true, false, false};
        client.canvas->Prepared = client.canvas->PrepareUpdateTick();
        client.clock->Advance(1.0 / 60.0);
        client.runtime.RunFrame();
        state.PauseTiming();
        client.devices.state.mouse = DrawMouse{centre, false, false, true, false};
        client.runtime.RunFrame();
        client.host->Clear(false);
        state.ResumeTiming();
    }
    state.counters["blocks"] = client.host->BlockCount();
    state.counters["fills_recorded"] = static_cast<double>(client.canvas->Undos().Count());
}
BENCHMARK(BM_PixelFillWholeLargestGrid)->Unit(benchmark::kMillisecond);

}  // namespace
