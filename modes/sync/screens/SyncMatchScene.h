#pragma once
// The Sync match scene: the round manager on a scene object of its own, over the relay
// match the lobby started, the stage (audience desks, curtain, word sign, turn-order
// strip), the local player's match screen and the ending screen.
//
//   SyncMatchSceneConfig config;
//   config.link = [&] { return std::make_shared<SkiffMatchLink>(match, localId); };
//   RegisterSyncMatchScene(runtime, matchContext, std::move(config));
//
// Registered under the Sync mode's scene name before the lobby's stand-ins, which then
// skip it. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "core/RequiredHook.h"
#include "match/ending/EndingHooks.h"
#include "match/round/ModeSceneSources.h"
#include "modes/sync/SyncModeHooks.h"
#include "modes/sync/player/SyncPlayerScreens.h"
#include "modes/sync/stage/SyncStageServices.h"
#include "net/sync/ISkiffMatchLink.h"

namespace scrivora::platform {
class Runtime;
}

namespace scrivora {

class MatchContext;
class SyncRoundManager;

struct SyncSceneScreenSources : ModeSceneScreenSources {
    SyncStageServices stage;
};

struct SyncMatchSceneConfig {
    RequiredHook<std::shared_ptr<ISkiffMatchLink>()> link{"SyncMatchSceneConfig", "link"};
    RequiredHook<SyncModeHooks()> hooks{"SyncMatchSceneConfig", "hooks"};
    // The local player's screens and stage.
    // Optional: empty, a headless client builds no screens.
    OptionalHook<SyncSceneScreenSources()> screenSources;
    RequiredHook<SyncPlayerHooks()> playerHooks{"SyncMatchSceneConfig", "playerHooks"};
    // Optional: only roots with wiring after the build set it (the archive, tests).
    OptionalHook<void(SyncRoundManager&)> onBuilt;
    RequiredHook<EndingHooks()> endingHooks{"SyncMatchSceneConfig", "endingHooks"};
};

// Builds the stage and the match screen into the runtime's active scene and returns the
// screens the local Sync player drives (all null when `sources.drawing` is null), for the
// client's match context and the match of `roundManager` (null: none, as in a screen test).
SyncPlayerScreens BuildSyncSceneScreens(platform::Runtime& runtime, const SyncSceneScreenSources& sources,
                                        MatchContext& match, SyncRoundManager* roundManager);

void RegisterSyncMatchScene(platform::Runtime& runtime, MatchContext& match, SyncMatchSceneConfig config);

}  // namespace scrivora
