#pragma once
// The screens the local Chain player drives while it applies the host's states, one small
// interface per screen component, and the set of them the player holds. A null pointer in
// ChainPlayerScreens means the screen is not present (phones have no head row and no
// audience displays; headless peers and tests have none at all): the player skips it.
//
// The screens call the player back through IChainPlayerActions (submissions, the stroke
// stream, word choices), so they need not know the player class.
//
// This header only grows: names and signatures stay as they are once published. Every
// operation is called on the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "drawing/GameSpecialMode.h"
#include "drawing/LineInformation.h"
#include "drawing/canvas/CanvasServices.h"
#include "net/party/SyncedTimerState.h"
#include "net/party/WireOrderedCollections.h"
#include "net/sync/SyncEnums.h"

namespace scrivora {

class VectorDrawingContainer;
class ChainSummary;
namespace ChainModeMessages {
class ChainRoundEndState;
}

// One head shown beside a prompt or in a header bubble.
struct ChainPlayerHead {
    std::string Name;                        // the display-safe name ("?" for an unknown author)
    std::string Character;                   // the character id drawn as the head
    Platform HeadPlatform = Platform::None;  // an audience author's stream platform
    bool IsPlaceholder = false;              // the placeholder head (GU-355): unknown or random word
};

// The three heads of a header bubble: the local player and its two neighbours.
struct ChainHeaderHeads {
    ChainPlayerHead Me;
    ChainPlayerHead Prev;
    ChainPlayerHead Next;
};

// What the player lists show a player doing while it has not submitted.
enum class ChainPlayerListAction : std::uint8_t { Other = 0, Guessing = 1, Drawing = 2, ChoosingWord = 3 };

// The player's operations the screens call (implemented by the local ChainZoPlayer).
class IChainPlayerActions {
public:
    virtual ~IChainPlayerActions() = default;

    // The word chooser's pick (index into the offered words); also its re-send.
    virtual void SendOwnWord(std::uint8_t wordIndex) = 0;
    // The typed start word for the neighbour (empty: the host picks one).
    virtual void ForwardWordChoiceToHost(const std::string& word) = 0;
    // The decision on a proposed start word.
    virtual void ForwardWordAcceptToHost(bool accept) = 0;
    // The guess of the guessing screen; isResend for a repeat the host has not recorded.
    virtual void SubmitGuess(const std::string& guess, bool isResend) = 0;
    // The finished drawing of this turn (lines normalised, active lines finished).
    virtual void SubmitFinalDrawing(std::int32_t drawingId, const std::vector<LineInformation>& lines,
                                    bool isResend) = 0;
    // The own drawing id of the current turn; false (id 0) while no state is known.
    virtual bool TryGenDrawingId(std::int32_t& drawingId) const = 0;
    // One finished stroke (or one an undo restored), already converted to a normalised
    // record (shifted by gravity in the Weight mode). Returns the record as it was sent:
    // a stroke too large for one message is simplified, and the canvas must keep the
    // returned record in place of the original so that every peer's copy hashes alike.
    virtual LineInformation DistributeDrawingPartial(const LineInformation& line) = 0;
    // Every own stroke of the canvas again, in order (after a reconnection).
    virtual void DistributeDrawingFully() = 0;
    // A pixel-art snapshot of the canvas (PNG bytes), on every pixel-art change.
    virtual void SendPixelArtUpdate(const std::vector<std::uint8_t>& png) = 0;
    // The live edits of the drawing turn.
    virtual void DrawCallUpdatePrecise(std::int32_t lineId, std::int32_t color) = 0;
    virtual void DrawCallUpdateRow(std::int32_t fromId, std::int32_t toId, std::int32_t color) = 0;
    // A fallen stroke of the gravity mode came to rest: its record with the new points.
    virtual void DrawCallUpdatePosition(std::int32_t lineId, std::int32_t drawId, const LineInformation& line) = 0;
    virtual void DrawCallDeletePrecise(std::int32_t lineId) = 0;
    virtual void DrawCallDeleteRow(std::int32_t fromId, std::int32_t toId) = 0;
    virtual void DrawCallClear() = 0;
};

// The drawing screen of a drawing turn, with its canvas and pixel-art host.
class IChainDrawModule {
public:
    virtual ~IChainDrawModule() = default;

    // Opens the turn: the word, a copy of the phase timer, whether to play the get-ready
    // animation, whether to clear the canvas, whether to reset tools and undo history.
    virtual void SetActive(const std::string& word, const SyncedTimerState& timer, bool showGetReady, bool clearCanvas,
                           bool resetToolsAndUndo) = 0;
    virtual void Hide() = 0;
    virtual bool IsShowing() const = 0;
    // Whether the player submitted this turn's drawing, and when (unscaled seconds of the
    // runtime clock).
    virtual bool HasSubmitted() const = 0;
    virtual double TimeOfLastSubmission() const = 0;
    // The canvas as records: finishing active lines first when asked, normalised when asked.
    virtual std::vector<LineInformation> GetDrawingAsLineInfo(bool finishActiveLines, bool normalise) = 0;
    // Whether the canvas holds strokes of the local player.
    virtual bool HoldsOwnLines() const = 0;
    // Puts a drawing back on the canvas as the player's own (after a reconnection).
    virtual void RestoreOwnDrawing(const VectorDrawingContainer& drawing, bool newlyCreatedByOwner) = 0;
    // The turn's counters for the drawing accolades (reset at each non-reconnect turn).
    virtual DrawModuleAccoladeTracker& Accolades() = 0;
    // The special stroke mode the canvas draws in (Weight shifts strokes by gravity).
    virtual GameSpecialMode SpecialMode() const = 0;

    // The pixel-art host of the canvas.
    virtual void ClearPixelArtHost() = 0;
    virtual void SetPixelArtHostActive(bool active) = 0;
    // Prepares the host for the match's grid granularity (the round-end presentation).
    virtual void SetUpPixelArtHost(std::int32_t granularity) = 0;
    // The last pixel-art canvas size (-1 when none was set up).
    virtual std::int32_t LastCanvasWidth() const = 0;
    virtual std::int32_t LastCanvasHeight() const = 0;
};

// The guessing screen of a guessing turn.
class IChainGuessModule {
public:
    virtual ~IChainGuessModule() = default;

    // Opens the turn on a drawing: its lines, the phase timer, whether to play the
    // get-ready animation and whether to drop a guess typed before a reconnection.
    virtual void SetActive(const std::vector<LineInformation>& lines, const SyncedTimerState& timer, bool showGetReady,
                           bool clearCachedGuess) = 0;
    // A newer version of the drawing being guessed.
    virtual void UpdateDrawing(const std::vector<LineInformation>& lines) = 0;
    virtual void Hide() = 0;
    virtual bool IsShowing() const = 0;
    virtual bool HasSubmitted() const = 0;
    // The host lists the guess as recorded: show the screen as submitted.
    virtual void SetSubmitted() = 0;
    // Sends the submitted guess again (SubmitGuess with isResend).
    virtual void ResendGuessToHost() = 0;
    // Gives the keyboard focus back to the guess input.
    virtual void SetInputFocus() = 0;
};

// Pick one of three offered start words.
class IChooseWordModule {
public:
    virtual ~IChooseWordModule() = default;

    // Opens with the offered words and a copy of the phase timer; roundChanged is false
    // after a reconnection, so an earlier choice stays. The chooser picks at random when
    // its timer runs out and reports through IChainPlayerActions::SendOwnWord.
    virtual void Activate(const std::vector<std::string>& words, const SyncedTimerState& timer, bool roundChanged) = 0;
    virtual void Hide() = 0;
    virtual bool HasSubmitted() const = 0;
    // The host lists the choice as recorded.
    virtual void SetSubmitted() = 0;
    // Sends the made choice again.
    virtual void ResendToHost() = 0;
};

// Type a start word for the neighbour.
class ITypeWordPrompt {
public:
    virtual ~ITypeWordPrompt() = default;

    // Opens for the neighbour: the own head, the neighbour's head, the submit action and
    // the source of a random word (the dice button).
    virtual void ActivateForNeighbour(const ChainPlayerHead& me, const ChainPlayerHead& neighbour,
                                      std::function<void(const std::string&)> submit,
                                      std::function<std::string()> randomWord) = 0;
    virtual void Hide() = 0;
    // Whether the word input has the keyboard focus.
    virtual bool InputHasFocus() const = 0;
};

// Accept or reject a proposed start word.
class IAcceptWordPrompt {
public:
    virtual ~IAcceptWordPrompt() = default;

    // Opens with the own head, the head of who proposed the word, the decision action and
    // the word.
    virtual void Activate(const ChainPlayerHead& me, const ChainPlayerHead& provider,
                          std::function<void(bool accept)> decide, const std::string& word) = 0;
    virtual void Hide() = 0;
};

// The get-ready animation before a turn (the turn screens start it themselves).
class IGetReadyPrompt {
public:
    virtual ~IGetReadyPrompt() = default;
    virtual void Hide() = 0;
};

// The round counter with the phase timer.
class IRoundInfoDisplay {
public:
    virtual ~IRoundInfoDisplay() = default;

    virtual void Show() = 0;
    // "round current of total".
    virtual void SetRound(std::uint32_t currentRound, std::uint32_t roundCount) = 0;
    // Starts the counter's timer on a copy of the phase timer (game time); onExpiry runs
    // when it runs out (empty: nothing).
    virtual void StartTimer(const SyncedTimerState& timer, std::function<void()> onExpiry) = 0;
    // Drops the expiry action of the running timer (a submission made it moot).
    virtual void RemoveTimerAction() = 0;
    // Hides the counter and stops its timer.
    virtual void Deactivate() = 0;
};

// The round-end presentation with its vote and curation.
class IChainPresentationManager {
public:
    virtual ~IChainPresentationManager() = default;

    // Hides the presentation (a state of another phase arrived).
    virtual void HideOnWrongState() = 0;
    // The chain being presented, or null.
    virtual const ChainSummary* CurrentChain() const = 0;
    // Starts presenting another chain.
    virtual void PrepareNewChain(const std::shared_ptr<ChainSummary>& chain) = 0;
    // One round-end state with the host's presentation timer (a copy of the phase timer).
    virtual void HandleNewState(const ChainModeMessages::ChainRoundEndState& roundEnd,
                                const SyncedTimerState& timer) = 0;
    // The host's vote result for the chain being presented.
    virtual void HandleVoteResultForWordMatch(bool wordsMatch) = 0;
};

// The row of turn bubbles above the canvas.
class IChainBubbleManager {
public:
    virtual ~IChainBubbleManager() = default;

    // One bubble per turn; expandFirst opens the first one wide.
    virtual void SetNrOfBubbles(std::uint32_t count, bool expandFirst) = 0;
    // Index of the active bubble, -1 for none.
    virtual std::int32_t ActiveBubbleIndex() const = 0;
    // Whether bubble index exists and is a header bubble.
    virtual bool HasHeaderBubble(std::int32_t index) const = 0;
    virtual void SetUpPlayers(std::int32_t index, const ChainHeaderHeads& heads) = 0;
    // Shows the header's buttons.
    virtual void ShowSpine() = 0;
    virtual void GoToBubble(std::int32_t index, bool disable) = 0;
    // Marks bubbles from..to (inclusive) as past.
    virtual void SetBubblesDone(std::int32_t from, std::int32_t to, bool animate) = 0;
    virtual void ClearAndHide() = 0;
    virtual void Hide() = 0;
    // Whether the active bubble is a guess bubble whose input is active and selected.
    virtual bool IsGuessInputActiveAndSelected() const = 0;
};

// The please-wait overlay with every player's submission state.
class IPlayerListScreen {
public:
    virtual ~IPlayerListScreen() = default;

    virtual bool AllInitialised() const = 0;
    // Fills the lists with the starting players (account ids), the host's account id
    // (empty: no host) and the kick action (account id).
    virtual void Initialise(const std::vector<std::string>& playerIds, const std::string& hostId,
                            std::function<void(const std::string&)> kick) = 0;
    // One player's submission mark with what the others wait for.
    virtual void SetSubmitted(const std::string& playerId, bool submitted, ChainPlayerListAction action) = 0;
    // Shows the overlay's object (not yet the overlay).
    virtual void ShowObject() = 0;
    virtual void ShowOverlay() = 0;
    virtual void HideOverlay() = 0;
    // Removes the overlay at the match end.
    virtual void Destroy() = 0;
};

// The row of heads of the players still choosing or accepting a word (desktop only).
class IWaitForPlayersCharHeadRow {
public:
    virtual ~IWaitForPlayersCharHeadRow() = default;

    // Shows the row with the given players (the keys of the submission marks).
    virtual void Activate(const std::vector<std::uint8_t>& playerIdx) = 0;
    virtual void UpdateMarks(const WireOrderedMap<std::uint8_t, bool>& submittedByIdx) = 0;
    virtual void Hide() = 0;
};

// The streaming audience's modifier vote box and word-suggestion hat (desktop only).
class IStreamVoteDisplays {
public:
    virtual ~IStreamVoteDisplays() = default;

    virtual void ShowModeVote(std::int32_t numberOfVotes) = 0;
    // The poll finished with this winner (a GameSpecialMode value).
    virtual void FinaliseModeVote(std::int32_t winner) = 0;
    virtual void HideModeVoteBox() = 0;
    virtual void ShowSuggestHat(std::int32_t numberOfSuggestedWords, bool isHost) = 0;
    virtual void HideSuggestHat() = 0;
    // The poll's votes per modifier; the default shows their total through ShowModeVote.
    virtual void ShowModeVoteCounts(const WireOrderedMap<GameSpecialMode, std::int32_t>& votes) {
        std::int32_t total = 0;
        for (const auto& [mode, count] : votes) total += count;
        ShowModeVote(total);
    }
};

// The screens of the local player's match screen; null = not present.
struct ChainPlayerScreens {
    IChainBubbleManager* ChainHeader = nullptr;
    IWaitForPlayersCharHeadRow* WaitForPlayersCharHeadRow = nullptr;
    IChooseWordModule* ChooseWordModule = nullptr;
    ITypeWordPrompt* TypeWordPrompt = nullptr;
    IAcceptWordPrompt* AcceptWordPrompt = nullptr;
    IStreamVoteDisplays* StreamVoteDisplays = nullptr;
    IChainDrawModule* DrawModule = nullptr;
    IChainGuessModule* GuessModule = nullptr;
    IChainPresentationManager* PresentationManager = nullptr;
    IRoundInfoDisplay* RoundInfoDisplay = nullptr;
    IGetReadyPrompt* GetReadyPrompt = nullptr;
    IPlayerListScreen* WaitScreenWithAvatars = nullptr;
};

}  // namespace scrivora
