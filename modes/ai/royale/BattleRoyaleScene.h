#pragma once
// The battle-royale scene: the begin waiter and the match manager on a scene object of
// their own, built when the join card loads the scene, with the match joined last. The
// leave request at the end of the scene runs on a dispatcher object kept across scene
// loads (one per registration), so it outlives the scene.
//
//   BattleRoyaleSceneConfig config;
//   config.hooks = [&] { return root.MatchHooks(); };
//   RegisterBattleRoyaleScene(runtime, std::move(config));
//
// With `scenery` the scene shows the match (BattleRoyaleScenery: ships, canvas, texts and
// the finale pieces); without it the match flow runs headless. Main thread only.
#include <functional>

#include "core/RequiredHook.h"
#include "modes/ai/royale/BattleRoyaleScenery.h"
#include "modes/ai/royale/match/BattleRoyaleMatchManager.h"

namespace scrivora::platform {
class Runtime;
}

namespace scrivora {

struct BattleRoyaleSceneConfig {
    // The manager's hooks; `dispatch` is filled by the scene when left empty.
    // Required: the match cannot reach the service, the menu or the boxes without them.
    RequiredHook<BattleRoyalMatchHooks()> hooks{"BattleRoyaleSceneConfig", "hooks"};
    // What the scenery is built from (no drawing context: headless).
    // Optional: empty, a headless client runs the match flow without scenery.
    OptionalHook<BattleRoyaleScenerySources()> scenery;
    // Runs once the waiter and the manager exist (the scenery, the canvas, the finale).
    // Optional: a notice that the scene is built; the match runs without a listener.
    OptionalHook<void(BattleRoyalMatchManager&, BattleRoyalMatchBeginWaiter&)> onBuilt;
};

void RegisterBattleRoyaleScene(platform::Runtime& runtime, BattleRoyaleSceneConfig config);

}  // namespace scrivora
