/*
 * Implements the screen interfaces of the local Chain player with small structs that log their
 * calls or keep the latest state in public fields. FakeScreens owns one of each, and Screens()
 * passes their addresses to the player, so a test reads and sets the same objects the player is
 * calling. Because the logging fakes share one CallLog, the order of calls across different
 * screens can be checked. Callbacks passed to the prompts are stored, so a test can answer for the
 * user by running them.
 */
#pragma once
// Recording stand-ins for every screen the local Chain player drives: each call is written
// to one shared log ("Draw.SetActive word clear=1"), and the answers the player asks for
// (submitted? own lines? showing?) are plain fields the test sets. The pieces every mode's
// fakes share are in testsupport/match/LocalPlayerFakes.h.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "drawing/VectorDrawingContainer.h"
#include "modes/chain/player/ChainPlayerScreens.h"
#include "testsupport/match/CallLog.h"
#include "testsupport/match/LocalPlayerFakes.h"

namespace scrivora::chain_test {

// The message headers of what the Chain player sends, as the tests read them off the wire.
inline constexpr std::uint8_t kAddSingleLine = 22;
// 25 is 0x19, the byte that opens the SendWordAccept row in ChainModeWireTest.cpp. These constants
// have to stay in step with the headers on the wire.
inline constexpr std::uint8_t kSendWordAccept = 25;
inline constexpr std::uint8_t kSendGuess = 26;
inline constexpr std::uint8_t kDrawingFinished = 27;
inline constexpr std::uint8_t kRecordDrawingV = 51;
inline constexpr std::uint8_t kSendLogsAtSessionEnd = 116;
inline constexpr std::uint8_t kAccoladeData = 201;

using testsupport::CallLog;
using testsupport::WritesToLog;

// Stands in for the drawing canvas. SetActive and Hide keep showing up to date by themselves, but
// submitted, ownLines and submittedAt change only when a test assigns them.
struct FakeDrawModule final : testsupport::FakeCanvasOf<IChainDrawModule>, WritesToLog {
    using WritesToLog::WritesToLog;
    bool showing = false, submitted = false, ownLines = false;
    double submittedAt = 0;
    std::vector<std::size_t> restored;  // line counts of restored drawings
    // The unnamed arguments, the timer among them, are not logged, so a test can't check them
    // here. The bool prints as 0 or 1, as in "Draw.SetActive sun clear=0".
    void SetActive(const std::string& word, const SyncedTimerState&, bool, bool clearCanvas, bool) override {
        showing = true;
        log.Add("Draw.SetActive " + word + " clear=" + std::to_string(clearCanvas));
    }
    void Hide() override {
        showing = false;
        log.Add("Draw.Hide");
    }
    bool IsShowing() const override { return showing; }
    bool HasSubmitted() const override { return submitted; }
    double TimeOfLastSubmission() const override { return submittedAt; }
    // Returns the same lines whatever the two flags say. The field comes from a base, and a test
    // fills it to decide what the player reads off the canvas.
    std::vector<LineInformation> GetDrawingAsLineInfo(bool, bool) override { return lines; }
    bool HoldsOwnLines() const override { return ownLines; }
    // The line count goes into restored and only the call into the log. Neither showing nor
    // ownLines changes, so a test that needs HoldsOwnLines to be true afterwards must set it.
    void RestoreOwnDrawing(const VectorDrawingContainer& drawing, bool) override {
        restored.push_back(drawing.NumLines());
        log.Add("Draw.Restore");
    }
    GameSpecialMode SpecialMode() const override { return GameSpecialMode::Normal; }
    void ClearPixelArtHost() override { log.Add("Draw.ClearPixelArt"); }
    void SetPixelArtHostActive(bool active) override { log.Add("Draw.PixelArt " + std::to_string(active)); }
    void SetUpPixelArtHost(std::int32_t) override { log.Add("Draw.SetUpPixelArt"); }
    std::int32_t LastCanvasWidth() const override { return -1; }
    std::int32_t LastCanvasHeight() const override { return -1; }
};

// Telling this fake that it was submitted does not make it so: SetSubmitted and ResendGuessToHost
// only log, and HasSubmitted keeps returning the field.
struct FakeGuessModule final : IChainGuessModule, WritesToLog {
    using WritesToLog::WritesToLog;
    bool showing = false, submitted = false;
    void SetActive(const std::vector<LineInformation>& lines, const SyncedTimerState&, bool,
                   bool clearCachedGuess) override {
        showing = true;
        log.Add("Guess.SetActive lines=" + std::to_string(lines.size()) + " clear=" + std::to_string(clearCachedGuess));
    }
    // Leaves showing as it is. A refresh reads "Guess.Update lines=2" in the log and a full
    // activation "Guess.SetActive lines=2 clear=0", so the two can be told apart.
    void UpdateDrawing(const std::vector<LineInformation>& lines) override {
        log.Add("Guess.Update lines=" + std::to_string(lines.size()));
    }
    void Hide() override {
        showing = false;
        log.Add("Guess.Hide");
    }
    bool IsShowing() const override { return showing; }
    bool HasSubmitted() const override { return submitted; }
    void SetSubmitted() override { log.Add("Guess.SetSubmitted"); }
    void ResendGuessToHost() override { log.Add("Guess.Resend"); }
    void SetInputFocus() override { log.Add("Guess.Focus"); }
};

// Logs how many words were offered, not which: three words in a new round give "Choose.Activate 3
// changed=1". As in the guess fake, SetSubmitted leaves the answer of HasSubmitted alone.
struct FakeChooseWord final : IChooseWordModule, WritesToLog {
    using WritesToLog::WritesToLog;
    bool submitted = false;
    void Activate(const std::vector<std::string>& words, const SyncedTimerState&, bool roundChanged) override {
        log.Add("Choose.Activate " + std::to_string(words.size()) + " changed=" + std::to_string(roundChanged));
    }
    void Hide() override { log.Add("Choose.Hide"); }
    bool HasSubmitted() const override { return submitted; }
    void SetSubmitted() override { log.Add("Choose.SetSubmitted"); }
    void ResendToHost() override { log.Add("Choose.Resend"); }
};

struct FakeTypeWord final : ITypeWordPrompt, WritesToLog {
    using WritesToLog::WritesToLog;
    // Empty until the first activation, and calling an empty std::function throws, so a test must
    // bring the prompt up first. Hide does not clear it, so the last callback can still be run
    // after the prompt has gone.
    std::function<void(const std::string&)> submit;
    void ActivateForNeighbour(const ChainPlayerHead&, const ChainPlayerHead& neighbour,
                              std::function<void(const std::string&)> s, std::function<std::string()>) override {
        submit = std::move(s);
        log.Add("Type.Activate " + neighbour.Name);
    }
    void Hide() override { log.Add("Type.Hide"); }
    bool InputHasFocus() const override { return false; }
};

struct FakeAcceptWord final : IAcceptWordPrompt, WritesToLog {
    using WritesToLog::WritesToLog;
    // Holds the callback of the latest activation. Calling it with true or false plays the user's
    // choice, and the same limits apply as for submit in FakeTypeWord.
    std::function<void(bool)> decide;
    void Activate(const ChainPlayerHead&, const ChainPlayerHead& provider, std::function<void(bool)> d,
                  const std::string& word) override {
        decide = std::move(d);
        log.Add("Accept.Activate " + word + " from " + provider.Name);
    }
    void Hide() override { log.Add("Accept.Hide"); }
};

struct FakeGetReady final : IGetReadyPrompt, WritesToLog {
    using WritesToLog::WritesToLog;
    void Hide() override { log.Add("GetReady.Hide"); }
};

// StartTimer passes the expiry callback on to FakeCountdown and RemoveTimerAction reports the stop
// to it. Deactivate only logs and leaves the countdown untouched.
struct FakeRoundInfo final : IRoundInfoDisplay, testsupport::FakeCountdown, WritesToLog {
    using WritesToLog::WritesToLog;
    void Show() override { log.Add("Round.Show"); }
    void SetRound(std::uint32_t current, std::uint32_t count) override {
        log.Add("Round.Set " + std::to_string(current) + "/" + std::to_string(count));
    }
    void StartTimer(const SyncedTimerState&, std::function<void()> expiry) override {
        Started(std::move(expiry));
        log.Add("Round.StartTimer");
    }
    void RemoveTimerAction() override {
        Stopped();
        log.Add("Round.RemoveAction");
    }
    void Deactivate() override { log.Add("Round.Deactivate"); }
};

struct FakePresentation final : IChainPresentationManager, WritesToLog {
    using WritesToLog::WritesToLog;
    // Shares ownership of the prepared chain, which keeps the raw pointer from CurrentChain valid
    // until the next one replaces it. It is null before the first PrepareNewChain, and
    // HideOnWrongState does not reset it.
    std::shared_ptr<ChainSummary> current;
    void HideOnWrongState() override { log.Add("Presentation.Hide"); }
    const ChainSummary* CurrentChain() const override { return current.get(); }
    void PrepareNewChain(const std::shared_ptr<ChainSummary>& chain) override {
        current = chain;
        log.Add("Presentation.Prepare");
    }
    void HandleNewState(const ChainModeMessages::ChainRoundEndState&, const SyncedTimerState&) override {
        log.Add("Presentation.State");
    }
    void HandleVoteResultForWordMatch(bool match) override { log.Add("Presentation.Vote " + std::to_string(match)); }
};

// Keeps just enough state to answer questions about bubbles. Setting the count and moving to a
// bubble are not logged, and neither hiding call resets count or active.
struct FakeHeader final : IChainBubbleManager, WritesToLog {
    using WritesToLog::WritesToLog;
    std::int32_t count = 0, active = -1;
    void SetNrOfBubbles(std::uint32_t n, bool) override { count = static_cast<std::int32_t>(n); }
    std::int32_t ActiveBubbleIndex() const override { return active; }
    // Indices run from 0 to count - 1: with three bubbles, 2 exists and 3 does not, nor does the
    // initial active value of -1.
    bool HasHeaderBubble(std::int32_t index) const override { return index >= 0 && index < count; }
    void SetUpPlayers(std::int32_t index, const ChainHeaderHeads&) override {
        log.Add("Header.SetUp " + std::to_string(index));
    }
    void ShowSpine() override {}
    void GoToBubble(std::int32_t index, bool) override { active = index; }
    void SetBubblesDone(std::int32_t, std::int32_t, bool) override {}
    void ClearAndHide() override { log.Add("Header.ClearAndHide"); }
    void Hide() override { log.Add("Header.Hide"); }
    bool IsGuessInputActiveAndSelected() const override { return false; }
};

// Takes no CallLog, unlike the other fakes here; tests read the overlay state from the field.
struct FakePlayerList final : testsupport::FakeWaitListOf<IPlayerListScreen> {
    bool overlay = false;
    void SetSubmitted(const std::string&, bool, ChainPlayerListAction) override {}
    void ShowObject() override {}
    void ShowOverlay() override { overlay = true; }
    void HideOverlay() override { overlay = false; }
};

struct FakeHeadRow final : IWaitForPlayersCharHeadRow, WritesToLog {
    using WritesToLog::WritesToLog;
    void Activate(const std::vector<std::uint8_t>& players) override {
        log.Add("HeadRow.Activate " + std::to_string(players.size()));
    }
    // Not logged, so updates of the marks never appear between the entries a test compares.
    void UpdateMarks(const WireOrderedMap<std::uint8_t, bool>&) override {}
    void Hide() override { log.Add("HeadRow.Hide"); }
};

struct FakeStreamDisplays final : IStreamVoteDisplays, WritesToLog {
    using WritesToLog::WritesToLog;
    void ShowModeVote(std::int32_t votes) override { log.Add("Stream.Vote " + std::to_string(votes)); }
    void FinaliseModeVote(std::int32_t winner) override { log.Add("Stream.Winner " + std::to_string(winner)); }
    void HideModeVoteBox() override { log.Add("Stream.HideVote"); }
    void ShowSuggestHat(std::int32_t n, bool) override { log.Add("Stream.Hat " + std::to_string(n)); }
    void HideSuggestHat() override { log.Add("Stream.HideHat"); }
};

// One set of fakes and the screen struct pointing at them.
struct FakeScreens {
    // Must stay the first member: members are constructed in the order declared, and the fakes
    // below receive this log in their initialisers.
    CallLog log;
    FakeDrawModule draw{log};
    FakeGuessModule guess{log};
    FakeChooseWord choose{log};
    FakeTypeWord type{log};
    FakeAcceptWord accept{log};
    FakeGetReady getReady{log};
    FakeRoundInfo round{log};
    FakePresentation presentation{log};
    FakeHeader header{log};
    FakePlayerList list;
    FakeHeadRow headRow{log};
    FakeStreamDisplays stream{log};

    // Returns plain pointers to the members, so this object has to outlive the player and stay
    // where it is in memory. Designated initialisers must follow the order in which
    // ChainPlayerScreens declares its fields.
    ChainPlayerScreens Screens() {
        return {.ChainHeader = &header,
                .WaitForPlayersCharHeadRow = &headRow,
                .ChooseWordModule = &choose,
                .TypeWordPrompt = &type,
                .AcceptWordPrompt = &accept,
                .StreamVoteDisplays = &stream,
                .DrawModule = &draw,
                .GuessModule = &guess,
                .PresentationManager = &presentation,
                .RoundInfoDisplay = &round,
                .GetReadyPrompt = &getReady,
                .WaitScreenWithAvatars = &list};
    }
};

}  // namespace scrivora::chain_test
