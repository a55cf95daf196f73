// The operations of the Chain state record: phases, submissions, matching of repeated
// states, names, copies and dumps.
#include <gtest/gtest.h>

#include "match/MatchContext.h"
#include "modes/chain/ChainModeMessages.h"

namespace scrivora {
namespace {

using namespace ChainModeMessages;

// Builds a guess state that holds only drawing assignments, inserted in the order listed. That
// order shows in the dump, where {2, 7}, {1, 3} prints its keys as [2,1], but must not count for
// Matches or the hash.
std::shared_ptr<GuessState> Guess(std::initializer_list<std::pair<std::uint8_t, std::int32_t>> drawings) {
    auto state = std::make_shared<GuessState>();
    for (const auto& [idx, id] : drawings) state->PlayerToDrawings.insert_or_assign(idx, id);
    return state;
}

// SwitchToPhase keeps the key of each player in the submission map and turns the value back to
// false, so after the switch the map still says who is expected to submit. Clearing it instead
// would make AllSubmitted true at once, as an empty map counts as complete.
TEST(ChainModeStateOps, SwitchingPhasesKeepsSubmissionKeysAndDropsSubStates) {
    ChainModeState state;
    EXPECT_TRUE(state.AllSubmitted());  // an empty map counts as all submitted
    state.PlayerSubmittedByIdx.insert_or_assign(0, true);
    state.PlayerSubmittedByIdx.insert_or_assign(2, true);
    state.DrawState = std::make_shared<DrawState>();
    state.LastChainSegments = std::make_shared<LastChainSegments>();
    EXPECT_TRUE(state.AllSubmitted());
    state.SwitchToPhase(ChainModeRoundPhase::Guessing);
    EXPECT_EQ(state.RoundPhase, ChainModeRoundPhase::Guessing);
    EXPECT_EQ(state.DrawState, nullptr);
    // The last segments are the exception among the sub-states set here: DrawState is dropped by
    // the switch, while these stay available to the next phase.
    EXPECT_NE(state.LastChainSegments, nullptr);
    EXPECT_EQ(state.PlayerSubmittedByIdx.size(), 2u);
    EXPECT_FALSE(state.HasSubmitted(0));
    EXPECT_FALSE(state.HasSubmitted(1));  // no entry
    state.PlayerSubmittedByIdx.insert_or_assign(0, true);
    // The map is now {0: true, 2: false}. Leaving out index 0 still leaves the open entry of 2,
    // whereas leaving out index 2 leaves only the finished one.
    EXPECT_FALSE(state.AllSubmitted());
    EXPECT_FALSE(state.AllSubmittedExcept(0));
    EXPECT_TRUE(state.AllSubmittedExcept(2));
}

TEST(ChainModeStateOps, NamesOrderAndTurns) {
    ChainModeState state;
    EXPECT_FALSE(state.IsValid());
    EXPECT_EQ(state.PlayerOrderAsString(), "order not yet determined");
    state.PlayerOrder = platform::Bytes{2, 0, 1};
    EXPECT_EQ(state.PlayerOrderAsString(), "2 -> 0 -> 1");
    state.RoundPhase = ChainModeRoundPhase::RoundEnding;
    state.RoundEndState = std::make_shared<ChainRoundEndState>();
    state.RoundEndState->RoundEndPhase = RoundEndSubPhase::Picking;
    state.RoundEndState->CurrentChainStarterIdx = 4;
    EXPECT_EQ(state.PhaseName(), "RoundEnding.Picking.4");
    state.RoundEndState->CurrentChainStarterIdx = 5;
    EXPECT_EQ(state.PhaseName(), "RoundEnding.Picking.5");  // each chain arms its own cutoff
    // RoundEndState is still set here, yet the name has no suffix: the sub-phase and starter index
    // are added for the round-ending phase, not whenever that record exists.
    state.RoundPhase = ChainModeRoundPhase::MatchEnding;
    EXPECT_EQ(state.PhaseName(), "MatchEnding");
    EXPECT_TRUE(state.IsMatchEnd());
    state.TotalTurnsPerRound = 3;
    state.CurrentTurnInRound = 1;
    EXPECT_EQ(state.TurnsRemainingDisplay(), 2);
    // 3 - 4 is -1, which is 255 modulo 256, so callers can't expect a negative number once the
    // turn has passed the total.
    state.CurrentTurnInRound = 4;
    EXPECT_EQ(state.TurnsRemainingDisplay(), 255);  // wraps like the byte it is
}

TEST(ChainModeStateOps, MatchingTellsNewStepsFromRepeats) {
    ChainModeState a;
    ChainModeState b;
    a.RoundPhase = b.RoundPhase = ChainModeRoundPhase::Guessing;
    a.GuessState = Guess({{0, 10}, {1, 11}});
    b.GuessState = Guess({{1, 11}, {0, 10}});
    EXPECT_TRUE(a.Matches(&b));  // the same assignments in another order
    // A new drawing for player index 0 is a new step (its key weighs nothing in the hash).
    b.GuessState = Guess({{0, 12}, {1, 11}});
    // Both hash to 16348: key 0 gives 0 * 10 and 0 * 12, so 17 * 31 + 0 = 527, then 527 * 31 + 11.
    // Matches therefore can't rely on the hash alone.
    EXPECT_EQ(a.GuessState->GetHashCode(), b.GuessState->GetHashCode());
    EXPECT_FALSE(a.Matches(&b));
    // The drawings are equal again, so the guesser's starter entry is the only difference left.
    b.GuessState = Guess({{0, 10}, {1, 11}});
    b.GuessState->GuesserIdxToChainStarterIdx.insert_or_assign(1, 0);
    EXPECT_FALSE(a.Matches(&b));
    EXPECT_FALSE(a.Matches(nullptr));

    // The guess states still differ from the step above. Matches ignores them from here on,
    // because it compares the sub-state that belongs to the current phase.
    a.RoundPhase = b.RoundPhase = ChainModeRoundPhase::RoundEnding;
    a.RoundEndState = std::make_shared<ChainRoundEndState>();
    b.RoundEndState = std::make_shared<ChainRoundEndState>();
    a.RoundEndState->ChainsWeveFinished = {1, 2};
    b.RoundEndState->ChainsWeveFinished = {2, 1};
    b.RoundEndState->VotesByIdx.push_back(WordMatchVote(1, true, false));
    EXPECT_TRUE(a.Matches(&b));  // votes are not part of the step
    b.RoundEndState->CuratedRewardedPlayerId = "x";
    EXPECT_FALSE(a.Matches(&b));
    // The curated player id still differs, but it lies in the round-end record, which has no
    // weight in the drawing phase.
    b.RoundPhase = ChainModeRoundPhase::Drawing;
    a.RoundPhase = ChainModeRoundPhase::Drawing;
    EXPECT_TRUE(a.Matches(&b));
}

// Reset is partial: the sub-phase, votes and curated flag go back to their defaults, but the
// rewarded player id survives. The second half changes the live state after cloning, so a
// sub-state shared by pointer would show up in the backup.
TEST(ChainModeStateOps, RoundEndResetAndCloneIsDeep) {
    ChainRoundEndState end;
    end.RoundEndPhase = RoundEndSubPhase::Curated;
    end.VotesByIdx.push_back(WordMatchVote(1, true, false));
    end.HasDrawingBeenCurated = true;
    end.CuratedRewardedPlayerId = "x";
    end.Reset();
    EXPECT_EQ(end.RoundEndPhase, RoundEndSubPhase::None);
    EXPECT_TRUE(end.VotesByIdx.empty());
    EXPECT_FALSE(end.HasDrawingBeenCurated);
    EXPECT_EQ(end.CuratedRewardedPlayerId, "x");

    ChainModeState live;
    live.RoundEndState = std::make_shared<ChainRoundEndState>();
    live.GuessState = Guess({{1, 5}});
    live.Timer = std::make_shared<SyncedTimerState>();
    auto backup = live.Clone<ChainModeState>();
    ASSERT_NE(backup, nullptr);
    live.RoundEndState->VotesByIdx.push_back(WordMatchVote(2, true, false));
    live.GuessState->PlayerToDrawings.insert_or_assign(1, 6);
    EXPECT_TRUE(backup->RoundEndState->VotesByIdx.empty());
    EXPECT_EQ(*backup->GuessState->PlayerToDrawings.find_value(1), 5);
    EXPECT_NE(backup->Timer, live.Timer);
}

TEST(ChainModeStateOps, DumpHoldsTheChainsHandedInAndTheGuessState) {
    ChainModeState state;
    state.CurrentGameRound = 1;
    MatchContext match;
    EXPECT_EQ(state.DumpedWith(match.Chains(), false), "");
    match.Chains().CreateNewChainForPlayerIdx(0, 1, std::make_shared<GameChainStartPickedWord>("sun"));
    const std::string dump = state.DumpedWith(match.Chains(), true);
    EXPECT_NE(dump.find("ChainModeState: "), std::string::npos);
    EXPECT_NE(dump.find("ChainOwnerIdx: 0 | (StartWord: 'sun', Self-picked)"), std::string::npos);
    EXPECT_NE(dump.find("GuessState - <null>"), std::string::npos);
    state.GuessState = Guess({{2, 7}, {1, 3}});
    // The dump lists entries in insertion order, unlike the hash, which goes by key.
    EXPECT_NE(state.DumpedWith(match.Chains(), true).find("GuessState- PlayerToDrawings Keys:[2,1], Values:[7,3]"),
              std::string::npos);
    // The state alone (a wire record has no chains): the same without them.
    const std::string alone = state.Dumped(true);
    EXPECT_NE(alone.find("GuessState- PlayerToDrawings"), std::string::npos);
    EXPECT_EQ(alone.find("StartWord: 'sun'"), std::string::npos);
}

// Key 1 comes first although it was inserted last: 17 * 31 + 3 = 530, then 530 * 31 + 14 = 16444.
// Insertion order would give 16774. An empty map leaves the seed 17.
TEST(ChainModeStateOps, GuessStateHashAddsKeyTimesValueInKeyOrder) {
    auto guess = Guess({{2, 7}, {1, 3}});
    // 17, then h * 31 + v for v = 1 * 3 and 2 * 7.
    EXPECT_EQ(guess->GetHashCode(), (17 * 31 + 3) * 31 + 14);
    EXPECT_EQ(GuessState().GetHashCode(), 17);
}

}  // namespace
}  // namespace scrivora
