// One frame of the battle-royale scene's scenery during a round, without drawing it: the
// ships with their hovers and circuits, the creature, the pods, the board, the tablet with
// the canvas and its round information, and the view that mirrors the match onto the
// widgets. state.range(0) = 1 lays the scene out for phones. The figure is the time per
// frame (the goal: under 2 ms). The manager has no joined match: it logs that once and
// stays idle, so the figure is the scenery's own.
#include <benchmark/benchmark.h>

#include "core/GlobalVars.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "drawing/input/PlatformInputDevices.h"
#include "modes/ai/royale/BattleRoyaleScenery.h"
#include "modes/ai/royale/draw/BattleRoyaleDrawModule.h"
#include "modes/ai/royale/match/BattleRoyaleMatchBeginWaiter.h"
#include "modes/ai/widgets/TabletWidgets.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/ui/Input.h"
#include "platform/web/HttpClient.h"
#include "testsupport/drawing/QuietCanvas.h"
#include "testsupport/platform/SteppedRuntime.h"

namespace {

using namespace scrivora;

void BM_RoyaleSceneryFrame(benchmark::State& state) {
    GlobalVars::SetIsMobile(state.range(0) == 1);
    DrawingSortingLayers::RegisterAll();
    testsupport::SteppedRuntime rt;
    platform::Input input;
    PlatformInputDevices devices{input};
    testsupport::NoFrameSteps frameSteps;
    platform::MemoryKeyValueStore drawingPreferences;
    DrawingContext drawing{drawingPreferences, devices, frameSteps};
    testsupport::QuietCanvasServices canvasServices;
    auto* object = platform::SceneObject::Create(rt.runtime, "BattleRoyalMatchManager");
    auto* waiter = object->AddComponent<BattleRoyalMatchBeginWaiter>();
    auto* manager = object->AddComponent<BattleRoyalMatchManager>();
    manager->BeginWaiter = waiter;
    BattleRoyalMatchHooks hooks;
    BattleRoyaleScenerySources sources;
    sources.drawing = &drawing;
    sources.canvasServices = &canvasServices;
    sources.scenery = std::make_shared<BRSceneryServices>();
    sources.scenery->random01 = [] { return 0.5f; };
    const BattleRoyaleScenery built = BuildBattleRoyaleScenery(rt.runtime, *manager, *waiter, hooks, sources);
    // A round is open: the tablet is up with the round information announced.
    built.draw->OpenRound("house", 12, 2, 6);
    rt.Frames(150, 1.0 / 30);
    if (built.tablet == nullptr || !built.tablet->Up) {
        state.SkipWithError("the tablet did not come up");
        return;
    }
    for (auto _ : state) rt.Frame(1.0 / 60);
    state.SetLabel(state.range(0) == 1 ? "phone" : "desktop");
    GlobalVars::SetIsMobile(false);
}
BENCHMARK(BM_RoyaleSceneryFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
