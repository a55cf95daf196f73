#pragma once
// The screens the local ML player drives while it applies the host's states, one small
// interface per screen component, the services above the match framework it asks for,
// and the set of them the player holds. A null pointer (or an empty function) means the
// piece is not present: headless peers and tests have nothing at all, phones have no
// head row; the player skips what is missing. Every operation runs on the main thread.
#include "core/RequiredHook.h"
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/TextLookup.h"
#include "drawing/GameSpecialMode.h"
#include "drawing/LineInformation.h"
#include "drawing/canvas/CanvasServices.h"
#include "net/party/SyncedTimerState.h"

namespace scrivora {

class VectorDrawingContainer;
namespace MLModeMessages {
struct MLRoundEndState;
}

// What the in-match player list shows a player doing (PlayerListScreen.ActionState).
enum class MLListAction : std::int32_t { Other = 0, ChoosingWord = 1, Drawing = 2 };

// The three word buttons beside the judge robot (MLChooseWordModule).
class IMLChooseWord {
public:
    virtual ~IMLChooseWord() = default;

    // The robot's entrance before the first round's choice (words hidden).
    virtual void PlayIntroAnimation() = 0;
    // Shows the round's three labels; roundChanged false (after a reconnection) keeps the
    // choice made before. Returns the random pick the select-word timer runs at its end.
    virtual std::function<void()> Activate(const std::vector<std::int16_t>& words, bool roundChanged) = 0;
    virtual void Hide() = 0;
    // The host confirmed the choice.
    virtual void SetHasSubmitted() = 0;
    virtual bool HasSubmitted() const = 0;
    // A choice was sent (it may not have reached the host).
    virtual bool HasChosen() const = 0;
    virtual void ResendToHost() = 0;
};

// What the ML canvas hands to the local player (implemented by MLZoPlayer).
class IMLCanvasSender {
public:
    virtual ~IMLCanvasSender() = default;

    virtual void DistributeDrawingPartial(const LineInformation& line) = 0;
    virtual void DrawCallUpdatePrecise(std::int32_t lineId, platform::Color color) = 0;
    // A fallen stroke of the gravity mode came to rest: its record with the new points.
    virtual void DrawCallUpdatePosition(std::int32_t lineId, std::int32_t drawId, const LineInformation& line) = 0;
    virtual void DrawCallClear() = 0;
    virtual void DrawCallDeletePrecise(std::int32_t lineId) = 0;
    virtual void SubmitFinalDrawing(std::int32_t drawingId, const std::vector<LineInformation>& lines) = 0;
    virtual bool TryGenDrawingId(std::int32_t& drawingId) const = 0;
    virtual void SetPleaseWait(bool active) = 0;
};

// The ML canvas (MLDrawModule).
class IMLDrawScreen {
public:
    virtual ~IMLDrawScreen() = default;

    // Opens the drawing turn with the word and a copy of the phase timer.
    virtual void Activate(const std::string& word, const SyncedTimerState& timer, bool prepareAnimation,
                          bool clearCanvas) = 0;
    virtual void Hide() = 0;
    virtual bool HasOwnLines() const = 0;
    // The own strokes, normalised; finishOpen ends the stroke under the pointer first.
    virtual std::vector<LineInformation> OwnLines(bool finishOpen) = 0;
    // The own drawing back from the store (after a reconnection).
    virtual void RestoreOwnDrawing(const VectorDrawingContainer& drawing) = 0;
    // The round's counters for the drawing accolades.
    virtual DrawModuleAccoladeTracker& Accolades() = 0;
};

// The round's presentation of the verdicts (MLPresentationModule).
class IMLPresentation {
public:
    virtual ~IMLPresentation() = default;

    virtual void Activate(const MLModeMessages::MLRoundEndState& verdicts, const SyncedTimerState& hostTimer) = 0;
    virtual void Deactivate() = 0;
};

// The scenery around the screens: the judge robot of the word choice, the tablet with its
// drawing app (TabletMover, AppAppear), the general panel, the phone header and the row
// of heads of the players still choosing.
class IMLScenery {
public:
    virtual ~IMLScenery() = default;

    virtual void ShowRobot(bool shown) = 0;
    virtual void HideTabletNow() = 0;
    virtual void SlideTabletAway() = 0;
    virtual void SlideTabletIn() = 0;
    // The tablet and the drawing app in place at once (after a reconnection).
    virtual void PlaceTabletNow() = 0;
    virtual void OpenDrawingApp() = 0;
    virtual double TabletSlideSeconds() const = 0;
    virtual double AppAppearSeconds() const = 0;
    virtual void ShowGeneral(bool shown) = 0;
    // The phone's header text; false when the layout has none.
    virtual bool HasHeader() const = 0;
    virtual void SetHeader(bool shown, const std::string& text) = 0;
    // The head row; false when the layout has none.
    virtual bool HasHeadRow() const = 0;
    virtual void HideHeadRow() = 0;
    virtual void FillHeadRow(const std::vector<std::string>& playerIds) = 0;
    virtual void MarkHeadRowChosen(const std::vector<std::string>& chosenIds) = 0;
};

// The two round displays (RoundInfoDisplay of the word choice, RoundInfoDisplayML).
class IMLRoundInfo {
public:
    virtual ~IMLRoundInfo() = default;

    virtual void SetRounds(std::uint32_t round, std::uint32_t roundCount) = 0;
    virtual void SetWord(const std::string& word, bool difficult) = 0;
};

// The select-word countdown (Timer).
class IMLSelectWordTimer {
public:
    virtual ~IMLSelectWordTimer() = default;

    virtual void Start(const SyncedTimerState& timer, std::function<void()> onEnd) = 0;
    virtual void Stop() = 0;
};

// The waiting screen with the players' avatars (PlayerListScreen).
class IMLWaitScreen {
public:
    virtual ~IMLWaitScreen() = default;

    virtual bool AllInitialised() const = 0;
    virtual void Initialise(const std::vector<std::string>& playerIds, const std::string& hostId,
                            std::function<void(const std::string&)> kick) = 0;
    virtual void UpdateSubmissionStates(MLListAction action, const std::map<std::uint8_t, bool>& submittedByIdx) = 0;
    virtual void Show(bool shown) = 0;
    virtual void Destroy() = 0;
};

// The services above the match framework; every empty one does nothing (or answers its
// stand-in value).
struct MLPlayerHooks {
    // LabelDictionary.GetLocalisedLabel (stand-in: "label N").
    // Optional: empty, the scene takes its screens' label texts.
    OptionalHook<std::string(std::int16_t label, bool withPrefix)> labelText;
    // UI texts by key (stand-in: the key).
    const TextLookup* uiTexts = nullptr;
    // BGMProvider.PlayMLChoiceSong, positioned by the phase timer, and BGMProvider.Stop;
    // the drawing song is the canvas's own cue ("MLDraw").
    RequiredHook<void(const SyncedTimerState& phaseTimer)> playChoiceSong{"MLPlayerHooks", "playChoiceSong"};
    RequiredHook<void()> stopMusic{"MLPlayerHooks", "stopMusic"};
    // GamesPlayedTracker "GamesFinished_ML".
    RequiredHook<void()> countFinishedMLMatch{"MLPlayerHooks", "countFinishedMLMatch"};
    // Optional: empty, the scene removes its own in-match chat.
    OptionalHook<void()> destroyIngameChat;
    // Deactivates every child object of the player object (the match screens).
    // Optional: empty, the scene switches off its own match screen.
    OptionalHook<void()> deactivateMatchObjects;
    // MatchDAO.StartOrSetML.
    RequiredHook<void(std::uint32_t round, const std::vector<LineInformation>& lines, const std::string& nick,
                      const std::string& byId, const std::string& word, const std::string& character, bool correct,
                      GameSpecialMode mode, float confidence, bool last)>
        startOrSetML{"MLPlayerHooks", "startOrSetML"};
    // Whether this client is a phone (GlobalVars.IsMobile).
    bool isMobile = false;
};

struct MLPlayerScreens {
    IMLChooseWord* ChooseWordModule = nullptr;
    IMLDrawScreen* DrawModule = nullptr;
    IMLPresentation* PresentationModule = nullptr;
    IMLScenery* Scenery = nullptr;
    IMLRoundInfo* RoundInfo = nullptr;
    IMLSelectWordTimer* TimerSelectWord = nullptr;
    IMLWaitScreen* WaitScreen = nullptr;
};

}  // namespace scrivora
