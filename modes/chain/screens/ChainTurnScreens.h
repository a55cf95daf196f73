#pragma once
// Builds the Chain turn screens into the local player's match screen: the drawing screen
// (canvas area "ChainDraw.Canvas", submit button "ChainDraw.Submit", countdown) and the
// guessing screen (drawing area, countdown), the shared get-ready sequence over them,
// and the world objects the strokes live under. The canvas takes the pointer over its
// area through the main camera. Main thread only.
#include <cstdint>
#include <functional>
#include <string>

#include "core/GameClock.h"
#include "core/RequiredHook.h"
#include "drawing/canvas/CanvasServices.h"
#include "match/canvas/MatchCanvasHooks.h"
#include "modes/chain/screens/ChainDrawModule.h"
#include "modes/chain/screens/ChainGuessModule.h"

namespace scrivora {

class DrawingContext;
class PaletteServices;

struct ChainTurnScreenDeps {
    DrawingContext& drawing;
    CanvasServices& canvasServices;
    DrawModuleAccoladeTracker& accolades;
    const ChainScreenContext& context;
    // The client's frame clocks: the canvas's gates and submission time read unscaled time.
    const GameClock& clock;
    MatchCanvasHooks* canvasHooks = nullptr;
    // The image archive the drawing screen hands each final drawing to (nothing is sent
    // without a client, or while the player keeps data collection off): the client's HTTP
    // client, the archive's base address and the interface language by number.
    platform::HttpClient* archiveHttp = nullptr;
    // Required: the archive files each drawing under the installed address and language.
    RequiredHook<std::string()> archiveBaseUrl{"ChainTurnScreenDeps", "archiveBaseUrl"};
    RequiredHook<std::uint8_t()> archiveLanguage{"ChainTurnScreenDeps", "archiveLanguage"};
    // The palette's sounds, prompts and texts (none: silent, prompts unanswered).
    PaletteServices* palette = nullptr;
};

struct ChainTurnScreens {
    ChainDrawModule* draw = nullptr;
    ChainGuessModule* guess = nullptr;
    GetReady* getReady = nullptr;
};

ChainTurnScreens BuildChainTurnScreens(platform::SceneObject& matchScreen, const ChainTurnScreenDeps& deps);

}  // namespace scrivora
