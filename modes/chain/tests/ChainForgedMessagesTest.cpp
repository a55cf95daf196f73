// Forged and misplaced messages change nothing: a vote result or a state from a client,
// submissions from a player outside the match, a second guess, another player's or a
// wrong turn's final drawing, a curation choice from anyone but the starter, and the
// drawing edits of someone else's drawing.
#include <gtest/gtest.h>

#include <algorithm>

#include "modes/chain/tests/ChainMatchRig.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora::chain_test {
namespace {

using Phase = ChainModeRoundPhase;
using ChainModeMessages::RoundEndSubPhase;
namespace cm = ChainModeMessages;
namespace gm = CommonGameModeMessages;

// Plays scripted matches up to a chosen moment, sends a message there in another peer's name, then
// lets the match run on and checks that the state is unchanged. ChainRig::As runs the sending code
// as the named peer, so the message travels over the relay like a real one. Silencing one bot
// keeps a step undecided, so the forged message arrives while the real answer is still due. The
// checks read the host's state, the other clients' applied states or the captured log.
class ChainForged : public ::testing::Test {
protected:
    void SetUp() override { DeclareOnce(); }
    testsupport::ScopedLogCapture log;
};

bool Is(const ChainModeState& s, Phase phase) { return s.RoundPhase == phase; }

// "mal" is in the relay match but not in the game: the settings leave it out.
void StartWithoutMal(ChainRig& rig, std::function<void(GameSpec&)> more = {}) {
    rig.StartWith(
        [more](GameSpec& spec) {
            // The settings and the loading list have to agree: mal is erased here and is also
            // missing from the four ids below, so StartWith counts mal as absent. The extra tweak
            // runs after the erase and sees the reduced list.
            std::erase_if(spec.PlayersAtStartOfGame, [](const auto& p) { return p->PlayfabUserId == "mal"; });
            if (more) more(spec);
        },
        [](const std::string&) { return ChainModeHooks{}; }, {"ann", "bob", "cat", "dan"});
}

// Sends `msg` from `id` through a controller of its own (mal has no match scene).
void SendAs(ChainRig& rig, const std::string& id, const std::shared_ptr<PartyMessage>& msg, bool toHost) {
    rig.As(id, [&] {
        auto& peer = rig.peers.Peer(id);
        // The controller is built on mal's link alone, because without a match scene there is no
        // round manager to borrow one from.
        ChainModeMatchSyncController sync(MatchSyncController::Standalone{}, peer.link);
        if (toHost) {
            sync.SendToHost(msg);
        } else {
            sync.SendToEveryone(msg, false, false);
        }
        // Destroyed inside As, so the teardown still runs as the sending peer.
        sync.Destroy();
    });
}

TEST_F(ChainForged, SubmissionsFromOutsideTheMatchAreDropped) {
    ChainRig rig({"ann", "bob", "cat", "dan", "mal"});
    // Without dan's choice the word choice stays open, so mal's message arrives in the very phase
    // it is meant for.
    rig.script.silent = {"dan"};
    StartWithoutMal(rig);
    ASSERT_TRUE(rig.RunUntilPhase(Phase::ChoosingWord, 20));
    auto choice = std::make_shared<gm::ReceiveWordChoiceIdx>();
    SendAs(rig, "mal", choice, true);
    rig.RunFor(0.3);
    // One entry each for ann, bob, cat and dan; a fifth would mean that mal had been taken in as a
    // player.
    EXPECT_EQ(rig.HostState().PlayerSubmittedByIdx.size(), 4u);
    // Nor may the stray choice be credited to the one player who is still due.
    EXPECT_FALSE(rig.HostState().HasSubmitted(rig.IndexOf("dan")));
    EXPECT_TRUE(Is(rig.HostState(), Phase::ChoosingWord));
    auto guess = std::make_shared<gm::SendGuess>();
    guess->Guess = "mal's";
    SendAs(rig, "mal", guess, true);
    rig.Frame();
    // The guess carries a text that occurs nowhere else in the test, so finding it in the log
    // would show that an outsider's text was written there.
    EXPECT_EQ(log.Text().find("mal's"), std::string::npos);
}

TEST_F(ChainForged, ClientsCannotAnnounceResultsOrStates) {
    ChainRig rig({"ann", "bob", "cat", "dan"});
    rig.script.silent = {"dan"};
    rig.Start([](GameSpec& spec) { spec.RoundCount = 1; });
    // With dan silent the vote stops at three of four, so no real result exists yet. The phase is
    // tested first because RoundEndState is dereferenced right after it.
    ASSERT_TRUE(rig.RunUntil(
        [&] {
            const auto& s = rig.HostState();
            return Is(s, Phase::RoundEnding) && s.RoundEndState->RoundEndPhase == RoundEndSubPhase::PresentAndVote &&
                   s.RoundEndState->VotesByIdx.size() == 3;
        },
        300));
    // Copied before the forging, so the score check at the end asks about the same player whatever
    // the state does meanwhile.
    const std::uint8_t starter = rig.HostState().RoundEndState->CurrentChainStarterIdx;
    auto result = std::make_shared<cm::WordMatchVotingResult>();
    result->WordsMatch = true;
    // bob also delivers the result to himself, which is why the loop below looks at ann and cat
    // and not at him.
    rig.As("bob", [&] { rig.Rm("bob").SyncController->SendToEveryoneIncludingSelf(result, false); });
    auto state = std::make_shared<ChainModeState>();
    state->RoundPhase = Phase::MatchEnding;
    rig.As("bob", [&] { rig.Rm("bob").SyncController->SendToEveryoneExcludingSelf(state, false); });
    // A host-only send on a client sends nothing.
    const auto sent = rig.peers.relay.traffic.size();
    // Here the client calls the host's own method instead of building the message, so the check is
    // that the relay's traffic count stays the same.
    rig.As("cat", [&] { rig.Rm("cat").SyncController->DistributeWordMatchVoteResult(true); });
    EXPECT_EQ(rig.peers.relay.traffic.size(), sent);
    rig.RunFor(0.5);
    for (const char* id : {"ann", "cat"}) {
        EXPECT_TRUE(Is(*rig.Rm(id).SyncedState, Phase::RoundEnding)) << id;
        // The badge is read from each client's own summary, since a client could be fooled even
        // while the host's state stays right.
        auto summary = rig.Rm(id).CurrentChainSummary();
        ASSERT_TRUE(summary) << id;
        EXPECT_FALSE(summary->DidTrophyBadge) << id;
    }
    EXPECT_EQ(rig.HostState().ScoreFromIndex(starter), 0);
}

TEST_F(ChainForged, SecondGuessesAndForeignFinalDrawingsChangeNothing) {
    ChainRig rig({"ann", "bob", "cat", "dan"});
    // dan is silent in these two phases only, so he still chooses a word and the match reaches
    // Drawing with his submission missing.
    rig.script.silentNow = [](const std::string& id, const ChainModeState& s) {
        return id == "dan" && (Is(s, Phase::Drawing) || Is(s, Phase::Guessing));
    };
    rig.Start();
    // Waiting for bob's own drawing first means that his later message cannot pass for his regular
    // submission.
    ASSERT_TRUE(rig.RunUntil([&] {
        const auto& s = rig.HostState();
        return Is(s, Phase::Drawing) && s.HasSubmitted(rig.IndexOf("bob"));
    }));
    const std::uint8_t dan = rig.IndexOf("dan");
    ChainZoPlayer* danPlayer = rig.HostRm().PlayerIndexToPlayer(dan);
    // The id of the drawing dan owes right now; the forged finalisation and the forged clear both
    // aim at it.
    const std::int32_t danDrawing = danPlayer->GenDrawingId(1, 1);
    // bob finalises dan's drawing, then dan a drawing of a later turn.
    rig.As("bob", [&] { rig.Rm("bob").SyncController->FinalizeDrawing(danDrawing, 12345); });
    rig.As("dan", [&] { rig.Rm("dan").SyncController->FinalizeDrawing(danPlayer->GenDrawingId(3, 1), 777); });
    rig.RunFor(0.5);
    // Neither bob's hash for the right drawing nor dan's own hash for the wrong turn may count as
    // dan's submission.
    EXPECT_FALSE(rig.HostState().HasSubmitted(dan));
    for (const char* id : {"ann", "cat"}) {
        const auto drawing = rig.Rm(id).SyncController->Drawings().GetDrawing(danDrawing);
        // A client may have no record of the drawing at all, which passes too; what must not
        // appear is bob's hash 12345.
        EXPECT_TRUE(!drawing || drawing->FinalHash != 12345) << id;
    }
    // An edit of dan's drawing from bob is refused everywhere.
    auto clear = std::make_shared<gm::CallClear>();
    clear->DrawingId = danDrawing;
    rig.As("bob", [&] { rig.Rm("bob").SyncController->SendToEveryoneExcludingSelf(clear, false); });
    rig.Frame();
    EXPECT_NE(log.Text().find("CallClear"), std::string::npos);

    // dan never submits, so Drawing has to run out its time; the limit of 80 leaves room for the
    // rig's 60 seconds of drawing.
    ASSERT_TRUE(rig.RunUntilPhase(Phase::Guessing, 80));
    ASSERT_TRUE(rig.RunUntil([&] { return rig.HostState().HasSubmitted(rig.IndexOf("bob")); }));
    // Taken after bob's first guess has counted, so the dump is the baseline that the second guess
    // must leave as it is.
    const std::string chains = rig.HostRm().Match().Chains().GetChainDumped(1);
    auto again = std::make_shared<gm::SendGuess>();
    again->Guess = "second guess";
    // dan still owes his guess, which keeps Guessing open: the second guess is not merely too late
    // for the phase.
    rig.As("bob", [&] { rig.Rm("bob").SyncController->SendToHost(again); });
    rig.RunFor(0.3);
    EXPECT_EQ(rig.HostRm().Match().Chains().GetChainDumped(1), chains);
}

TEST_F(ChainForged, OnlyTheStarterCurates) {
    ChainRig rig({"ann", "bob", "cat", "dan", "eve", "fay"});
    // Silences whoever has index 1, and only while picking, so that player still votes but the
    // curation stays undecided.
    rig.script.silentNow = [&](const std::string& id, const ChainModeState& s) {
        return Is(s, Phase::RoundEnding) && s.RoundEndState->RoundEndPhase == RoundEndSubPhase::Picking &&
               rig.IndexOf(id) == 1;
    };
    rig.Start([](GameSpec& spec) { spec.RoundCount = 1; });
    // A choice before the vote is decided is refused too.
    ASSERT_TRUE(rig.RunUntil(
        [&] {
            const auto& s = rig.HostState();
            return Is(s, Phase::RoundEnding) && s.RoundEndState->CurrentChainStarterIdx == 1;
        },
        400));
    auto early = std::make_shared<cm::CuratedDrawingChoiceMsg>();
    // This choice comes from the rightful starter, so its timing is the one thing wrong with it.
    early->RewardedChainIdx = 1;
    rig.As(rig.IdOf(1), [&] { rig.Rm(rig.IdOf(1)).SyncController->SendToHost(early); });
    rig.Frame();
    EXPECT_FALSE(rig.HostState().RoundEndState->HasDrawingBeenCurated);
    ASSERT_TRUE(
        rig.RunUntil([&] { return rig.HostState().RoundEndState->RoundEndPhase == RoundEndSubPhase::Picking; }));
    // Index 2 is not the current starter, and the silent starter at index 1 sends nothing, so an
    // accepted choice could only come from here.
    const std::string other = rig.IdOf(2);
    rig.As(other, [&] { rig.Rm(other).SyncController->SendCuratedDrawingChoice(1); });
    rig.RunFor(0.5);
    EXPECT_EQ(rig.HostState().RoundEndState->RoundEndPhase, RoundEndSubPhase::Picking);
    EXPECT_FALSE(rig.HostState().RoundEndState->HasDrawingBeenCurated);
}

}  // namespace
}  // namespace scrivora::chain_test
