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
#include "core/GameClock.h"
#include "match/ending/EndingHooks.h"
#include "match/prompts/PromptServices.h"
#include "modes/sync/SyncModeHooks.h"
#include "modes/sync/player/SyncPlayerScreens.h"
#include "modes/sync/stage/SyncStageServices.h"
#include "net/sync/ISkiffMatchLink.h"

namespace scrivora::platform {
class Runtime;
}

namespace scrivora {

class PaletteServices;

class CanvasServices;
class DrawingContext;
class MatchContext;
class SyncRoundManager;

struct SyncSceneScreenSources {
    // The client's drawing context; null: no screens are built (headless peers).
    DrawingContext* drawing = nullptr;
    // What the canvas asks of the application; null: the match's own plain answers.
    CanvasServices* canvasServices = nullptr;
    MatchScreenServices services;
    SyncStageServices stage;
    // The drawing screen's palette's boxes, sounds and texts (null: silent, unanswered).
    PaletteServices* palette = nullptr;
    // The client's frame clocks (the canvas's gates); null: the scene runtime's own.
    const GameClock* clock = nullptr;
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
