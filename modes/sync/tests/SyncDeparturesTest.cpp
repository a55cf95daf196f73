// Players who leave for good, forged announcements and edits, the drawer's archive upload
// and the streaming host's audience cut and modifier vote, on headless peers in one
// process.
#include <gtest/gtest.h>

#include <map>

#include "drawing/VectorDrawingContainer.h"
#include "modes/sync/tests/SyncMatchRig.h"
#include "net/sync/GameMsgRouter.h"

namespace scrivora::sync_test {
namespace {

using Phase = SyncModeRoundPhase;
namespace sm = SyncModeMessages;

// Reads the host's copy of the state, so points show up here without waiting for a sync to the
// clients. Scores are kept by player index, hence the id is translated first.
std::int32_t Score(SyncRig& rig, const std::string& id) { return rig.HostState().ScoreFromIndex(rig.IndexOf(id)); }

// Returns a copy, so a word taken during the turn can still be compared after the turn's drawing
// state is gone. Without a drawing state the result is an empty string, not a null access.
std::string Word(SyncRig& rig) {
    const auto& drawing = rig.HostState().DrawingState;
    return drawing ? drawing->ChosenWord : std::string();
}

// Calls the host's departure handler directly, in the host's context. No relay Leave is made here,
// unlike in the kick test, so this exercises the host's match rules and not the connection loss
// that leads to them.
void GoneForGood(SyncRig& rig, const std::string& id) {
    const std::string host = rig.peers.relay.hostId;
    rig.As(host, [&] { rig.HostRm().HandlePlayerGoneForGoodOnHost(id, true); });
}

// Reaches Drawing with a caller that is not the host (so that the host stays).
bool DrawingByClient(SyncRig& rig, const std::function<void(GameSpec&)>& tweak = {},
                     const std::function<SyncModeHooks(const std::string&)>& hooksOf = {}) {
    if (!rig.StartAndReachChoosing(tweak, hooksOf)) return false;
    // Each pass skips a turn in which the host would draw. The bound of eight keeps a rig that
    // never picks a client from looping forever. Skipped turns are real turns, so a test that
    // counts turns can't use this helper.
    for (int turn = 0; turn < 8 && rig.CallerId() == rig.peers.relay.hostId; ++turn) {
        rig.As(rig.peers.relay.hostId, [&] { rig.HostRm().NextTurn(); });
        rig.Frame();
    }
    // Still the host after all the skips: report failure, so that the caller's ASSERT_TRUE stops
    // the test before it removes the host as drawer.
    if (rig.CallerId() == rig.peers.relay.hostId) return false;
    rig.Choose(0);
    return rig.RunUntilPhase(Phase::Drawing, 2.0);
}

// A kick, a rejected reconnect or a cancel that reaches a running match takes the player
// out through the match's leave, back to the menu; any other loss waits for a reconnect.
TEST(SyncDepartures, AKickOrCancelInsideTheMatchLeavesForTheMenu) {
    const struct {
        DCReason reason;
        bool leaves;
    } cases[] = {
        {DCReason::Kicked, true},        {DCReason::KickedWithReason, true}, {DCReason::ReconnectRejected, true},
        {DCReason::UserCancelled, true}, {DCReason::NoHostAvailable, true},  {DCReason::Error, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(DCReasonName(c.reason));
        SyncRig rig({"ann", "bob", "cat"});
        std::vector<std::pair<bool, DCReason>> left;
        // Replaces the hook on cat's peer before the match starts, so the leave is recorded
        // instead of carried out. The list is new for each case, so nothing carries over from the
        // previous reason.
        rig.peers.Peer("cat").match.Round().hooks.leaveLobby = [&left](bool toMenu, DCReason reason) {
            left.emplace_back(toMenu, reason);
        };
        ASSERT_TRUE(rig.StartAndReachChoosing());
        rig.peers.relay.Leave("cat", c.reason);
        rig.Frame();
        // Comparing the whole list also checks the count: a second leave call for the same loss
        // would fail, as would a changed reason or a leave that doesn't go to the menu.
        if (c.leaves) EXPECT_EQ(left, (std::vector<std::pair<bool, DCReason>>{{true, c.reason}}));
        else
            EXPECT_TRUE(left.empty());
    }
}

TEST(SyncDepartures, DrawerLeavingEndsTheTurnAndGuessersKeepTheirPoints) {
    SyncRig rig({"ann", "bob", "cat", "dan"});
    ASSERT_TRUE(DrawingByClient(rig));
    const std::string drawer = rig.CallerId();
    const std::string word = Word(rig);
    std::string guesser;
    // Four players give three guessers: the host and two clients. The last client is taken, and
    // one right guess out of three leaves the turn running until the drawer goes.
    for (const auto& id : rig.Others())
        if (id != rig.peers.relay.hostId) guesser = id;
    rig.Guess(guesser, word);
    ASSERT_TRUE(rig.RunUntil([&] { return Score(rig, guesser) > 0; }, 2.0));
    // Saved before the departure, because the check below is that ending the turn this way neither
    // removes nor adds points for someone who has already guessed.
    const std::int32_t scored = Score(rig, guesser);

    GoneForGood(rig, drawer);
    EXPECT_EQ(rig.HostState().RoundPhase, Phase::RoundEnding);
    EXPECT_EQ(rig.HostState().RoundEndingState->Word, word);
    EXPECT_EQ(Score(rig, guesser), scored);
    EXPECT_EQ(Score(rig, drawer), 4) << "the departed drawer still gets the drawer points";
    // The departed drawer's index still resolves, so the score above stays readable, but the entry
    // for points still to be won must be gone.
    EXPECT_EQ(rig.HostState().PossiblePointsByIdx.find_value(rig.IndexOf(drawer)), nullptr);
    ASSERT_TRUE(rig.RunUntilPhase(Phase::ChoosingWord, 5.5));
    EXPECT_NE(rig.CallerId(), drawer);
}

TEST(SyncDepartures, CallerLeavingWhileChoosingStartsTheNextTurnAtOnce) {
    SyncRig rig({"ann", "bob", "cat"});
    ASSERT_TRUE(rig.StartAndReachChoosing());
    const std::string caller = rig.CallerId();
    // DrawingByClient can't be used here: it moves on to Drawing and may use up turns, while this
    // test needs the choosing phase of the very first turn. With the host as caller, GoneForGood
    // would have the host remove itself.
    if (caller == rig.peers.relay.hostId) GTEST_SKIP() << "the host drew first";
    GoneForGood(rig, caller);
    // No frame runs between the departure and these checks, so the next turn must begin inside the
    // handler itself.
    EXPECT_EQ(rig.HostState().RoundPhase, Phase::ChoosingWord);
    EXPECT_NE(rig.CallerId(), caller);
    // The abandoned turn counts as one and its replacement as the second.
    EXPECT_EQ(rig.HostRm().TurnsStarted(), 2);
    // An id left in this list could be picked to draw later in the round, although its player is
    // gone.
    const auto& remaining = rig.HostState().RemainingPlayerIdsThisRound;
    EXPECT_EQ(std::find(remaining.begin(), remaining.end(), caller), remaining.end());
}

TEST(SyncDepartures, LastMissingGuesserLeavingEndsTheTurn) {
    SyncRig rig({"ann", "bob", "cat", "dan"});
    ASSERT_TRUE(DrawingByClient(rig));
    auto guessers = rig.Others();
    // Everyone but one non-host guesser guesses right.
    std::string missing;
    for (const auto& id : guessers)
        if (id != rig.peers.relay.hostId) missing = id;
    for (const auto& id : guessers)
        if (id != missing) rig.Guess(id, Word(rig));
    rig.RunFor(0.3);
    // Guards the test's meaning: had the turn already ended through the guesses, the check after
    // the departure would pass without proving anything.
    ASSERT_EQ(rig.HostState().RoundPhase, Phase::Drawing);
    GoneForGood(rig, missing);
    EXPECT_EQ(rig.HostState().RoundPhase, Phase::RoundEnding);
}

TEST(SyncDepartures, TooFewPlayersMidTurnSendsEveryoneBack) {
    SyncRig rig({"ann", "bob"});
    ASSERT_TRUE(rig.StartAndReachChoosing());
    rig.Choose(0);
    ASSERT_TRUE(rig.RunUntilPhase(Phase::Drawing, 2.0));
    // One of two players leaves, so the match can't go on whichever of them was drawing. The
    // remaining player is told through an info box.
    GoneForGood(rig, "bob");
    ASSERT_TRUE(rig.RunUntil([&] { return !rig.peers.Peer("ann").infoBoxes.empty(); }, 3.0));
}

TEST(SyncForged, AnnouncementsAndStatesFromPlayersAreIgnored) {
    // Keyed by the peer whose hook ran, with the announced guessers as values. Declared before the
    // rig, so it is destroyed after the peers whose hooks refer to it.
    std::map<std::string, std::vector<std::string>> announced;
    SyncRig rig({"ann", "bob", "cat"});
    ASSERT_TRUE(rig.StartAndReachChoosing({}, [&](const std::string& id) {
        SyncModeHooks hooks;
        hooks.addCorrectGuess = [&announced, id](const std::string& guesser) { announced[id].push_back(guesser); };
        return hooks;
    }));
    rig.Choose(0);
    ASSERT_TRUE(rig.RunUntilPhase(Phase::Drawing, 2.0));
    // Bob sends three forgeries past the normal guess path: a correct guess for himself, a chat
    // line in ann's name and a whole state.
    rig.As("bob", [&] {
        auto& sync = *rig.Rm("bob").SyncController;
        auto correct = std::make_shared<sm::GuessedCorrectly>();
        correct->GuesserId = "bob";
        sync.SendToEveryone(correct, false, false);
        auto shown = std::make_shared<sm::DisplayGuess>();
        shown->GuesserId = "ann";
        shown->Guess = "ann says hi";
        sync.SendToEveryone(shown, false, false);
        // Edits a clone, so that round 9 can reach the others by the message alone and bob's own
        // state isn't altered by the test.
        auto state = rig.Rm("bob").SyncedState->Clone<SyncModeState>();
        state->CurrentGameRound = 9;
        sync.SendToEveryone(std::shared_ptr<SyncModeState>(std::move(state)), false, false);
    });
    rig.RunFor(0.5);
    EXPECT_TRUE(announced["ann"].empty());
    EXPECT_TRUE(announced["cat"].empty());
    EXPECT_TRUE(rig.LinesOf("cat").empty());
    EXPECT_EQ(rig.HostState().CurrentGameRound, 1u);
    EXPECT_EQ(rig.Rm("cat").SyncedState->CurrentGameRound, 1u);

    // The host's own announcement reaches everyone, the host included.
    const std::string guesser = rig.Others()[0];
    rig.Guess(guesser, Word(rig));
    rig.RunFor(0.5);
    // Exact equality on bob's list too shows that his forged announcement didn't reach his own
    // hook either: one entry per peer, from the real guess.
    for (const char* id : {"ann", "bob", "cat"}) EXPECT_EQ(announced[id], std::vector<std::string>{guesser}) << id;
}

TEST(SyncForged, EditsOfTheDrawingFromOthersAreIgnored) {
    SyncRig rig({"ann", "bob", "cat"});
    ASSERT_TRUE(DrawingByClient(rig));
    const std::string drawer = rig.CallerId();
    std::string other;
    for (const auto& id : rig.Others())
        if (id != rig.peers.relay.hostId) other = id;
    // The same id is used for the recording and for both clears, so the sender is what differs
    // between the refused edit and the accepted one.
    const std::int32_t drawingId = sm::SyncDrawingId(rig.IndexOf(drawer), 1);
    rig.As(drawer, [&] {
        auto drawing = std::make_shared<VectorDrawingContainer>();
        drawing->DrawingId = drawingId;
        std::vector<LineInformation> lines(2);
        lines[0].Ident = 1;
        lines[1].Ident = 2;
        drawing->SetLines(std::move(lines));
        rig.Rm(drawer).SyncController->RecordDrawing(drawing);
    });
    rig.RunFor(0.3);
    const auto heldByHost = rig.Rm("ann").SyncController->Drawings().GetDrawing(drawingId);
    ASSERT_NE(heldByHost, nullptr);
    EXPECT_EQ(heldByHost->NumLines(), 2u);

    rig.As(other, [&] { rig.Rm(other).SyncController->CallClear(drawingId); });
    rig.RunFor(0.3);
    EXPECT_EQ(rig.Rm("ann").SyncController->Drawings().GetDrawing(drawingId)->NumLines(), 2u);
    const auto* router = dynamic_cast<const GameMsgRouter*>(rig.Rm("ann").Router.get());
    ASSERT_NE(router, nullptr);
    // Unchanged lines alone could also mean that the message got lost. The counter proves that the
    // edit arrived and was turned away.
    EXPECT_GE(router->Counters().foreignDrawingEdit, 1u);

    // The drawer's own clear is taken; it goes to the others alone (its canvas applied it).
    const auto heldByDrawer = rig.Rm(drawer).SyncController->Drawings().GetDrawing(drawingId);
    ASSERT_NE(heldByDrawer, nullptr);
    const std::size_t drawerHeld = heldByDrawer->NumLines();
    // With no lines held, the last check of this test would compare zero with zero and show
    // nothing.
    ASSERT_GT(drawerHeld, 0u);
    rig.As(drawer, [&] { rig.Rm(drawer).SyncController->CallClear(drawingId); });
    rig.RunFor(0.3);
    EXPECT_EQ(rig.Rm("ann").SyncController->Drawings().GetDrawing(drawingId)->NumLines(), 0u);
    EXPECT_EQ(heldByDrawer->NumLines(), drawerHeld);
}

TEST(SyncArchive, TheDrawersOwnClientArchivesAtTheThirdCorrectGuess) {
    std::map<std::string, std::vector<std::string>> archived;
    SyncRig rig({"ann", "bob", "cat", "dan", "eve"});
    ASSERT_TRUE(DrawingByClient(rig, {}, [&](const std::string& id) {
        SyncModeHooks hooks;
        hooks.archiveOwnDrawing = [&archived, id](const std::string& word) { archived[id].push_back(word); };
        return hooks;
    }));
    const std::string drawer = rig.CallerId();
    const std::string word = Word(rig);
    const auto g = rig.Others();
    for (int i = 0; i < 2; ++i) rig.Guess(g[i], word);
    rig.RunFor(0.3);
    // Entries appear in the map when a hook runs, so an empty map means no peer has archived after
    // two correct guesses.
    EXPECT_TRUE(archived.empty());
    rig.Guess(g[2], word);
    rig.RunFor(0.3);
    rig.Guess(g[3], word);
    rig.RunFor(0.3);
    // Checked before the lookup by drawer, since operator[] would add a missing entry. One key
    // means one archiving peer, and the single word below means that the fourth guess caused no
    // second upload.
    ASSERT_EQ(archived.size(), 1u);
    EXPECT_EQ(archived[drawer], std::vector<std::string>{word});
}

TEST(SyncStreaming, AudienceCutShortensOnlyALongRemainingTime) {
    SyncRig rig({"ann", "bob"});
    ASSERT_TRUE(rig.StartAndReachChoosing());
    rig.Choose(0);
    ASSERT_TRUE(rig.RunUntilPhase(Phase::Drawing, 2.0));
    rig.RunFor(20.0);  // 40 s left
    rig.As("ann", [&] { rig.HostRm().ReduceGuessTimerInState(); });
    EXPECT_EQ(rig.HostState().Timer->RuntimeInSeconds, 10);
    ASSERT_NE(rig.HostState().StreamerAudienceGuessData, nullptr);
    EXPECT_EQ(rig.HostState().StreamerAudienceGuessData->TimerHighlightOverride, 10);
    rig.RunFor(0.5);
    EXPECT_EQ(rig.Rm("bob").SyncedState->Timer->RuntimeInSeconds, 10) << "clients follow the new timer";
    // With less than 15 s left nothing changes.
    rig.RunFor(1.0);
    const auto before = rig.HostState().Timer;
    rig.As("ann", [&] { rig.HostRm().ReduceGuessTimerInState(); });
    EXPECT_EQ(rig.HostState().Timer, before);
}

TEST(SyncStreaming, ModifierVoteWithoutAdapterTakesATopCountFromTheState) {
    SyncRig rig({"ann", "bob"});
    rig.Start({}, [](const std::string& id) {
        SyncModeHooks hooks;
        // The streaming hooks go to ann, the host, alone; bob keeps the defaults.
        if (id == "ann") {
            hooks.anyStreamingConnected = [] { return true; };
            hooks.streamingSettings = [] {
                SyncStreamingSettings settings;
                settings.StageVoteGameModifiers = true;
                settings.StageInteractionTime = 30;
                return settings;
            };
        }
        return hooks;
    });
    ASSERT_TRUE(rig.RunUntilPhase(Phase::StreamVoteModifiers, 30.0));
    // Votes are written straight into the host's state, as no adapter delivers them. Two modes tie
    // at 3 and one has 1, so either of the tied modes may win but Weight must not.
    auto& votes = rig.HostState().StreamerModifierVoteState->NumberOfVotes;
    votes.insert_or_assign(GameSpecialMode::Normal, 3);
    votes.insert_or_assign(GameSpecialMode::PixelArt, 3);
    votes.insert_or_assign(GameSpecialMode::Weight, 1);
    rig.As("ann", [&] { rig.HostRm().EndModifierPollAndEvaluate(); });
    const GameSpecialMode winner = rig.HostRm().Spec().BrushOptions.StrokeMode;
    EXPECT_TRUE(winner == GameSpecialMode::Normal || winner == GameSpecialMode::PixelArt);
    EXPECT_EQ(rig.HostState().StreamerModifierVoteState->State, PollState::Finished);
    EXPECT_EQ(rig.HostState().StreamerModifierVoteState->Winner, winner);
    // 2.5 s is still inside the 3 s display, and the following wait of up to 1 s spans its end.
    rig.RunFor(2.5);
    EXPECT_EQ(rig.HostState().RoundPhase, Phase::StreamVoteModifiers) << "the result shows for 3 s";
    ASSERT_TRUE(rig.RunUntilPhase(Phase::ChoosingWord, 1.0));
}

TEST(SyncDepartures, LeavingDuringTheRoundEndLetsTheMatchEndWithItsStandings) {
    SyncRig rig({"ann", "bob"});
    ASSERT_TRUE(rig.StartAndReachChoosing([](GameSpec& spec) {
        // A short drawing time and a single round let the turn run out by itself and make this
        // round end the last one.
        spec.BrushOptions.STime = 4;
        spec.RoundCount = 1;
    }));
    rig.Choose(0);
    ASSERT_TRUE(rig.RunUntilPhase(Phase::RoundEnding, 12.0));
    GoneForGood(rig, "bob");
    rig.RunFor(1.0);
    EXPECT_TRUE(rig.peers.Peer("ann").infoBoxes.empty()) << "the round end completes first";
    ASSERT_TRUE(rig.RunUntilPhase(Phase::MatchEnding, 40.0));
    ASSERT_NE(rig.HostState().MatchEndState, nullptr);
    // Both players are listed, so the one who left keeps a place in the final standings.
    EXPECT_EQ(rig.HostState().MatchEndState->Infos.size(), 2u);
}

TEST(SyncStreaming, ANewHostEndsTheVoteFromTheSyncedCounts) {
    SyncRig rig({"ann", "bob", "cat"});
    rig.Start({}, [](const std::string& id) {
        SyncModeHooks hooks;
        if (id == "ann") {
            hooks.anyStreamingConnected = [] { return true; };
            hooks.streamingSettings = [] {
                SyncStreamingSettings settings;
                settings.StageVoteGameModifiers = true;
                return settings;
            };
        }
        return hooks;
    });
    ASSERT_TRUE(rig.RunUntilPhase(Phase::StreamVoteModifiers, 30.0));
    // Unlike the tie in the other vote test, 4 against 1 has a clear winner, so the new host's
    // result can be checked by name.
    rig.HostState().StreamerModifierVoteState->NumberOfVotes.insert_or_assign(GameSpecialMode::Weight, 4);
    rig.HostState().StreamerModifierVoteState->NumberOfVotes.insert_or_assign(GameSpecialMode::Invisible, 1);
    // The counts were changed directly in the state, so it is marked dirty to have them sent. Bob
    // must hold them before ann goes, because he evaluates the vote from his own copy.
    rig.As("ann", [&] { rig.HostRm().SetStateDirtyAsHost(); });
    ASSERT_TRUE(rig.RunUntil(
        [&] {
            const auto& vote = rig.Rm("bob").SyncedState->StreamerModifierVoteState;
            return vote && vote->NumberOfVotes.contains(GameSpecialMode::Weight);
        },
        2.0));

    rig.peers.Peer("ann").UnloadMatchScene();
    rig.peers.relay.Leave("ann", DCReason::UserCancelled);
    rig.peers.relay.SetHost("bob");
    rig.Frame();
    auto& bob = rig.Rm("bob");
    ASSERT_NE(bob.SyncedState->StreamerModifierVoteState, nullptr);
    EXPECT_EQ(bob.SyncedState->StreamerModifierVoteState->State, PollState::Finished);
    EXPECT_EQ(bob.Spec().BrushOptions.StrokeMode, GameSpecialMode::Weight);
    // Ann's final departure is handled after the vote has ended. Bob and cat remain, so the match
    // has enough players to go on to choosing a word.
    rig.As("bob", [&] { bob.HandlePlayerGoneForGoodOnHost("ann", false); });
    rig.RunFor(2.5);
    EXPECT_EQ(bob.SyncedState->RoundPhase, Phase::StreamVoteModifiers) << "the result shows for 3 s";
    ASSERT_TRUE(rig.RunUntil([&] { return bob.SyncedState->RoundPhase == Phase::ChoosingWord; }, 1.0));
}

}  // namespace
}  // namespace scrivora::sync_test
