#pragma once
// The battle-royale scene: the begin waiter and the match manager on a scene object of
// their own, built when the join card loads the scene, with the match joined last. The
// leave request at the end of the scene runs on a dispatcher object kept across scene
// loads (one per registration), so it outlives the scene.
//
//   RegisterBattleRoyaleScene(runtime, {.hooks = [&] { return root.MatchHooks(); }});
//
// With `scenery` the scene shows the match (BattleRoyaleScenery: ships, canvas, texts and
// the finale pieces); without it the match flow runs headless. Main thread only.
#include <functional>

#include "modes/ai/royale/BattleRoyaleScenery.h"
#include "modes/ai/royale/match/BattleRoyalMatchManager.h"

namespace scrivora::platform {
class Runtime;
}

namespace scrivora {

struct BattleRoyaleSceneConfig {
    // The manager's hooks; `dispatch` is filled by the scene when left empty.
    std::function<BattleRoyalMatchHooks()> hooks;
    // What the scenery is built from (empty, or no drawing context: headless).
    std::function<BattleRoyaleScenerySources()> scenery;
    // Runs once the waiter and the manager exist (the scenery, the canvas, the finale).
    std::function<void(BattleRoyalMatchManager&, BattleRoyalMatchBeginWaiter&)> onBuilt;
};

void RegisterBattleRoyaleScene(platform::Runtime& runtime, BattleRoyaleSceneConfig config);

}  // namespace scrivora
