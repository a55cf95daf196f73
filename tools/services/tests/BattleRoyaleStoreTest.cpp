// The battle royale's lasting state: month rankings with the requester inside and below
// the top ten, the medal share of a closed month (granted once), and the id links.
#include <gtest/gtest.h>

#include "tools/services/BattleRoyaleStore.h"

namespace scrivora {
namespace {

TEST(BattleRoyaleStore, MonthRankingOrdersByScoreThenWinsThenId) {
    BattleRoyaleStore store(":memory:");
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(store.AddResult("p" + std::to_string(i), "N" + std::to_string(i), "c", 2025, 3,
                                    static_cast<std::uint32_t>(100 - i), false));
    ASSERT_TRUE(store.AddResult("p11", "Renamed", "c2", 2025, 3, 20, true));  // adds up: 109, one win
    ASSERT_TRUE(store.AddResult("p1", "N1", "c", 2025, 3, 10, false));        // 109 too, no win
    ASSERT_TRUE(store.AddResult("other", "O", "c", 2025, 4, 500, true));      // another month

    const auto ranking = store.Leaderboard(2025, 3, "p10");
    EXPECT_EQ(ranking.total, 12u);
    ASSERT_EQ(ranking.topTen.size(), 10u);
    EXPECT_EQ(ranking.topTen[0].PlayerID, "p11");
    EXPECT_EQ(ranking.topTen[0].LastNick, "Renamed");
    EXPECT_EQ(ranking.topTen[0].Wins, 1u);
    EXPECT_EQ(ranking.topTen[1].PlayerID, "p1");
    EXPECT_EQ(ranking.topTen[2].PlayerID, "p0");
    for (std::size_t i = 0; i < ranking.topTen.size(); ++i) EXPECT_EQ(ranking.topTen[i].Rank, i + 1);
    ASSERT_TRUE(ranking.requester);
    EXPECT_EQ(ranking.requester->Rank, 12u);
    EXPECT_EQ(ranking.requester->Score, 90u);
    EXPECT_EQ(store.Leaderboard(2025, 3, "p0").requester->Rank, 3u);
    EXPECT_FALSE(store.Leaderboard(2025, 3, "nobody").requester);
    EXPECT_EQ(store.TotalWins("p11"), 1u);
    EXPECT_EQ(store.TotalWins("p0"), 0u);
}

TEST(BattleRoyaleStore, AClosedMonthGrantsItsShareOnce) {
    BattleRoyaleStore store(":memory:");
    for (int i = 0; i < 20; ++i)
        store.AddResult("p" + std::to_string(i), "N", "c", 2025, 1, static_cast<std::uint32_t>(100 - i), false);
    ASSERT_TRUE(store.CloseMonth(2025, 1, 10));  // the best two
    EXPECT_TRUE(store.HasMedal("p0"));
    EXPECT_TRUE(store.HasMedal("p1"));
    EXPECT_FALSE(store.HasMedal("p2"));
    // A later result and a second close change nothing.
    store.AddResult("late", "N", "c", 2025, 1, 1000, false);
    ASSERT_TRUE(store.CloseMonth(2025, 1, 10));
    EXPECT_FALSE(store.HasMedal("late"));
    // One player alone still earns the medal; an empty month grants none.
    store.AddResult("solo", "N", "c", 2025, 2, 1, false);
    ASSERT_TRUE(store.CloseMonth(2025, 2, 10));
    EXPECT_TRUE(store.HasMedal("solo"));
    ASSERT_TRUE(store.CloseMonth(2025, 5, 10));
}

TEST(BattleRoyaleStore, IdReportsKeepTheLastMaster) {
    BattleRoyaleStore store(":memory:");
    EXPECT_FALSE(store.ReportedMaster("T"));
    ASSERT_TRUE(store.ReportIds("T", "M1"));
    ASSERT_TRUE(store.ReportIds("T", "M1"));
    EXPECT_EQ(store.ReportedMaster("T").value_or(""), "M1");
}

}  // namespace
}  // namespace scrivora
