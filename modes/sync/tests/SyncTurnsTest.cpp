// Turns, word choice, points and the time bonus on a host and headless clients in one
// process, over the in-memory relay and the real codec, on hand-stepped clocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "modes/sync/tests/SyncMatchRig.h"

namespace scrivora::sync_test {
namespace {

using Phase = SyncModeRoundPhase;

// Reads the host's table of points that can still be won this turn. A player without an entry
// gives -1, which keeps a missing entry apart from the drawer's real 0 at the start of a turn.
std::int32_t Points(SyncRig& rig, const std::string& id) {
    const std::int32_t* points = rig.HostState().PossiblePointsByIdx.find_value(rig.IndexOf(id));
    return points != nullptr ? *points : -1;
}

std::int32_t Score(SyncRig& rig, const std::string& id) { return rig.HostState().ScoreFromIndex(rig.IndexOf(id)); }

// Gives an empty string when there is no drawing state, and returns a copy, so a test can keep the
// word after the turn has moved on.
std::string Word(SyncRig& rig) {
    const auto& drawing = rig.HostState().DrawingState;
    return drawing ? drawing->ChosenWord : std::string();
}

// Eight turns and a full set of four drawers in both rounds together rule out a repeat, since four
// distinct drawers per round already use up all eight entries.
TEST(SyncTurns, EveryPlayerDrawsOncePerRoundInAFreshOrder) {
    SyncRig rig({"ann", "bob", "cat", "dan"});
    rig.autoChoose = true;
    rig.Start([](GameSpec& spec) { spec.BrushOptions.STime = 4; });
    std::vector<std::pair<std::uint32_t, std::uint8_t>> turns;
    // The predicate also collects the turns, because the RoundEnding phases it sees along the way
    // are gone by the time the wait ends.
    ASSERT_TRUE(rig.RunUntil(
        [&] {
            const auto& s = rig.HostState();
            if (s.RoundPhase == Phase::RoundEnding && s.RoundEndingState) {
                const std::pair<std::uint32_t, std::uint8_t> turn{s.CurrentGameRound, s.RoundEndingState->DrawerIdx};
                // A round end is seen again and again while it lasts, so a pair equal to the last
                // one is skipped. The round number is part of the pair, so a player who draws last
                // in round 1 and first in round 2 still counts twice.
                if (turns.empty() || turns.back() != turn) turns.push_back(turn);
            }
            return s.RoundPhase == Phase::MatchEnding;
        },
        400.0));
    ASSERT_EQ(turns.size(), 8u);
    for (std::uint32_t round : {1u, 2u}) {
        std::set<std::uint8_t> callers;
        for (const auto& [r, caller] : turns)
            if (r == round) callers.insert(caller);
        EXPECT_EQ(callers, (std::set<std::uint8_t>{0, 1, 2, 3})) << "round " << round;
    }
    EXPECT_EQ(rig.HostRm().TurnsStarted(), 8);
    const auto& end = rig.HostState().MatchEndState;
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->Infos.size(), 4u);
    // Every client applied the final state too.
    rig.RunFor(0.5);
    for (const char* id : {"bob", "cat", "dan"}) EXPECT_EQ(rig.Rm(id).SyncedState->RoundPhase, Phase::MatchEnding);
}

// The guessers' figures fit players - already correct + time bonus + 1 with a bonus of 6: 3 - 0 +
// 6 + 1 = 10 for the first and 3 - 1 + 6 + 1 = 9 for the second. The drawer's figure goes 0, 4, 5.
TEST(SyncTurns, ThreePlayersFirstGuessTenSecondNineDrawerFive) {
    SyncRig rig({"ann", "bob", "cat"});
    ASSERT_TRUE(rig.StartAndReachChoosing());
    const std::string drawer = rig.CallerId();
    rig.Choose(0);
    ASSERT_TRUE(rig.RunUntilPhase(Phase::Drawing, 2.0));
    const auto guessers = rig.Others();
    ASSERT_EQ(guessers.size(), 2u);
    EXPECT_EQ(Points(rig, guessers[0]), 10);
    EXPECT_EQ(Points(rig, drawer), 0);

    // The wrong guess goes first, so the 10 points that follow also show that it costs nothing.
    rig.Guess(guessers[0], "surely not the word");
    rig.Guess(guessers[0], Word(rig));
    ASSERT_TRUE(rig.RunUntil([&] { return Score(rig, guessers[0]) == 10; }, 2.0));
    EXPECT_EQ(Points(rig, guessers[1]), 9);
    EXPECT_EQ(Points(rig, drawer), 4);
    const std::string word = Word(rig);
    rig.Guess(guessers[1], word);
    ASSERT_TRUE(rig.RunUntilPhase(Phase::RoundEnding, 2.0));
    EXPECT_EQ(Score(rig, guessers[1]), 9);
    EXPECT_EQ(Score(rig, drawer), 5);
    ASSERT_NE(rig.HostState().RoundEndingState, nullptr);
    EXPECT_EQ(rig.HostState().RoundEndingState->Word, word);
    // The list keeps the order of the guesses and leaves the drawer out.
    EXPECT_EQ(rig.HostState().CorrectPlayerIdxsThisTurn,
              (SyncModeMessages::ByteList{rig.IndexOf(guessers[0]), rig.IndexOf(guessers[1])}));

    // The wrong guess reached every chat; the correct word never did.
    rig.RunFor(0.3);
    for (const char* id : {"ann", "bob", "cat"}) {
        const auto lines = rig.LinesOf(id);
        ASSERT_EQ(lines.size(), 1u) << id;
        EXPECT_EQ(lines[0].text, "surely not the word");
        EXPECT_FALSE(lines[0].hidden);
    }
    // The next drawer follows 5 s later.
    ASSERT_TRUE(rig.RunUntilPhase(Phase::ChoosingWord, 5.5));
}

TEST(SyncTurns, FivePlayersEarlierAndFasterGuessesEarnMore) {
    SyncRig rig({"ann", "bob", "cat", "dan", "eve"});
    // The checks run for more than 90 s of game time. A 60 s turn would be over before the bonus
    // could be watched at 0 during Drawing.
    ASSERT_TRUE(rig.StartAndReachChoosing([](GameSpec& spec) { spec.BrushOptions.STime = 120; }));
    const std::string drawer = rig.CallerId();
    rig.Choose(0);
    ASSERT_TRUE(rig.RunUntilPhase(Phase::Drawing, 2.0));
    const auto g = rig.Others();
    const std::string word = Word(rig);
    rig.Guess(g[0], word);
    rig.Guess(g[1], word);
    // Waits on the second guesser's score, so both guesses have been counted when the first one's
    // 12 is read.
    ASSERT_TRUE(rig.RunUntil([&] { return Score(rig, g[1]) == 11; }, 2.0));
    EXPECT_EQ(Score(rig, g[0]), 12);
    EXPECT_EQ(Points(rig, drawer), 5) << "two correct guessers: 2 + 3";

    rig.RunFor(30.0);
    EXPECT_EQ(rig.HostRm().TimeBonus, 3);
    // Five players, two already correct, a bonus of 3 and 1 on top make 7, which the guess below
    // then scores.
    EXPECT_EQ(Points(rig, g[2]), 5 - 2 + 3 + 1);
    rig.Guess(g[2], word);
    ASSERT_TRUE(rig.RunUntil([&] { return Score(rig, g[2]) == 7; }, 2.0));

    rig.RunFor(40.0);
    EXPECT_EQ(rig.HostRm().TimeBonus, 0) << "no bonus from 60 s on";
    // Another 20 s shows that the bonus stays at 0 and does not go negative. The fourth guesser is
    // still missing, so the turn is still open.
    rig.RunFor(20.0);
    EXPECT_EQ(rig.HostRm().TimeBonus, 0);
    EXPECT_EQ(rig.HostState().RoundPhase, Phase::Drawing);
}

TEST(SyncTurns, ChoosingAfterTwentySecondsLeavesFortyAndBonusFour) {
    SyncRig rig({"ann", "bob", "cat"});
    ASSERT_TRUE(rig.StartAndReachChoosing());
    rig.RunFor(20.5);
    // The bonus already falls during the word choice: it reads 4 before a word has been picked.
    EXPECT_EQ(rig.HostRm().TimeBonus, 4);
    rig.Choose(0);
    ASSERT_TRUE(rig.RunUntilPhase(Phase::Drawing, 2.0));
    // Choosing and drawing share one 60 s allowance, so 20.5 s of choosing leaves about 39.5 s.
    // The tolerance covers that half second and the frames until the phase changes.
    EXPECT_NEAR(rig.HostState().Timer->DistanceToExpiry(), 40.0, 1.0);
}

TEST(SyncTurns, GuessesOutsideDrawingAndRepeatsScoreNothing) {
    SyncRig rig({"ann", "bob", "cat", "dan"});
    ASSERT_TRUE(rig.StartAndReachChoosing());
    const std::string drawer = rig.CallerId();
    const auto g = rig.Others();
    const auto offered = rig.HostState().WordSelectState->WordChoices;
    ASSERT_FALSE(offered.empty());
    // While the drawer chooses, even the right word is plain chat.
    rig.Guess(g[0], offered[0]);
    rig.Choose(0);
    ASSERT_TRUE(rig.RunUntilPhase(Phase::Drawing, 2.0));
    ASSERT_EQ(Word(rig), offered[0]);
    EXPECT_EQ(Score(rig, g[0]), 0);

    rig.Guess(drawer, Word(rig));  // the drawer's own guess is dropped
    rig.Guess(g[0], Word(rig));
    ASSERT_TRUE(rig.RunUntil([&] { return Score(rig, g[0]) > 0; }, 2.0));
    const std::int32_t scored = Score(rig, g[0]);
    rig.Guess(g[0], Word(rig));  // typed again: shown to non-guessers only
    rig.RunFor(0.5);
    EXPECT_EQ(Score(rig, g[0]), scored);
    EXPECT_EQ(Score(rig, drawer), 0);

    const auto lines = rig.LinesOf(g[1]);
    // Two lines are all that g[1] got, the early guess and the repeat, so the drawer's guess and
    // the first correct one left no line.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, offered[0]);
    EXPECT_FALSE(lines[0].hidden);
    EXPECT_EQ(lines[1].text, Word(rig));
    EXPECT_TRUE(lines[1].hidden);
    EXPECT_EQ(lines[1].senderId, g[0]);
}

TEST(SyncTurns, WordChoicesFromTheCallerOnly) {
    SyncRig rig({"ann", "bob", "cat"});
    ASSERT_TRUE(rig.StartAndReachChoosing());
    const auto offered = rig.HostState().WordSelectState->WordChoices;
    const std::string intruder = rig.Others()[0];
    // The explicit std::string selects the typed-word form of the call, as SendWordChoice also
    // takes an index.
    rig.As(intruder, [&] { rig.Rm(intruder).SyncController->SendWordChoice(std::string("mine")); });
    rig.RunFor(0.5);
    EXPECT_EQ(rig.HostState().RoundPhase, Phase::ChoosingWord);

    rig.Choose(255);  // out of range: one of the three at random
    ASSERT_TRUE(rig.RunUntilPhase(Phase::Drawing, 2.0));
    EXPECT_NE(std::find(offered.begin(), offered.end(), Word(rig)), offered.end());
    EXPECT_TRUE(rig.HostRm().UsedWords.contains(Word(rig)));
}

// A word of only blanks counts as no word and falls back to one of the offered three. Otherwise
// the outer blanks go, the inner ones stay, and the length is cut to 47.
TEST(SyncTurns, OwnWordsAreCleanedAndCut) {
    const struct {
        const char* name;
        std::string typed;
        std::string expected;  // empty: one of the offered three
    } rows[] = {
        {"sixty characters", std::string(60, 'w'), std::string(47, 'w')},
        {"only blanks", "   ", ""},
        {"padded", "  tea pot ", "tea pot"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new match for each row keeps the used words and the phase of an earlier row out of
        // this one.
        SyncRig rig({"ann", "bob"});
        ASSERT_TRUE(rig.StartAndReachChoosing());
        const auto offered = rig.HostState().WordSelectState->WordChoices;
        const std::string caller = rig.CallerId();
        rig.As(caller, [&] { rig.Rm(caller).SyncController->SendWordChoice(row.typed); });
        ASSERT_TRUE(rig.RunUntilPhase(Phase::Drawing, 2.0));
        if (row.expected.empty()) {
            EXPECT_NE(std::find(offered.begin(), offered.end(), Word(rig)), offered.end());
        } else {
            EXPECT_EQ(Word(rig), row.expected);
            EXPECT_FALSE(rig.HostRm().UsedWords.contains(Word(rig))) << "typed words are not marked used";
        }
    }
}

TEST(SyncTurns, SilentCallerEndsByTheCutoffWithoutWord) {
    SyncRig rig({"ann", "bob", "cat"});
    ASSERT_TRUE(rig.StartAndReachChoosing());
    const std::string caller = rig.CallerId();
    rig.silent.insert(caller);
    rig.RunFor(65.5);
    // The cutoff lies beyond the 60 s allowance: at 65.5 s the choice is still open, and the wait
    // below gives it until 66.5 s to end.
    EXPECT_EQ(rig.HostState().RoundPhase, Phase::ChoosingWord);
    ASSERT_TRUE(rig.RunUntilPhase(Phase::RoundEnding, 1.0));
    ASSERT_NE(rig.HostState().RoundEndingState, nullptr);
    EXPECT_TRUE(rig.HostState().RoundEndingState->Word.empty());
    EXPECT_EQ(rig.HostState().RoundEndingState->DrawerIdx, rig.IndexOf(caller));
    EXPECT_EQ(Score(rig, caller), 0);
    // A late end of turn (the displayed timer's) changes nothing; the next turn follows.
    rig.As(rig.peers.relay.hostId, [&] { rig.HostRm().EvaluateScoresIfHost(); });
    EXPECT_EQ(rig.HostState().RoundPhase, Phase::RoundEnding);
    ASSERT_TRUE(rig.RunUntilPhase(Phase::ChoosingWord, 5.5));
    // Just one more turn has started, so the late call neither skipped nor added one.
    EXPECT_EQ(rig.HostRm().TurnsStarted(), 2);
}

TEST(SyncTurns, EveryPeerRecordsTheFiguresOfACorrectGuess) {
    struct Seen {
        std::string peer, guesser;
        bool lightning = false;
        float speed = -1.0f;
    };
    // Declared before the rig, so it outlives the hooks that hold a reference to it.
    std::vector<Seen> seen;
    SyncRig rig({"ann", "bob", "cat"});
    ASSERT_TRUE(rig.StartAndReachChoosing({}, [&](const std::string& id) {
        SyncModeHooks hooks;
        // The id is captured by value, since the parameter is a reference that need not last until
        // the hook runs.
        hooks.persistClientAccoladeData = [&seen, id](const std::string& playerId,
                                                      const std::shared_ptr<AccoladeMessages::ClientAccoladeData>& data,
                                                      std::int32_t) {
            // A missing speed becomes -1 and so fails the check for more than 2.5 below. Lightning
            // is told by the presence of its key, not by the value stored there.
            const float* speed = data->Floats.find_value(AccoladeEnum::Guess_SpeedGuesser_TotalGame);
            seen.push_back({id, playerId, data->Floats.contains(AccoladeEnum::Misc_Lightning), speed ? *speed : -1.0f});
        };
        return hooks;
    }));
    rig.Choose(0);
    ASSERT_TRUE(rig.RunUntilPhase(Phase::Drawing, 2.0));
    rig.RunFor(3.0);
    const auto g = rig.Others();
    rig.Guess(g[0], Word(rig));
    rig.RunFor(0.5);
    ASSERT_EQ(seen.size(), 3u) << "one record on every peer";
    for (const auto& s : seen) {
        EXPECT_EQ(s.guesser, g[0]);
        EXPECT_TRUE(s.lightning) << s.peer << ": another player still guesses";
        EXPECT_GT(s.speed, 2.5f);
    }
    // Cleared so that the next count of three covers the second guess alone.
    seen.clear();
    rig.Guess(g[1], Word(rig));
    rig.RunFor(0.5);
    ASSERT_EQ(seen.size(), 3u);
    for (const auto& s : seen) EXPECT_FALSE(s.lightning) << s.peer << ": the last guesser";
}

}  // namespace
}  // namespace scrivora::sync_test
