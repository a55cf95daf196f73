// Own words (typed for the right-hand neighbour, accepted or rejected by the starter) and
// the curation of six-player chains.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/text/TalvenStringExt.h"
#include "modes/chain/tests/ChainMatchRig.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora::chain_test {
namespace {

using Phase = ChainModeRoundPhase;
using ChainModeMessages::RoundEndSubPhase;

// Runs full matches with scripted players and checks how the host settles their choices. The
// script's callbacks answer for each player by id, so they are set before Start, and the results
// are read from the host's chains and state. One test follows a word from the neighbour who typed
// it to the starter who draws it. The other two follow the end of the round, where six players
// pick a favourite drawing and four do not.
class ChainWordsAndCuration : public ::testing::Test {
protected:
    void SetUp() override { DeclareOnce(); }
    testsupport::ScopedLogCapture log;
};

// Looks up the start of a chain in round 1 on the host. The result is null when there is no such
// element or when the chain began in another way than with a proposed word, since the pointer
// starts as null and the cast yields null for other types.
const GameChainStartProposedWord* ProposedStart(ChainRig& rig, std::uint8_t starter) {
    const IGameChainStart* first = nullptr;
    rig.HostRm().Match().Chains().TryGetFirstChainElementByPlayerIdx(starter, 1, first);
    return dynamic_cast<const GameChainStartProposedWord*>(first);
}

// Each player gets a different case: ann a plain word, bob a plain word and a refusal, cat a word
// that is too long, dan only blanks.
TEST_F(ChainWordsAndCuration, OwnWordsGoToTheRightNeighbourAndTheStarterDecides) {
    ChainRig rig({"ann", "bob", "cat", "dan"});
    const std::string longWord(60, 'x');
    rig.script.typedWord = [&](const std::string& self, const ChainModeState&) -> std::string {
        if (self == "dan") return "  \t ";
        if (self == "cat") return "  " + longWord;
        return "word of " + self;
    };
    // Answers for the starter about the word offered to him, so bob refuses what his left
    // neighbour typed, not his own word.
    rig.script.accept = [](const std::string& self) { return self != "bob"; };
    rig.Start([](GameSpec& spec) { spec.ProvideOwnWords = true; });
    ASSERT_TRUE(rig.RunUntilPhase(Phase::ChoosingWord, 20));
    EXPECT_EQ(rig.HostState().Timer->RuntimeInSeconds, 45);
    EXPECT_EQ(rig.HostState().TotalTurnsPerRound, 2u);
    ASSERT_TRUE(rig.RunUntilPhase(Phase::DecidingAcceptWord, 5));
    // Ring and proposals are copied, because the host's state moves on while the test still
    // compares against them.
    const platform::Bytes ring = *rig.HostState().PlayerOrder;
    const auto proposals = rig.HostState().DistributeWordsState->PlayerWords;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const std::uint8_t starter = ring[i];
        // One step back in the ring of four, written as plus three so that the unsigned index
        // cannot go below zero: i = 0 gives 3, i = 1 gives 0.
        const std::uint8_t left = ring[(i + 3) % 4];
        const std::string proposer = rig.IdOf(left);
        const auto* start = ProposedStart(rig, starter);
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(start->ProposedWordAuthorIdx, left);
        const std::string* offered = proposals.find_value(starter);
        ASSERT_NE(offered, nullptr);
        // Blanks count as no proposal: the flag is set and the starter is still offered a word
        // that is not empty.
        if (proposer == "dan") {
            EXPECT_TRUE(start->NeighbourDidNotProposeWord);
            EXPECT_FALSE(offered->empty());
        } else if (proposer == "cat") {
            // Two blanks and 60 letters were typed; the blanks are gone and 47 letters are left.
            EXPECT_EQ(*offered, std::string(47, 'x'));
        } else {
            EXPECT_EQ(*offered, "word of " + proposer);
            EXPECT_FALSE(start->NeighbourDidNotProposeWord);
        }
    }
    ASSERT_TRUE(rig.RunUntilPhase(Phase::Drawing, 5));
    for (std::uint8_t starter : ring) {
        const auto* start = ProposedStart(rig, starter);
        const bool rejected = rig.IdOf(starter) == "bob";
        EXPECT_EQ(start->ChainStarterUsedRandomWordInsteadOfProposedWord, rejected);
        // For bob the replacement is random, so just the flag can be checked; everyone else starts
        // with exactly the word offered.
        if (!rejected) {
            EXPECT_EQ(start->ChainStartWord, start->WordTheChainStarterWasProposed);
        }
        // What the starter is told to draw has to match the chain's start word, whether he
        // accepted it or not.
        EXPECT_EQ(*rig.HostState().DrawState->PlayerWords.find_value(starter), start->ChainStartWord);
    }
    // Two turns: each starter draws his word, the right neighbour guesses.
    ASSERT_TRUE(rig.RunUntilPhase(Phase::RoundEnding, 60));
    EXPECT_EQ(rig.HostState().CurrentTurnInRound, 2u);
    // A late answer changes nothing.
    const std::string before = rig.HostRm().Match().Chains().GetChainDumped(1);
    // Ann accepted her word earlier, so a refusal that was still taken would show up in the dump
    // of the round.
    rig.As("ann", [&] { rig.Rm("ann").SyncController->SendWordAccept(false); });
    rig.Frame();
    EXPECT_EQ(rig.HostRm().Match().Chains().GetChainDumped(1), before);
}

// The scripted picks cover three cases: a forbidden one, one out of range and valid ones. Whatever
// was asked for, each chain must end up with a drawing by someone other than its starter.
TEST_F(ChainWordsAndCuration, SixPlayersCurateAFavouriteByAnotherPlayer) {
    ChainRig rig({"ann", "bob", "cat", "dan", "eve", "fay"});
    // The starter of chain 0 names his own drawing (position 0): the host picks another.
    rig.script.curate = [&](const std::string& self, const ChainSummary& chain) -> std::int32_t {
        if (rig.IndexOf(self) == 0) return 0;
        if (rig.IndexOf(self) == 1) return 99;  // out of range: a random valid one
        // The remaining starters name the first drawing that is not their own, a valid choice the
        // host can take as it is.
        for (std::size_t i = 0; i < chain.ChainSegments->size(); ++i)
            if ((*chain.ChainSegments)[i].DrawerIdx != chain.ChainStarterIdx) return static_cast<std::int32_t>(i);
        return -1;
    };
    rig.Start([](GameSpec& spec) { spec.RoundCount = 1; });
    ASSERT_TRUE(rig.RunUntilPhase(Phase::RoundEnding, 200));
    EXPECT_EQ(rig.HostState().TotalTurnsPerRound, 6u);
    ASSERT_TRUE(rig.RunUntilPhase(Phase::MatchEnding, 600));
    auto& chains = rig.HostRm().Match().Chains();
    // Drawers who are never picked have no entry here; the score check below reads them as 0.
    // Someone picked in two chains would need 2 + 2 = 4 points.
    std::map<std::uint8_t, int> curatedPoints;
    for (const auto& summary : chains.GetSummariesForRound(1)) {
        SCOPED_TRACE(summary->ChainStarterIdx);
        EXPECT_TRUE(summary->HasDrawingBeenCurated);
        // The index is checked by at(): a negative value turns into a huge one through the cast
        // and throws instead of reading outside the chain.
        const auto& part =
            summary->ChainSegments->at(static_cast<std::size_t>(summary->CuratedDrawingIdxInActiveChain));
        EXPECT_NE(part.DrawerIdx, summary->ChainStarterIdx);
        EXPECT_EQ(summary->CuratedRewardedPlayerId, rig.IdOf(part.DrawerIdx));
        // Tallied from the result, because the host's random replacement can favour any other
        // drawer.
        curatedPoints[part.DrawerIdx] += 1;
    }
    // Each starter 2 (all accepted), each curated drawer 1.
    for (std::uint8_t i = 0; i < 6; ++i) EXPECT_EQ(rig.HostState().ScoreFromIndex(i), 2 + curatedPoints[i]) << int(i);
    // Every chain went PresentAndVote, Picking, Curated in ascending starter order.
    std::vector<std::pair<std::uint8_t, RoundEndSubPhase>> expected;
    // Six starters with three steps each make 18 entries, and the comparison as a whole also
    // catches a repeated or swapped step.
    for (std::uint8_t s = 0; s < 6; ++s)
        for (auto sub : {RoundEndSubPhase::PresentAndVote, RoundEndSubPhase::Picking, RoundEndSubPhase::Curated})
            expected.emplace_back(s, sub);
    EXPECT_EQ(rig.steps, expected);
}

// The same one-round match as with six players, but every step recorded up to the end of the match
// must be the presentation and vote.
TEST_F(ChainWordsAndCuration, FourPlayersNeverPick) {
    ChainRig rig({"ann", "bob", "cat", "dan"});
    rig.Start([](GameSpec& spec) { spec.RoundCount = 1; });
    ASSERT_TRUE(rig.RunUntilPhase(Phase::MatchEnding, 400));
    for (const auto& [starter, sub] : rig.steps) EXPECT_EQ(sub, RoundEndSubPhase::PresentAndVote) << int(starter);
    // One presentation for each of the four chains, so leaving out the picking does not leave out
    // a chain.
    EXPECT_EQ(rig.presented.size(), 4u);
}

}  // namespace
}  // namespace scrivora::chain_test
