// Twenty information boxes are open; a new one is shown and the frames run until it is
// revealed. Each iteration's time is the slowest of those frames (the one that rebuilds
// every box layout, or the one that switches the canvas on). The new box is closed again
// outside the timing, so the count stays at twenty.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/dialogs/BoxManager.h"
#include "app/dialogs/DefaultBoxTemplates.h"
#include "app/dialogs/DefaultKeyDistributor.h"
#include "app/text/Localisation.h"
#include "core/log/LogHandler.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/ScreenSettings.h"

namespace {

using namespace scrivora;

void BM_RevealWithTwentyOpen(benchmark::State& state) {
    EngineLog::SetHandler(std::make_shared<SilentLogHandler>());
    platform::ScreenSettings::Main().SetSizePixels({1920, 1080});
    auto clock = std::make_shared<platform::ManualClock>();
    platform::Runtime runtime(platform::RuntimeConfig{}, clock);
    platform::MemoryKeyValueStore store;
    StringTableDatabase tables(Localisation::LocaleCodes());
    tables.Start(std::string(SCRIVORA_SOURCE_DIR) + "/assets/texts");
    Localisation loc(store, tables);
    auto* root = platform::SceneObject::Create(runtime, "Dialogs");
    DialogServices services;
    services.loc = &loc;
    auto* manager = root->AddComponent<BoxManager>(std::move(services), DefaultBoxTemplates());
    auto frame = [&] {
        clock->Advance(1.0 / 60.0);
        runtime.RunFrame();
    };
    frame();
    for (int i = 0; i < 20; ++i) manager->ShowInfoBox("Open box " + std::to_string(i));
    for (int i = 0; i < 10; ++i) frame();

    int n = 0;
    for (auto _ : state) {
        manager->ShowInfoBox("A new box " + std::to_string(n++), true);
        InfoBox* box = nullptr;
        for (platform::SceneObject* canvas : manager->VariableCanvasContainer()->Children())
            for (platform::SceneObject* b : canvas->Children()) box = b->GetComponent<InfoBox>();
        double slowest = 0;
        while (box && !BoxManager::IsShown(*box)) {
            const auto t0 = std::chrono::steady_clock::now();
            frame();
            slowest = std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        }
        state.SetIterationTime(slowest);
        if (box) box->CancelClick();
        frame();
    }
}
BENCHMARK(BM_RevealWithTwentyOpen)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
