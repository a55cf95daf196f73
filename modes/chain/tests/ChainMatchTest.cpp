// Whole Chain matches between four to six peers over the in-memory relay with scripted
// clients: the word choice, the turns around the ring, the round end by ascending starter
// with the votes and the curation, the second round and the match end.
#include <gtest/gtest.h>

#include <algorithm>

#include "match/MatchRecordSends.h"
#include "modes/chain/ChainModeVoteMatches.h"
#include "modes/chain/tests/ChainMatchRig.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora::chain_test {
namespace {

using Phase = ChainModeRoundPhase;
using ChainModeMessages::RoundEndSubPhase;

class ChainMatchTest : public ::testing::Test {
protected:
    void SetUp() override { DeclareOnce(); }
    testsupport::ScopedLogCapture log;
};

// The chain of `starter` in the round, as (drawer or author) indices and classes.
std::vector<std::uint8_t> Authors(GameChainLookup& chains, std::uint8_t starter, std::uint32_t round) {
    std::vector<std::uint8_t> authors;
    const auto* chain = chains.TryGetChainByPlayerIdx(starter, round);
    if (chain == nullptr) return authors;
    for (const auto& segment : *chain) {
        if (const auto* d = dynamic_cast<const GameDrawing*>(segment.get())) authors.push_back(d->DrawerIdx);
        if (const auto* w = dynamic_cast<const GameWord*>(segment.get())) authors.push_back(w->WordAuthorIdx);
    }
    return authors;
}

TEST_F(ChainMatchTest, FourPlayersPickWordsPlayTwoRoundsAndEndSorted) {
    ChainRig rig({"ann", "bob", "cat", "dan"});
    // The chain of player index 0 is rejected in round 1 (2 yes, 2 no): no points.
    rig.script.vote = [&](const std::string& voter, std::uint8_t starter) {
        if (rig.HostState().CurrentGameRound != 1 || starter != 0) return true;
        return voter == "ann" || voter == "bob";
    };
    rig.Start();
    ASSERT_TRUE(rig.RunUntilPhase(Phase::ChoosingWord, 20));
    EXPECT_EQ(rig.HostState().TotalTurnsPerRound, 4u);
    const auto words = rig.HostState().ChooseWordState->WordsForPlayerIdx;
    ASSERT_EQ(words.size(), 4u);
    for (const auto& [idx, offered] : words) EXPECT_EQ(offered.Words.size(), 3u);

    ASSERT_TRUE(rig.RunUntilPhase(Phase::Drawing, 5));
    EXPECT_EQ(rig.HostState().CurrentTurnInRound, 1u);
    // Each starter draws his own word first.
    for (const auto& [idx, word] : rig.HostState().DrawState->PlayerWords)
        EXPECT_EQ(word, words.find_value(idx)->Words[0]);

    ASSERT_TRUE(rig.RunUntilPhase(Phase::RoundEnding, 30));
    // The ring of round 1 and the chain flow: every chain moves one to the right per turn.
    const platform::Bytes ring = *rig.HostState().PlayerOrder;
    auto& hostChains = rig.HostRm().Match().Chains();
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const std::vector<std::uint8_t> expected{ring[i], ring[(i + 1) % 4], ring[(i + 2) % 4], ring[(i + 3) % 4]};
        EXPECT_EQ(Authors(hostChains, ring[i], 1), expected) << "chain of " << int(ring[i]);
    }
    ASSERT_TRUE(rig.RunUntil([&] { return rig.HostState().CurrentGameRound == 2; }, 200));
    // Presented by ascending starter index.
    const std::vector<Presented> round1{{1, 0}, {1, 1}, {1, 2}, {1, 3}};
    EXPECT_EQ(rig.presented, round1);
    EXPECT_EQ(rig.HostState().ScoreFromIndex(0), 0);
    for (std::uint8_t i = 1; i < 4; ++i) EXPECT_EQ(rig.HostState().ScoreFromIndex(i), 2) << int(i);
    // Every client mirrored the host's chains.
    for (const char* id : {"bob", "cat", "dan"})
        EXPECT_EQ(rig.Rm(id).Match().Chains().GetChainDumped(1), hostChains.GetChainDumped(1)) << id;

    // A client's accolade report reaches the host's candidates.
    rig.As("cat", [&] {
        auto data = std::make_shared<AccoladeMessages::ClientAccoladeData>();
        data->Bools.insert_or_assign(AccoladeEnum::Draw_Tools_Artist, true);
        DistributeClientAccoladeData(*rig.Rm("cat").SyncController, data);
    });
    ASSERT_TRUE(rig.RunUntilPhase(Phase::MatchEnding, 300));
    const auto& infos = rig.HostState().MatchEndState->Infos;
    ASSERT_EQ(infos.size(), 4u);
    EXPECT_TRUE(
        std::is_sorted(infos.begin(), infos.end(), [](const auto& a, const auto& b) { return a.Score > b.Score; }));
    const auto cat = std::find_if(infos.begin(), infos.end(), [](const auto& e) { return e.PlayerId == "cat"; });
    ASSERT_NE(cat, infos.end());
    EXPECT_EQ(cat->AccoladeID, AccoladeEnum::Draw_Tools_Artist);
    // Every peer sees the ending.
    rig.RunFor(1.0);
    for (const char* id : {"bob", "cat", "dan"}) EXPECT_TRUE(rig.Rm(id).GameIsEnding) << id;
}

}  // namespace
}  // namespace scrivora::chain_test
