#pragma once
// The local player's ML match screen in code, as the scene carries it: the judge robot
// and the three word buttons ("MLChooseWord.Option0" to 2) with the select-word countdown,
// the tablet ("MLTablet", a TabletMover) with the drawing app (an AppAppear) holding the
// canvas ("MLDraw.Canvas"), its countdown and submit button ("MLDraw.Submit"), the
// presentation on the tablet (cards, judge, stars and the redrawn strokes), the round
// display, the row of heads of the players still choosing and the waiting screen. The
// art is generated: panels, and the robot drawn for each skin and animation it plays
// (MLJudgeArt.h). Main thread only; everything lives on the screen canvas.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/GameClock.h"
#include "core/RequiredHook.h"
#include "lobby/cards/WaitForPlayersCharHeadRow.h"
#include "match/canvas/MatchCanvasHooks.h"
#include "match/prompts/PromptServices.h"
#include "modes/ai/ml/player/MLPlayerScreens.h"
#include "platform/ui/UiMath.h"

namespace scrivora::platform {
class HttpClient;
class SceneObject;
}  // namespace scrivora::platform

namespace scrivora {

class CanvasServices;
class ICharacterViews;
class DrawingContainerLookup;
class DrawingContext;
class ZoPlayer;
class MatchCanvasHooks;
class PaletteServices;
class MatchContext;
class MLChooseWordModule;
class MLDrawModule;
class MLRoundManager;
class MLPresentationModule;
struct DrawModuleAccoladeTracker;

struct MLScreenDeps {
    DrawingContext& drawing;
    CanvasServices& canvasServices;
    DrawModuleAccoladeTracker& accolades;
    MatchScreenServices services;
    // The client's clock: its unscaled time gates the canvas.
    const GameClock& clock;
    // The canvas's brush options (null: the running ML match's).
    MatchCanvasHooks* canvasHooks = nullptr;
    // LabelDictionary: a label's text with or without its prefix, and its prefix.
    // Required: the word choice, the presentation and the verdicts name every label by it.
    RequiredHook<std::string(std::int16_t label, bool withPrefix)> labelText{"MLScreenDeps", "labelText"};
    // Required: the presentation puts the label's article before it.
    RequiredHook<std::string(std::int16_t label)> labelPrefix{"MLScreenDeps", "labelPrefix"};
    // PlayerColorTracker.TryGetColorForUser.
    // Required: the presentation shows each drawer in their lobby colour.
    RequiredHook<std::optional<platform::Color>(const std::string& playerId)> playerColor{"MLScreenDeps",
                                                                                          "playerColor"};
    // ArchiveImage.SendImage of a submitted drawing.
    // Optional: empty, the archive over archiveHttp takes it.
    OptionalHook<void(const std::string& word, std::vector<LineInformation> lines)> offerToArchive{};
    // The image archive's client; null: no archive.
    platform::HttpClient* archiveHttp = nullptr;
    // The presentation's drawing store and players.
    // Optional: empty, the running ML match's drawing store answers.
    OptionalHook<DrawingContainerLookup*()> drawings{};
    // Optional: empty, the running ML match's players answer.
    OptionalHook<const ZoPlayer*(const std::string& playerId)> player{};
    // The palette's sounds, prompts and texts (none: silent, prompts unanswered).
    PaletteServices* palette = nullptr;
    // The heads of the row of players still choosing (null: blank heads).
    ICharacterViews* characters = nullptr;
    // A player of the head row by id.
    // Optional: empty, the running ML match's players answer.
    OptionalHook<std::optional<WaitingPlayer>(const std::string& playerId)> waitingPlayer{};
    // The round manager of the match the screens belong to (null: none, as in a screen test).
    MLRoundManager* roundManager = nullptr;
    // The interface language by number, which the archived drawings are filed under.
    // Required: a drawing archived without it is filed as English.
    RequiredHook<std::uint8_t()> archiveLanguage{"MLScreenDeps", "archiveLanguage"};
    // The image archive's base address. Required: without it nothing is archived.
    RequiredHook<std::string()> archiveBaseUrl{"MLScreenDeps", "archiveBaseUrl"};
};

struct MLMatchScreens {
    MLPlayerScreens screens;
    MLChooseWordModule* chooseWord = nullptr;
    MLDrawModule* draw = nullptr;
    MLPresentationModule* presentation = nullptr;
    std::unique_ptr<IMLScenery> scenery;
    std::unique_ptr<IMLRoundInfo> roundInfo;
    std::unique_ptr<IMLSelectWordTimer> selectTimer;
    std::unique_ptr<IMLWaitScreen> waitScreen;
    // The canvas's brush options when the deps gave none: the running match's.
    std::unique_ptr<MatchCanvasHooks> ownCanvasHooks;
};

// Builds the screens under `matchScreen` (a screen canvas root); the canvas sends through
// the local ML player, looked up at each call.
std::unique_ptr<MLMatchScreens> BuildMLMatchScreens(platform::SceneObject& matchScreen, MLScreenDeps deps);

}  // namespace scrivora
