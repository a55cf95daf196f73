// The local Chain player's state application, on a client of a real four-peer match whose
// screens are recording fakes: new steps against repeats, re-sends, reconnections, the
// word to accept and the accolade report of a step.
#include <gtest/gtest.h>

#include "drawing/DrawingContainerLookup.h"
#include "modes/chain/tests/ChainMatchRig.h"
#include "modes/chain/tests/ChainPlayerFakes.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora::chain_test {
namespace {

using Phase = ChainModeRoundPhase;


using testsupport::CopyOfState;

// Fixture that feeds hand-edited copies of bob's match state straight to his player object and
// reads the effect from two records: the call log of his fake screens, and the messages he sent
// since a traffic mark. Tests take a mark or clear the log just before the step they measure, so
// calls made while the match was starting do not count.
class ChainPlayerState : public testsupport::LocalPlayerFakesTest<ChainRig, FakeScreens> {
protected:
    ChainPlayerState() : LocalPlayerFakesTest({"ann", "bob", "cat", "dan"}) {}
    void SetUp() override { DeclareOnce(); }

    // Starts the match with bob's screens faked and runs until the host is in `phase`.
    void StartUntil(Phase phase, const std::function<void(GameSpec&)>& tweak = {}) {
        rig.Start(tweak);
        FakeScreensOf({"bob"});
        bob = players["bob"];
        ASSERT_NE(bob, nullptr);
        // The wait is on bob's own synced copy, which is null until a first state reaches him.
        // Once it succeeds, BobState can dereference that copy.
        ASSERT_TRUE(rig.RunUntil([&] {
            const auto& s = rig.Rm("bob").SyncedState;
            return s && s->RoundPhase == phase;
        }));
    }
    // A deep copy of bob's view of the match state.
    std::shared_ptr<ChainModeState> BobState() { return CopyOfState(*rig.Rm("bob").SyncedState); }
    // Bypasses the relay: only bob's player sees the state, and the host's state does not change.
    // Each call is one state application, so expected log counts are per call.
    void Apply(const std::shared_ptr<ChainModeState>& state) {
        rig.As("bob", [&] { bob->UpdateOnState(state); });
    }
    // Time on the clock of bob's runtime, the one the tests set submittedAt against.
    double BobNow() {
        return rig.As("bob", [&] { return bob->GetRuntime().UnscaledTime(); });
    }

    FakeScreens& fakes = screens["bob"];
    // Null until StartUntil has run, so no test may call Apply or BobNow before it.
    ChainZoPlayer* bob = nullptr;
};

TEST_F(ChainPlayerState, TheSameDrawingStateTwiceOnlyRechecks) {
    StartUntil(Phase::Drawing);
    EXPECT_EQ(fakes.log.Count("Draw.SetActive"), 1);
    const auto timers = fakes.log.Count("Round.StartTimer");
    auto state = BobState();
    // Both applied states say that bob still has to draw, so nothing but the repeated turn is
    // tested.
    state->PlayerSubmittedByIdx.insert_or_assign(bob->PlayerIndex, false);
    fakes.log.Clear();
    Apply(state);
    // The second state is equal in content but a different object, so a repeat has to be
    // recognised by its step and not by its pointer.
    Apply(CopyOfState(*state));
    EXPECT_EQ(fakes.log.Count("Draw.SetActive"), 0) << "no new turn, no canvas clear";
    EXPECT_EQ(fakes.log.Count("Draw.Hide"), 0);
    EXPECT_EQ(fakes.log.Count("Round.StartTimer"), 0) << "no new timer (" << timers << " before)";
    EXPECT_EQ(fakes.log.Count("Round.Show"), 2) << "the counter is refreshed on every state";
}

TEST_F(ChainPlayerState, AChangedGuessAssignmentAlsoOfPlayerZeroIsANewStep) {
    StartUntil(Phase::Guessing);
    auto state = BobState();
    ASSERT_TRUE(state->GuessState);
    // Bob must not be player 0 himself. His own assignment then stays as it was, and the entry of
    // another player alone makes the step new.
    ASSERT_NE(bob->PlayerIndex, 0) << "the change concerns another player";
    // Makes the unchanged assignment the baseline; the log is cleared afterwards so that only the
    // changed one is counted.
    Apply(state);
    fakes.log.Clear();
    auto changed = CopyOfState(*state);
    const std::int32_t fresh = 777001;
    // Index 0 is a real player, so a change under that key has to count like one under any other
    // key.
    changed->GuessState->PlayerToDrawings.insert_or_assign(0, fresh);
    EXPECT_EQ(rig.peers.Peer("bob").client.Drawings().GetDrawing(fresh), nullptr);
    Apply(changed);
    rig.As("bob", [&] {
        const auto placeholder = rig.peers.Peer("bob").client.Drawings().GetDrawing(fresh);
        ASSERT_NE(placeholder, nullptr) << "placeholders for the new assignment";
        EXPECT_EQ(placeholder->NumLines(), 0u);
        // Two outcomes are valid: the player still waits for the drawing bob has to guess, or it
        // was already there and the guess screen is open.
        EXPECT_TRUE(rig.peers.Peer("bob").client.Drawings().HasCallbacksForId(
                        *changed->GuessState->PlayerToDrawings.find_value(bob->PlayerIndex)) ||
                    fakes.guess.showing);
    });
    EXPECT_EQ(fakes.log.Count("Guess.Hide"), 1) << "the showing guess screen is reset";
    EXPECT_EQ(fakes.log.Count("Guess.SetActive"), 1) << "the new subscription opens it again";
}

TEST_F(ChainPlayerState, UnrecordedSubmissionsAreSentAgainOncePerState) {
    StartUntil(Phase::Guessing);
    auto guessing = BobState();
    // The state says bob has not submitted while his screen, set below, says he has. This
    // disagreement is what triggers a re-send.
    guessing->PlayerSubmittedByIdx.insert_or_assign(bob->PlayerIndex, false);
    Apply(guessing);
    fakes.guess.submitted = true;
    fakes.log.Clear();
    Apply(CopyOfState(*guessing));
    Apply(CopyOfState(*guessing));
    EXPECT_EQ(fakes.log.Count("Guess.Resend"), 2);
    EXPECT_TRUE(fakes.list.overlay);

    // The word chooser repeats its pick alongside.
    auto choosing = CopyOfState(*guessing);
    choosing->SwitchToPhase(Phase::ChoosingWord);
    fakes.choose.submitted = true;
    Apply(choosing);
    EXPECT_EQ(fakes.log.Count("Choose.Resend"), 1);

    // The final drawing only after 2 s of unscaled time.
    auto drawing = BobState();
    drawing->SwitchToPhase(Phase::Drawing);
    // A higher turn makes this a new step, and the word added below is needed because a drawing
    // turn without an own word is aborted.
    drawing->CurrentTurnInRound += 1;
    drawing->DrawState = std::make_shared<ChainModeMessages::DrawState>();
    drawing->DrawState->PlayerWords.insert_or_assign(bob->PlayerIndex, "tree");
    // Applied before the fake reports a submission, so the turn is opened first and the later
    // copies count as repeats of it.
    Apply(drawing);
    fakes.draw.submitted = true;
    fakes.draw.lines.resize(1);
    fakes.draw.lines[0].Ident = 5;
    // One second ago is inside the 2 s wait, so the next state sends nothing; 2.5 s, set further
    // down, is past it and gives one record and one finish message.
    fakes.draw.submittedAt = BobNow() - 1.0;
    auto mark = TrafficMark();
    // The version counter is shared by the whole process; reading it before both repeats shows
    // that neither takes a new number.
    const auto version = DrawingContainer::LastVersion;
    Apply(CopyOfState(*drawing));
    EXPECT_EQ(SentBy("bob", kDrawingFinished, mark), 0u) << "within 2 s nothing is re-sent";
    fakes.draw.submittedAt = BobNow() - 2.5;
    const auto keysBefore = bob->LocalAccoladeDataThisPhase()->Floats.size();
    Apply(CopyOfState(*drawing));
    EXPECT_EQ(SentBy("bob", kRecordDrawingV, mark), 1u);
    EXPECT_EQ(SentBy("bob", kDrawingFinished, mark), 1u);
    EXPECT_EQ(DrawingContainer::LastVersion, version) << "a re-send keeps the version";
    EXPECT_EQ(bob->LocalAccoladeDataThisPhase()->Floats.size(), keysBefore) << "re-sends write no keys";
}

TEST_F(ChainPlayerState, AReconnectIntoTheSameDrawingTurnKeepsTheCanvasAndStreamsItAgain) {
    StartUntil(Phase::Drawing);
    auto state = BobState();
    // The fake now reports strokes of the player still on the canvas, which is the condition for
    // keeping it.
    fakes.draw.ownLines = true;
    fakes.draw.lines.resize(3);
    for (int i = 0; i < 3; ++i) fakes.draw.lines[i].Ident = i + 1;
    // The player remembers the state it held when the connection dropped. The next state is
    // compared with it to tell the same turn from another.
    rig.As("bob", [&] { bob->OnSelfDisconnected(4711, true); });
    ASSERT_NE(bob->StateOnDisconnect(), nullptr);
    fakes.log.Clear();
    const auto mark = TrafficMark();
    Apply(state);
    ASSERT_EQ(fakes.log.Count("Draw.SetActive"), 1);
    EXPECT_TRUE(fakes.log.Has("Draw.SetActive", "clear=0"));
    EXPECT_EQ(SentBy("bob", kAddSingleLine, mark), 3u) << "every own stroke again";
    // The remembered state is dropped once used, so a later state is not taken for a reconnection
    // again.
    EXPECT_EQ(bob->StateOnDisconnect(), nullptr);
}

TEST_F(ChainPlayerState, AReconnectIntoAnotherTurnClearsAndAnEmptyCanvasGetsItsStrokesBack) {
    StartUntil(Phase::Drawing);
    auto later = BobState();
    later->CurrentTurnInRound += 2;  // the next drawing turn: the same phase, another step
    rig.As("bob", [&] { bob->OnSelfDisconnected(4711, true); });
    fakes.log.Clear();
    Apply(later);
    ASSERT_EQ(fakes.log.Count("Draw.SetActive"), 1);
    EXPECT_TRUE(fakes.log.Has("Draw.SetActive", "clear=1"));

    // The canvas holds nothing of the player: the store's first version with a line
    // restores it, once.
    const std::int32_t own = bob->GenDrawingId(*later);
    ASSERT_TRUE(rig.peers.Peer("bob").client.Drawings().HasCallbacksForId(own));
    rig.As("bob", [&] {
        auto version = std::make_shared<VectorDrawingContainer>(std::vector<LineInformation>(2));
        version->MutableLines()[0].Ident = 1;
        version->MutableLines()[1].Ident = 2;
        version->DrawingId = own;
        // One above the last version handed out, so that it is newer than what the store has seen.
        version->Version = DrawingContainer::LastVersion + 1;
        DrawingContainerLookup& store = rig.peers.Peer("bob").client.Drawings();
        store.Upsert(version);
        // The same version again must not restore a second time: the list below keeps one entry,
        // whose value 2 is the number of lines.
        store.Upsert(version);
    });
    ASSERT_EQ(fakes.draw.restored.size(), 1u);
    EXPECT_EQ(fakes.draw.restored[0], 2u);
}

TEST_F(ChainPlayerState, AcceptingWithoutAnOwnWordRejectsOnce) {
    StartUntil(Phase::Drawing);
    auto state = BobState();
    state->SwitchToPhase(Phase::DecidingAcceptWord);
    state->DistributeWordsState = std::make_shared<ChainModeMessages::DistributeWordProposalsState>();
    // The proposals are not empty; they hold a word for the index after bob's and none for his
    // own.
    state->DistributeWordsState->PlayerWords.insert_or_assign(static_cast<std::uint8_t>(bob->PlayerIndex + 1), "x");
    const auto mark = TrafficMark();
    Apply(state);
    Apply(CopyOfState(*state));
    EXPECT_EQ(SentBy("bob", kSendWordAccept, mark), 1u);
    EXPECT_TRUE(Logged("GameState did not contain a player word to accept."));
    EXPECT_EQ(fakes.log.Count("Accept.Activate"), 0);
}

TEST_F(ChainPlayerState, ADrawingTurnWithoutAnOwnWordAbortsAndAsksForLogsOncePerStep) {
    StartUntil(Phase::Guessing);
    const ChainModeState* lastGood = bob->LastStateThatWasHandledFully();
    ASSERT_NE(lastGood, nullptr);
    // Copied by value, so the check below does not depend on what the pointer refers to after two
    // more states.
    const Phase before = lastGood->RoundPhase;
    auto state = BobState();
    state->SwitchToPhase(Phase::Drawing);
    state->CurrentTurnInRound += 1;
    // The draw state exists but its word list is empty, so the step fails on the missing word and
    // not on a missing draw state.
    state->DrawState = std::make_shared<ChainModeMessages::DrawState>();
    const auto mark = TrafficMark();
    Apply(state);
    Apply(CopyOfState(*state));
    EXPECT_EQ(bob->LastStateThatWasHandledFully()->RoundPhase, before) << "the last good state stays";
    ASSERT_NE(bob->GetMostRecentState(), nullptr);
    EXPECT_EQ(bob->GetMostRecentState()->RoundPhase, Phase::Drawing) << "the aborted state is the most recent";
    EXPECT_EQ(SentBy("bob", kSendLogsAtSessionEnd, mark), 1u);
    EXPECT_EQ(SentBy("bob", kAccoladeData, mark), 0u) << "an aborted step sends no report";
}

TEST_F(ChainPlayerState, AStepWithNoDataSendsNoReportAndOneWithDataSendsOne) {
    StartUntil(Phase::Guessing);
    auto state = BobState();
    Apply(state);
    auto mark = TrafficMark();
    auto next = CopyOfState(*state);
    next->SwitchToPhase(Phase::Drawing);
    next->CurrentTurnInRound += 1;
    next->DrawState = std::make_shared<ChainModeMessages::DrawState>();
    next->DrawState->PlayerWords.insert_or_assign(bob->PlayerIndex, "cat");
    Apply(next);
    EXPECT_EQ(SentBy("bob", kAccoladeData, mark), 0u);

    // The guess leaves accolade data in the current step; the report goes out when the next step
    // begins, not with the guess.
    rig.As("bob", [&] { bob->SubmitGuess("a guess", false); });
    EXPECT_EQ(SentBy("bob", kSendGuess, mark), 1u);
    auto after = CopyOfState(*next);
    after->SwitchToPhase(Phase::Guessing);
    after->GuessState = state->GuessState;
    // A new mark, so the single report counted below belongs to leaving this step.
    mark = TrafficMark();
    Apply(after);
    EXPECT_EQ(SentBy("bob", kAccoladeData, mark), 1u);
}

TEST_F(ChainPlayerState, WaitForConnectHidesEveryScreenEachTime) {
    StartUntil(Phase::ChoosingWord);
    auto state = BobState();
    state->SwitchToPhase(Phase::WaitForConnect);
    fakes.log.Clear();
    // Unlike a repeated turn, a repeated wait state hides everything again: two states give two
    // calls per screen.
    Apply(state);
    Apply(CopyOfState(*state));
    for (const char* hidden : {"Draw.Hide", "Guess.Hide", "Header.Hide", "HeadRow.Hide", "Choose.Hide", "Accept.Hide",
                               "Type.Hide", "Presentation.Hide", "GetReady.Hide", "Stream.HideVote"})
        EXPECT_EQ(fakes.log.Count(hidden), 2) << hidden;
}

TEST_F(ChainPlayerState, NullScreensAreSkipped) {
    // No fakes are installed here, so ann's player runs a whole round with null screen pointers
    // and must still count states as fully handled.
    rig.Start();
    auto* ann = rig.Rm("ann").PlayerIdToPlayer("ann");
    ASSERT_NE(ann, nullptr);
    EXPECT_EQ(ann->Screens.DrawModule, nullptr);
    ASSERT_TRUE(rig.RunUntil([&] { return rig.HostState().RoundPhase == Phase::RoundEnding; }, 200));
    EXPECT_TRUE(ann->StateConfiguredUI());
    EXPECT_NE(ann->LastStateThatWasHandledFully(), nullptr);
}

}  // namespace
}  // namespace scrivora::chain_test
