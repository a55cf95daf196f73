#pragma once
// The screens the local Sync player drives while it applies the host's states, one small
// interface per screen component, the stage pieces it reaches, the services above the
// match framework it asks for, and the set of them the player holds. A null pointer (or
// an empty function) means the piece is not present: phones have no vote chart, no stream
// counter and no audience desks, headless peers and tests have nothing at all; the player
// skips what is missing. Every operation is called on the main thread.
#include "core/RequiredHook.h"
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drawing/GameSpecialMode.h"
#include "drawing/LineInformation.h"
#include "drawing/canvas/CanvasServices.h"
#include "match/ending/EndingPlayerInfo.h"
#include "net/party/SyncedTimerState.h"
#include "net/party/WireOrderedCollections.h"
#include "net/sync/SyncEnums.h"
#include "platform/ui/UiMath.h"

namespace scrivora {

class VectorDrawingContainer;

// One desk of the stage: a player of the match or a member of the stream's audience.
struct SyncDeskEntry {
    std::string Id;
    std::string Nick;
    std::string Character;
    Platform StreamingPlatform = Platform::None;
    std::int32_t Score = 0;
    bool IsOwn = false;
    bool IsDisconnected = false;
    bool operator==(const SyncDeskEntry&) const = default;
};

// What the in-match player list shows a player doing (PlayerListScreen.ActionState).
enum class SyncListAction : std::int32_t { Other = 0, ChoosingWord = 1, Drawing = 2, Guessing = 3 };

// What the canvas hands to the local player for streaming (implemented by SyncZoPlayer).
class ISyncCanvasSender {
public:
    virtual ~ISyncCanvasSender() = default;

    virtual void DrawAddLine(const LineInformation& line) = 0;
    virtual void DrawCallClear() = 0;
    virtual void DrawCallDeletePrecise(std::int32_t lineId) = 0;
    virtual void DrawCallDeleteRow(std::int32_t from, std::int32_t to) = 0;
    virtual void DrawCallUpdatePrecise(std::int32_t lineId, platform::Color color) = 0;
    // A fallen stroke of the gravity mode came to rest: its record with the new points.
    virtual void DrawCallUpdatePosition(std::int32_t lineId, std::int32_t drawId, const LineInformation& line) = 0;
    virtual void DrawCallUpdateRow(std::int32_t from, std::int32_t to, platform::Color color) = 0;
    // The pixel grid as PNG with its hash.
    virtual void SendPixelArtStateIfDrawer(const std::vector<std::uint8_t>& png, std::int32_t hash) = 0;
};

// The canvas of the turn (SyncDrawModule), both for the drawer and for the watchers.
class ISyncDrawScreen {
public:
    virtual ~ISyncDrawScreen() = default;

    // Prepares the canvas for the phase and role; doClear empties it.
    virtual void Configure(bool userIsDrawer, bool doClear) = 0;
    virtual bool HasLines() const = 0;
    virtual bool UserCanDraw() const = 0;
    virtual void SetUserCanDraw(bool canDraw) = 0;
    // Opens the drawer's turn with the word and a copy of the phase timer.
    virtual void Activate(const std::string& word, const SyncedTimerState& timer, bool clearCanvas,
                          bool resetSubcomponents) = 0;
    // Saves and puts back the tool state around the drawer's turn opening.
    virtual void SaveToolState() = 0;
    virtual void RestoreToolState() = 0;
    // The picture as records.
    virtual std::vector<LineInformation> GetDrawingAsLineInfo(bool finishActiveLines, bool normalise) = 0;
    // The drawer's own drawing back from the store (after a reconnection).
    virtual void RestoreOwnDrawing(const VectorDrawingContainer& drawing) = 0;
    // A watcher's canvas takes a whole drawing: strokes it lacks are spawned, strokes not
    // in the drawing are deleted; a pixel-art drawing replaces the grid.
    virtual void ShowDrawing(const VectorDrawingContainer& drawing, bool pixelArt) = 0;
    // Re-initialises the drawing surface (round end).
    virtual void ReinitSurface() = 0;
    // The turn's counters for the drawing accolades.
    virtual DrawModuleAccoladeTracker& Accolades() = 0;
    // The pixel canvas size of the match's grid, -1 without one.
    virtual std::int32_t PixelCanvasWidth() const = 0;
    virtual std::int32_t PixelCanvasHeight() const = 0;

    // The strokes and edits of other peers (the router's live stream).
    virtual void ReceiveLine(const LineInformation& line, bool newlyCreatedByOwner) = 0;
    virtual void ReceiveDeletePrecise(std::int32_t lineId) = 0;
    virtual void ReceiveDeleteBulk(const std::vector<std::int32_t>& lineIdsToKeep) = 0;
    virtual void ReceiveUpdatePrecise(std::int32_t lineId, platform::Color color) = 0;
    virtual void ReceiveClear() = 0;
    // Row edits of the pixel grid: the blocks from..to (inclusive); a range outside the
    // grid is dropped.
    virtual void ReceiveUpdateRow(std::int32_t from, std::int32_t to, platform::Color color) = 0;
    virtual void ReceiveDeleteRow(std::int32_t from, std::int32_t to) = 0;
};

// The guess chat (SyncGuessModule_Abstract).
class ISyncGuessScreen {
public:
    virtual ~ISyncGuessScreen() = default;

    virtual void UpdateCorrectPlayers(const std::vector<std::uint8_t>& correct, int totalPlayers) = 0;
    virtual void DisplayCorrectGuessMsg(const std::string& character, const std::string& nick,
                                        std::optional<platform::Color> color) = 0;
    virtual void Hide() = 0;
    virtual void SetInputActive(bool active) = 0;
    virtual void EnableHeaderButtons(bool enabled) = 0;
};

// The caller's three word buttons.
class ISyncChooseWord {
public:
    virtual ~ISyncChooseWord() = default;

    // Opens with the offered words and a copy of the phase timer, without a timer of its
    // own (nothing picks a word when the time runs out); roundChanged is false after a
    // reconnection, so an earlier choice stays. A pick reports through the submit action.
    virtual void Activate(const std::vector<std::string>& words, const SyncedTimerState& timer, bool roundChanged,
                          std::function<void(std::uint8_t)> submit) = 0;
    virtual void Hide() = 0;
    virtual bool HasSubmitted() const = 0;
    // Sends the made choice again.
    virtual void ResendToHost() = 0;
};

// The prompt for the caller's own word.
class ISyncTypeWordPrompt {
public:
    virtual ~ISyncTypeWordPrompt() = default;

    virtual void ActivateForSelf(std::function<void(const std::string&)> submit,
                                 std::function<std::string()> randomWord, const std::string& character,
                                 const std::string& name) = 0;
    virtual void Hide() = 0;
    virtual bool InputHasFocus() const = 0;
};

// The round display with the turn timer and the possible points.
class ISyncRoundInfo {
public:
    virtual ~ISyncRoundInfo() = default;

    virtual void SetRounds(std::uint32_t currentRound, std::uint32_t roundCount) = 0;
    // Starts the displayed timer on a copy of the phase timer (game time); onExpiry runs
    // when it reaches zero (empty: nothing). Each temporary timer effect starts at
    // effectStartOverride remaining seconds when that is not negative.
    virtual void StartTimer(const SyncedTimerState& timer, std::function<void()> onExpiry,
                            std::int32_t effectStartOverride) = 0;
    virtual void StopTimer() = 0;
    virtual void SetPossiblePoints(const std::string& text) = 0;
    virtual void Deactivate() = 0;
};

// The in-match player list and its tab menu.
class ISyncPlayerList {
public:
    virtual ~ISyncPlayerList() = default;

    virtual bool AllInitialised() const = 0;
    virtual void Initialise(const std::vector<std::string>& playerIds, const std::string& hostId,
                            std::function<void(const std::string&)> kick) = 0;
    virtual void UpdateSubmissionStates(const std::map<std::uint8_t, SyncListAction>& actionByIdx,
                                        const std::map<std::uint8_t, bool>& submittedByIdx) = 0;
    virtual void Destroy() = 0;
};

// The streaming audience's vote chart and guess counter (desktop only).
class ISyncStreamDisplays {
public:
    virtual ~ISyncStreamDisplays() = default;

    virtual void DisplayVotes(const WireOrderedMap<GameSpecialMode, std::int32_t>& votes) = 0;
    virtual void FinaliseVote(GameSpecialMode winner) = 0;
    virtual void HideVoteBox() = 0;
    virtual void ShowGuessCounter(std::int32_t engaged, std::int32_t total, std::int32_t correct) = 0;
    virtual void HideGuessCounter() = 0;
};

// The stage (the desks of Audience_Abstract, BigCurtain, NeonSign and PlayerCellManager);
// the scene's adapter skips a piece its layout lacks.
class ISyncStage {
public:
    virtual ~ISyncStage() = default;

    // Desks.
    virtual bool HasAudience() const = 0;
    virtual void SetUpDesks(int playerCount, bool withAudienceDesks) = 0;
    virtual void SetPlayers(const std::vector<SyncDeskEntry>& entries) = 0;
    virtual void AddAudiencePlayers(const std::vector<SyncDeskEntry>& entries) = 0;
    virtual void UpdatePlayerScores(const std::vector<SyncDeskEntry>& entries) = 0;
    virtual void SetCorrect(const std::string& playerId) = 0;
    virtual void SetBrb(const std::string& playerId) = 0;
    virtual void ResetHighlighting() = 0;
    virtual void SetDarkExceptCorrect() = 0;
    virtual void DeactivateAudience() = 0;
    // Curtain.
    virtual bool HasCurtain() const = 0;
    virtual bool CurtainIsOpen() const = 0;
    virtual void OpenCurtain() = 0;
    virtual void CloseCurtain() = 0;
    virtual void EnsureShadowVisibility(bool visible) = 0;
    // Word sign.
    virtual void HideSign() = 0;
    virtual void SetWordInfo(std::uint8_t count, const std::vector<std::uint8_t>& blankPositions) = 0;
    virtual void SetWord(const std::string& word) = 0;
    virtual void SetNormal() = 0;
    virtual void SetIncorrect() = 0;
    virtual void SetPartialCorrect() = 0;
    virtual void SetCorrectSign() = 0;
    // Turn-order strip.
    virtual bool HasStrip() const = 0;
    virtual int StripCount() const = 0;
    virtual void ResetStrip() = 0;
    virtual void AddStripPlayer(const std::string& id, const std::string& nick, const std::string& character,
                                std::optional<platform::Color> color) = 0;
    virtual void StartRound() = 0;
    virtual void NextPlayer() = 0;
};

// The moderation panel of a streaming caller or drawer.
class ISyncModerationPanel {
public:
    virtual ~ISyncModerationPanel() = default;

    virtual bool EditActive() const = 0;
    virtual void ShowModerateText(const std::string& word) = 0;
    virtual void ExitModeratedControl(bool animate) = 0;
    virtual void ShowTextPrompt(std::function<void(const std::string&)> submit,
                                std::function<std::string()> randomWord) = 0;
    virtual void ShowOptionsPrompt(const std::vector<std::string>& words, std::function<void(std::uint8_t)> submit) = 0;
};

// The services above the match framework; every empty one does nothing (or answers its
// stand-in value).
struct SyncPlayerHooks {
    RequiredHook<void(const SyncedTimerState&)> playSyncSong{"SyncPlayerHooks", "playSyncSong"};
    RequiredHook<void()> stopMusic{"SyncPlayerHooks", "stopMusic"};
    // Played when anyone guesses the word.
    RequiredHook<void()> playCorrectGuessSound{"SyncPlayerHooks", "playCorrectGuessSound"};
    // GamesPlayedTracker "GamesFinished_Sync".
    RequiredHook<void()> countFinishedSyncMatch{"SyncPlayerHooks", "countFinishedSyncMatch"};
    // Required: the in-match chat (the guess module) goes at the match end; the ending has
    // its own. The scene connects it (a headless scene with a named null).
    RequiredHook<void()> destroyIngameChat{"SyncPlayerHooks", "destroyIngameChat"};
    // Required: the match screen's parts switch off under the ending screen. The scene
    // connects it (a headless scene with a named null).
    RequiredHook<void()> deactivateMatchObjects{"SyncPlayerHooks", "deactivateMatchObjects"};
    // MatchDAO.StartOrSetSync.
    RequiredHook<void(std::uint32_t round, const std::vector<LineInformation>& lines, const std::string& nick,
                      const std::string& byId, const std::string& prompt, const std::string& wordList,
                      const std::string& character, GameSpecialMode mode, std::int32_t pixelWidth,
                      std::int32_t pixelHeight)>
        startOrSetSync{"SyncPlayerHooks", "startOrSetSync"};
    // Optional: empty, the Sync scene's own moderation green light.
    OptionalHook<void(const std::string&)> greenLightOwnText;
    // A random word of the match's list for the own-word prompt's dice.
    RequiredHook<std::string()> randomWord{"SyncPlayerHooks", "randomWord"};
    // Required: an audience desk shows the character its member's name maps to
    // (CharacterDictionary.GetFreeCharFromUsername; empty answer: the default head).
    RequiredHook<std::string(const std::string& nick)> characterFromName{"SyncPlayerHooks", "characterFromName"};
    // The player's lobby colour on the turn strip and the correct-guess lines; nothing:
    // the default colour.
    RequiredHook<std::optional<platform::Color>(const std::string& playerId)> playerColor{"SyncPlayerHooks",
                                                                                          "playerColor"};
    // Required: the draw cursor goes back to the default one when the drawing turn ends.
    RequiredHook<void()> setDefaultCursor{"SyncPlayerHooks", "setDefaultCursor"};
    // Whether a streaming chat is connected on this client: then the chosen word and the
    // word choices go to the moderation panel, never on stage.
    RequiredHook<bool()> streamingConnected{"SyncPlayerHooks", "streamingConnected"};
    // Whether this client is a phone (GlobalVars.IsMobile).
    bool isMobile = false;
};

struct SyncPlayerScreens {
    ISyncDrawScreen* DrawModule = nullptr;
    ISyncGuessScreen* GuessModule = nullptr;
    ISyncChooseWord* ChooseWordModule = nullptr;
    ISyncTypeWordPrompt* TypeWordPrompt = nullptr;
    ISyncRoundInfo* RoundInfoDisplay = nullptr;
    ISyncPlayerList* PlayerList = nullptr;
    ISyncStreamDisplays* StreamDisplays = nullptr;
    ISyncStage* Stage = nullptr;
    ISyncModerationPanel* Moderation = nullptr;
};

}  // namespace scrivora
