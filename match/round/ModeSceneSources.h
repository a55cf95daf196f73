#pragma once
// What every mode's match scene takes from the composition root for the local player's
// screens (ModeSceneScreenSources: the drawing context, the canvas answers, the screens'
// services, the clock and the palette; each mode's sources add their own), and what the
// scene makes itself for a source not given (ModeScreenShares: the running match's canvas
// answers, the runtime's clock, the draw module's accolade tracker). Main thread only.
#include <functional>

#include "app/services/RuntimeGameClock.h"
#include "core/GameClock.h"
#include "drawing/canvas/CanvasServices.h"
#include "match/MatchCanvasAnswers.h"
#include "match/prompts/PromptServices.h"
#include "match/round/ModeSceneSteps.h"
#include "platform/runtime/Handle.h"

namespace scrivora {

class DrawingContext;
class PaletteServices;

struct ModeSceneScreenSources {
    // The client's drawing context; null: no screens are built (headless peers).
    DrawingContext* drawing = nullptr;
    // What the canvas asks of the application; null: the match's own plain answers.
    CanvasServices* canvasServices = nullptr;
    // Texts, sounds, music and moderation of the screens.
    MatchScreenServices services;
    // The client's frame clocks (the canvas's gates); null: the scene runtime's own.
    const GameClock* clock = nullptr;
    // The drawing screen's palette's boxes, sounds and texts (null: silent, unanswered).
    PaletteServices* palette = nullptr;
};

template <class TRoundManager>
class ModeScreenShares {
public:
    // `promptShown`: whether the client's reconnect prompt is up (empty: never).
    ModeScreenShares(platform::Runtime& runtime, const KeyboardShortcuts& shortcuts, TRoundManager* roundManager,
                     std::function<bool()> promptShown = {})
        : ownCanvasServices{shortcuts,
                            [rm = platform::Handle<TRoundManager>(roundManager)] {
                                return mode_scene::RunningSpec(rm);
                            },
                            roundManager, std::move(promptShown)},
          runtimeClock(runtime) {}

    CanvasServices& CanvasServicesOf(const ModeSceneScreenSources& sources) {
        return sources.canvasServices != nullptr ? *sources.canvasServices : ownCanvasServices;
    }
    const GameClock& ClockOf(const ModeSceneScreenSources& sources) const {
        return sources.clock != nullptr ? *sources.clock : static_cast<const GameClock&>(runtimeClock);
    }

    MatchCanvasServices ownCanvasServices;
    RuntimeGameClock runtimeClock;
    DrawModuleAccoladeTracker accolades;
};

}  // namespace scrivora
