// The Chain host's rules that need no match: drawing ids, the turns of a round, the
// presentation estimate and the vote threshold.
#include <gtest/gtest.h>

#include "modes/chain/ChainModeVoteMatches.h"
#include "modes/chain/ChainPresentationModule.h"
#include "modes/chain/ChainRoundManager.h"

namespace scrivora {
namespace {

TEST(ChainRules, DrawingIdHashesIndexTurnAndRound) {
    EXPECT_EQ(ChainDrawingId(2, 3, 1), 508463);
    EXPECT_EQ(ChainDrawingId(0, 0, 0), 17 * 31 * 31 * 31);
    EXPECT_NE(ChainDrawingId(1, 3, 1), ChainDrawingId(3, 1, 1));
}

TEST(ChainRules, TurnsPerRound) {
    struct Row {
        int players;
        bool proposed;
        int chainLength;
        std::uint32_t currentTurn;
        std::int32_t turns;
    };
    const Row rows[] = {
        {4, false, 0, 1, 4},
        {5, false, 0, 1, 4},
        {3, false, 0, 1, 2},
        {2, false, 0, 1, 2},
        {2, true, 0, 1, 2},
        {6, true, 0, 1, 4},
        {4, true, 0, 1, 2},
        {4, false, -6, 1, 4},
        {4, false, 1, 1, 6},
        {16, false, 6, 1, 28},
        {16, false, -6, 1, 4},
        {12, false, -3, 1, 10},
        // The settings record holds the chain length to -6..6: below is read as -6, so
        // the total never goes negative (and never wraps in the state's unsigned field).
        {4, false, -7, 1, 4},
        {4, false, -10, 1, 4},
        {4, false, -128, 1, 4},
        {4, false, 127, 1, 16},
        // A removal that leaves the current turn beyond the new total adds two.
        {4, false, 0, 5, 6},
        {4, false, 0, 4, 4},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(ChainRoundManager::TotalTurnsFor(r.players, r.proposed, r.chainLength, r.currentTurn), r.turns)
            << r.players << " players, proposed " << r.proposed << ", chain length " << r.chainLength << ", turn "
            << r.currentTurn;
    }
}

TEST(ChainRules, PresentationEstimateCountsTheHoldAfterEachReplay) {
    DrawingContainerLookup drawings;
    const int strokes[] = {10, 50, 200};
    std::vector<GameChainPart> chain;
    for (int i = 0; i < 3; ++i) {
        auto drawing = std::make_shared<VectorDrawingContainer>();
        drawing->DrawingId = i + 1;
        drawing->SetLines(std::vector<LineInformation>(static_cast<std::size_t>(strokes[i])));
        drawings.Upsert(drawing);
        chain.push_back(GameChainPart{static_cast<std::uint8_t>(i), i + 1, 0, false, "w"});
    }
    using M = ChainPresentationModule;
    // (1.2 + 1 + 0.7 + 1 + 5) + (6 + 1 + 0.7 + 1 + 5) + (24 + 1 + 1.2 + 1 + 5) + 0.5
    EXPECT_NEAR(M::CalculatePresentationTimeForChain(chain, false, GameSpecialMode::Normal, false, drawings), 55.3f,
                1e-3f);
    // Fast: 0.05 s per stroke and 2 s after each reveal.
    EXPECT_NEAR(M::CalculatePresentationTimeForChain(chain, true, GameSpecialMode::Normal, true, drawings),
                (0.5f + 1 + 0.7f + 1 + 2) + (2.5f + 1 + 0.7f + 1 + 2) + (10 + 1 + 1.2f + 1 + 2) + 0.5f, 1e-3f);
    // A drawing not in the store counts 7 s and the hold; pixel art 1 s without a hold.
    const std::vector<GameChainPart> missing{GameChainPart{0, 99, 1, false, "w"}};
    EXPECT_NEAR(M::CalculatePresentationTimeForChain(missing, false, GameSpecialMode::Normal, false, drawings),
                7 + 1 + 1.2f + 1 + 5 + 0.5f, 1e-3f);
    EXPECT_NEAR(M::CalculatePresentationTimeForChain(chain, false, GameSpecialMode::PixelArt, false, drawings),
                3 * (1 + 1 + 5) + 0.7f * 2 + 1.2f + 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(M::CalculatePresentationTimeForChain({}, false, GameSpecialMode::Normal, false, drawings), 0.5f);
}

TEST(ChainRules, NeededYesVotes) {
    const std::pair<int, int> rows[] = {{2, 2}, {3, 2},  {4, 3},  {5, 4},   {6, 4},  {7, 5},
                                        {8, 6}, {10, 7}, {12, 8}, {16, 11}, {25, 16}};
    for (const auto& [voters, needed] : rows) EXPECT_EQ(ChainModeVoteMatches::NeededYesVotes(voters), needed) << voters;
}

}  // namespace
}  // namespace scrivora
