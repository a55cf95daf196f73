#pragma once
// The local player's Sync match screen in code, as the scene carries it: the canvas in
// the middle of the stage (its area "SyncDraw.Canvas"), the round display with the turn
// timer ("SyncRound.Timer") and the possible points, the three word buttons and the
// own-word prompt, and the guess chat (the desktop chat panel, "Chat.Input"). With
// GlobalVars::IsMobile() the phone layout: the same pieces in the left half, the guess
// chat a text-only SyncGuessModule_M ("Chat.Text") with the counter of correct guessers
// ("SyncGuess.Counter") beside its input. The
// stage's pieces are reached through their published instances (SyncStageAdapter), the
// client's moderation panel through the match.
// Main thread only; everything lives on the screen canvas, as long as the scene.
#include <functional>
#include <memory>
#include <string>

#include "core/GameClock.h"
#include "match/chatui/IngameChat.h"
#include "match/prompts/PromptServices.h"
#include "modes/sync/player/SyncPlayerScreens.h"

namespace scrivora {

class CanvasServices;
class ChooseWordModule;
class DrawingContext;
class MatchCanvasHooks;
class MatchContext;
class PaletteServices;
class SyncDrawModule;
class SyncGuessModule_Abstract;
class SyncRoundManager;
class TypeWordPrompt;
struct DrawModuleAccoladeTracker;

struct SyncScreenDeps {
    DrawingContext& drawing;
    CanvasServices& canvasServices;
    DrawModuleAccoladeTracker& accolades;
    MatchContext& match;
    MatchScreenServices services;
    ChatPanelServices chat;
    // The client's frame clocks: the canvas's gates read unscaled time.
    const GameClock& clock;
    MatchCanvasHooks* canvasHooks = nullptr;
    // The palette's sounds, prompts and texts (none: silent, prompts unanswered).
    PaletteServices* palette = nullptr;
    // The round manager of the match the screens belong to (null: none, as in a screen test).
    SyncRoundManager* roundManager = nullptr;
};

struct SyncMatchScreens {
    SyncPlayerScreens screens;
    SyncDrawModule* draw = nullptr;
    SyncGuessModule_Abstract* guess = nullptr;  // SyncGuessModule, on phones SyncGuessModule_M
    ChooseWordModule* chooseWord = nullptr;
    TypeWordPrompt* typeWord = nullptr;
    std::unique_ptr<ISyncChooseWord> chooseAdapter;
    std::unique_ptr<ISyncTypeWordPrompt> typeAdapter;
    std::unique_ptr<ISyncRoundInfo> roundInfo;
    std::unique_ptr<ISyncStage> stage;
    std::unique_ptr<ISyncModerationPanel> moderation;
};

// Builds the screens under `matchScreen` (a screen canvas root); the canvas sends through
// the local Sync player, looked up at each call.
std::unique_ptr<SyncMatchScreens> BuildSyncMatchScreens(platform::SceneObject& matchScreen, SyncScreenDeps deps);

// Where the desktop screen's drawing area is centred (the big curtain closes there).
platform::Vector2 SyncDesktopCanvasCentre();

}  // namespace scrivora
