#pragma once
// Builds the Chain turn screens into the local player's match screen: the drawing screen
// (canvas area "ChainDraw.Canvas", submit button "ChainDraw.Submit", countdown) and the
// guessing screen (drawing area, countdown), the shared get-ready sequence over them,
// and the world objects the strokes live under. The canvas takes the pointer over its
// area through the main camera. Main thread only.
#include <cstdint>
#include <functional>
#include <string>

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
    // Unscaled seconds of the runtime clock (the canvas's gates and submission time).
    std::function<double()> nowSeconds;
    MatchCanvasHooks* canvasHooks = nullptr;
    // The image archive the drawing screen hands each final drawing to (nothing is sent
    // without a client, or while the player keeps data collection off): the client's HTTP
    // client, the archive's base address (ServiceEndpoints when empty) and the interface
    // language by number (English when empty).
    platform::HttpClient* archiveHttp = nullptr;
    std::function<std::string()> archiveBaseUrl = {};
    std::function<std::uint8_t()> archiveLanguage = {};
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
