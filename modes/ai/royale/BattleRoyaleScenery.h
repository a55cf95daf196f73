#pragma once
// What a player sees of the battle-royale scene, built in code over a screen canvas: the
// ships with their seats and the own ship's thumbnails, the GU-355 creature, the escape
// pods and the evaluation board (plugged into the match manager as its finale), the
// canvas on its sliding tablet with the round information and the epic look, the top
// display (remaining players, the drawing countdown, the data transfer), the begin
// waiter's countdown and player count, the practice and leaderboard buttons, the red fade
// and the winner's and loser's closing dialogues. A view component mirrors the manager's
// and the waiter's view fields onto these widgets each frame. On phones (GlobalVars::
// IsMobile) the canvas is larger, the round information sits in a strip above it and is
// announced over it, the players are listed at the right and the ships zoom in for each
// round. Sizes are in the 1280x720 reference canvas, origin centred. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "core/TextLookup.h"
#include "drawing/LineInformation.h"
#include "modes/ai/royale/match/BattleRoyaleMatchManager.h"
#include "modes/ai/royale/ships/BattleRoyaleSceneryServices.h"
#include "modes/ai/royale/ships/RoyaleShipsScene.h"

namespace scrivora::platform {
class HttpClient;
class Runtime;
class SceneObject;
}  // namespace scrivora::platform

namespace scrivora {

class BREvaluationBoard;
class BattleRoyalDrawModule;
class CanvasServices;
class DrawingContext;
class PaletteServices;
class FrontShipThumbnails;
class MLBRGU355Controller;
class Podmanager;
class TabletMover;

struct BattleRoyaleScenerySources {
    // The client's drawing context; null: no scenery is built (headless clients).
    DrawingContext* drawing = nullptr;
    // What the canvas asks of the application; null: plain answers of the scenery's own.
    CanvasServices* canvasServices = nullptr;
    // Characters, sounds, the own id and the random source of the ships and finale pieces.
    std::shared_ptr<BRSceneryServices> scenery;
    // LabelDictionary.GetLocalisedLabel(index, prefix); empty: "label <index>".
    RequiredHook<std::string(std::int16_t label, bool withPrefix)> labelText{"BattleRoyaleScenerySources", "labelText"};
    // MLProcessor.Predict: the label of a drawing (-1: none) and its decency flag.
    // Optional: only a machine that runs the classifier model has it; then nothing is guessed.
    OptionalHook<std::int16_t(const std::vector<LineInformation>& lines)> classify;
    // Optional: only a machine that runs the classifier model has it.
    OptionalHook<bool(const std::vector<LineInformation>& lines)> isDecent;
    // ArchiveImage.SendImage for AIBattleRoyal (empty: the archive over archiveHttp, and
    // without that nothing is archived).
    // Optional: empty, the scenery's own ArchiveImage sends over archiveHttp.
    OptionalHook<void(const std::string& word, const std::vector<LineInformation>& lines)> archive;
    platform::HttpClient* archiveHttp = nullptr;
    // The interface language by number, which the archived drawings are filed under.
    // Required: a drawing archived without it is filed as English.
    RequiredHook<std::uint8_t()> archiveLanguage{"BattleRoyaleScenerySources", "archiveLanguage"};
    // The image archive's base address (the client's endpoints). Required: without it
    // nothing is archived.
    RequiredHook<std::string()> archiveBaseUrl{"BattleRoyaleScenerySources", "archiveBaseUrl"};
    // BGMProvider.Transition ("Epic", "Silence").
    RequiredHook<void(const std::string& transition)> musicTransition{"BattleRoyaleScenerySources", "musicTransition"};
    // ZoInventory.AddCharacterToCachedInventory at price 0, and a character's name.
    // Optional: a client without the account's inventory keeps no reward.
    OptionalHook<void(const std::string& characterId)> addCharacterToCachedInventory;
    // Optional: a client without the character catalogue shows the ids.
    OptionalHook<std::string(const std::string& characterId)> characterName;
    // GameCursors: the drawing cursor (true) or the default one.
    RequiredHook<void(bool drawing)> drawingCursor{"BattleRoyaleScenerySources", "drawingCursor"};
    // The canvas tools' UI texts by key ("Brush", "UndoStroke", ...); null: the key.
    const TextLookup* uiTexts = nullptr;
    // The canvas palette's sounds, prompts and texts (the client's); null: silent.
    PaletteServices* palette = nullptr;
    RoyaleShipsLayout ships;
};

// The pieces built, for the composition root and tests.
struct BattleRoyaleScenery {
    platform::SceneObject* canvas = nullptr;         // the controls' overlay
    platform::SceneObject* sceneryCanvas = nullptr;  // ships, creature, pods, board
    RoyaleShips ships;
    BREvaluationBoard* board = nullptr;
    Podmanager* pods = nullptr;
    MLBRGU355Controller* creature = nullptr;
    FrontShipThumbnails* thumbnails = nullptr;
    BattleRoyalDrawModule* draw = nullptr;
    TabletMover* tablet = nullptr;
    TabletMover* topDisplay = nullptr;
    BattleRoyalFinaleHooks* finale = nullptr;
};

// Builds the scenery into the runtime's active scene and wires it into `hooks` (ship
// pulses, character animations, the top display, the creature's sounds) and into the
// manager and the waiter (ships, canvas, finale). Call before `manager.Configure(hooks)`.
BattleRoyaleScenery BuildBattleRoyaleScenery(platform::Runtime& runtime, BattleRoyalMatchManager& manager,
                                             BattleRoyalMatchBeginWaiter& waiter, BattleRoyalMatchHooks& hooks,
                                             BattleRoyaleScenerySources sources);

}  // namespace scrivora
