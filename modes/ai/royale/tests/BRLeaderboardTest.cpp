// BR: battle royale.
// The leaderboard box: the month selector's bounds (July 2024 to the month of opening),
// percentiles, pedestals, the player's own row inside and below the top ten, the reward
// hint, service nicks without markup, an empty month from a scripted service on
// 127.0.0.1, and closing twice.
#include <gtest/gtest.h>

#include <thread>

#include "core/text/TalvenStringExt.h"
#include "modes/ai/royale/BRLeaderboard.h"
#include "platform/web/FakeHttpServer.h"
#include "testsupport/BoundedWait.h"
#include "testsupport/core/LogCapture.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "testsupport/royale/BattleRoyaleTestDeps.h"

namespace scrivora {
namespace {

using platform::FakeHttpReply;

// The numbers follow from the rank, so a test can work out what a row must show: rank 1 gives 2
// and a score of 999.
BRLeaderboardEntry Entry(const std::string& id, std::uint32_t rank) {
    return {id, "Nick " + id, "char-" + id, rank, rank * 2, 1000 - rank};
}

// An own rank within the top replaces that row, so Board(10, 4, 80) puts T1 at index 3. Board(10,
// 57, 80) leaves the rows alone and sets just the requester, and no rank leaves the requester
// unset. Ranks start at 1, as the index is the rank less one. The total is independent of the
// number of rows.
BRLeaderboardResponse Board(std::size_t top, std::optional<std::uint32_t> ownRank, std::uint32_t total) {
    BRLeaderboardResponse board;
    for (std::size_t i = 0; i < top; ++i) board.TopTen.push_back(Entry("p" + std::to_string(i + 1), i + 1));
    if (ownRank) {
        board.Requester = Entry("T1", *ownRank);
        if (*ownRank <= top) board.TopTen[*ownRank - 1] = *board.Requester;
    }
    board.TotalPlayerCount = total;
    return board;
}

class BRLeaderboardTest : public ::testing::Test {
protected:
    testsupport::ScopedLogCapture log;
    testsupport::SteppedRuntime rt;
    platform::FakeHttpServer server;
    platform::HttpClient http{rt.runtime.Queue()};
    BattleRoyalConnector connector{testsupport::BattleRoyalTestDeps(
        http, [this] { return server.BaseUrl(); }, [] { return std::string("ticket-0001"); }, {})};
    std::vector<std::string> sounds;
    // Not owned by the fixture: the box belongs to its scene object, and the pointer is stale once
    // the close action has run.
    BRLeaderboard* box = nullptr;

    void SetUp() override {
        // Every month is without data by default. Tests that need a board hand one to Load
        // directly and send no request.
        server.On("GET", "/lb/*", FakeHttpReply::Status(404, "no leaderboard"));
        box = platform::SceneObject::Create("leaderboard")->AddComponent<BRLeaderboard>();
        BRLeaderboardHooks hooks;
        hooks.connector = &connector;
        hooks.ownTitleUserId = [] { return std::string("T1"); };
        // Year first here, while the tests below compare month first. March 2025 is the upper
        // bound of the selector.
        hooks.localYearMonth = [] { return std::pair{2025, 3}; };
        hooks.characterKnown = [](const std::string& id) { return id == "robo"; };
        hooks.characterName = [](const std::string&) { return std::string("Robo (Gold)"); };
        hooks.lastUsedCharacterId = [] { return std::string("mine"); };
        hooks.playSound = [this](const char* s) { sounds.emplace_back(s); };
        box->Configure(std::move(hooks));
    }
    bool Pump(const std::function<bool()>& done) {
        return testsupport::PumpUntil(done, [&] {
            rt.Frame(0);
            std::this_thread::yield();
        });
    }
};

TEST_F(BRLeaderboardTest, MonthsRunFromJuly2024ToTheMonthOfOpening) {
    box->Show();
    EXPECT_EQ(box->View().dateHeader, "MonthYear{month=3,year=2025}");
    EXPECT_FALSE(box->View().nextInteractable);
    EXPECT_TRUE(box->View().prevInteractable);
    EXPECT_EQ(box->View().statusText, "RetrievingLB");
    // A month without data ends in the empty state.
    ASSERT_TRUE(Pump([&] { return box->View().statusText == "NoLB"; }));
    // The loading panel stays up to carry the status text; only the loader in it goes.
    EXPECT_TRUE(box->View().loadingShown);
    EXPECT_FALSE(box->View().loaderShown);
    EXPECT_EQ(server.Requests()[0].target, "/lb/3/2025/T1");

    // From March 2025 the three steps give February, January and then December of the year before.
    box->Prev();
    box->Prev();
    box->Prev();
    EXPECT_EQ(std::pair(box->current_month, box->current_year), std::pair(12, 2024));  // from January back
    box->Next();
    EXPECT_EQ(std::pair(box->current_month, box->current_year), std::pair(1, 2025));  // from December on
    EXPECT_TRUE(box->View().nextInteractable);
    // Six steps from January 2025 end on July 2024, the lower bound.
    for (int i = 0; i < 6; ++i) box->Prev();
    EXPECT_EQ(std::pair(box->current_month, box->current_year), std::pair(7, 2024));
    EXPECT_FALSE(box->View().prevInteractable);
    box->Prev();  // the button is off: nothing changes
    EXPECT_EQ(std::pair(box->current_month, box->current_year), std::pair(7, 2024));
    // Three back, one on and six back make ten. Neither opening the box nor the press on the
    // disabled button makes a sound.
    EXPECT_EQ(sounds.size(), 10u);
}

TEST_F(BRLeaderboardTest, PercentilesAndPedestals) {
    struct Case {
        std::uint32_t rank, total;
        const char* percentage;
    };
    // The percentage is rank by total with one decimal: 3 of 40 is 7.5 and 1 of 3 is 33.3. A total
    // of 0 gives 100.0 instead of a division by zero. The order matters: rank 1 puts T1 in the
    // first row, so the pedestal checks below need the last case, whose rank 57 leaves p1 there.
    for (const Case& c : {Case{3, 40, "7.5"}, Case{1, 3, "33.3"}, Case{57, 0, "100.0"}}) {
        box->Load(Board(2, c.rank, c.total));
        EXPECT_EQ(box->View().rankText, "BRRank{rank=" + std::to_string(c.rank) + "}");
        EXPECT_EQ(box->View().percentageText, "BRPercentile{percentage=" + std::string(c.percentage) +
                                                  ",playerCount=" + std::to_string(c.total) + "}");
    }
    const auto& pedestals = box->View().pedestals;
    EXPECT_TRUE(pedestals[0].shown);
    EXPECT_EQ(pedestals[0].nick, "Nick p1");
    EXPECT_EQ(pedestals[0].score, 999u);
    EXPECT_EQ(pedestals[1].characterId, "char-p2");
    EXPECT_FALSE(pedestals[2].shown);  // two ranked players: no third place
    EXPECT_TRUE(box->View().loadedShown);
    EXPECT_FALSE(box->View().loadingShown);
}

TEST_F(BRLeaderboardTest, OwnRowInsideAndBelowTheTopTen) {
    box->Load(Board(10, 4, 80));
    // Held by reference on purpose: the checks after each later Load read the box's current state
    // through it.
    const auto& view = box->View();
    ASSERT_EQ(view.top10.size(), 10u);
    // Rank 4 is index 3. The row shows "You" in place of the nick "Nick T1" from the answer.
    EXPECT_TRUE(view.top10[3].own && view.top10[3].ownTemplate);
    EXPECT_EQ(view.top10[3].nick, "You");
    EXPECT_TRUE(view.top10[0].evenBackground);
    EXPECT_FALSE(view.top10[1].evenBackground);
    EXPECT_FALSE(view.ownBottomRowShown);
    EXPECT_FALSE(view.dividerShown);
    EXPECT_TRUE(view.ownInTop10BG);

    box->Load(Board(10, 57, 80));
    EXPECT_TRUE(view.dividerShown);
    ASSERT_TRUE(view.ownBottomRowShown && view.ownBottomRow);
    EXPECT_EQ(view.ownBottomRow->rank, "57");
    EXPECT_EQ(view.ownBottomRow->nick, "You");
    EXPECT_TRUE(view.ownInExtensionBG);
    // The mark on the fourth row from the previous board must not survive the new load.
    EXPECT_EQ(std::count_if(view.top10.begin(), view.top10.end(), [](const auto& r) { return r.own; }), 0);

    // Unranked: the unranked texts and a bottom row of "-", "0", "0" with the own head.
    box->Load(Board(10, std::nullopt, 80));
    EXPECT_EQ(view.rankText, "BRUnranked");
    EXPECT_EQ(view.percentageText, "BRUnrankInfo");
    ASSERT_TRUE(view.ownBottomRowShown);
    EXPECT_EQ(view.ownBottomRow->rank, "-");
    EXPECT_EQ(view.ownBottomRow->score, "0");
    EXPECT_EQ(view.ownBottomRow->wins, "0");
    // Without an entry of the player there is no character in the answer, so the head comes from
    // the lastUsedCharacterId hook.
    EXPECT_EQ(view.ownBottomRow->charHead, "mine");
    // Two of the three loads needed the bottom row, and the second one reused it.
    EXPECT_EQ(view.bottomRowsMade, 1);  // made once per box
}

TEST_F(BRLeaderboardTest, ServiceNicksLoseTheirMarkupBeforeTheyAreShown) {
    BRLeaderboardResponse board = Board(4, std::nullopt, 80);
    board.TopTen[0].LastNick = "<color=red>Boss</color>";
    // U+202E reverses the direction of the text after it, so it could garble the row as markup
    // could. This entry is fourth and has no pedestal, so just its row is checked.
    board.TopTen[3].LastNick = "Eve\u202E<b>x</b>tremely long name";
    box->Load(board);
    EXPECT_EQ(box->View().pedestals[0].nick, "Boss");
    EXPECT_EQ(box->View().top10[0].nick, "Boss");
    // Comparing with SanitizeNick shows that the box applies it; the search for '<' below holds
    // whatever that function returns.
    EXPECT_EQ(box->View().top10[3].nick, TalvenStringExt::SanitizeNick(board.TopTen[3].LastNick));
    EXPECT_EQ(box->View().top10[3].nick.find('<'), std::string::npos);
}

TEST_F(BRLeaderboardTest, RewardHintOnlyForAKnownCharacter) {
    BRLeaderboardResponse board = Board(1, 1, 1);
    board.ContainsMonthRewardData = true;
    board.CurMonthRewardId = "robo";
    board.MonthRewardPercentage = 10;
    // Counted from 1970-01-01: 20089 days reach 2025-01-01, and 31 + 28 more make 20148.
    board.MonthRewardDeadline = BRDateTime{20148, BRDateTime::Unit::Days, BRDateTime::Kind::Utc};  // 2025-03-01
    box->Load(board);
    EXPECT_TRUE(box->View().rewardHintShown);
    EXPECT_EQ(box->View().rewardHintText, "BRTopXPercentCTA{date=2025-03-01 00:00:00,num=10,skin=Robo (Gold)}");
    // The same box is loaded again, so the hint shown for "robo" has to be taken down, not merely
    // left unset.
    board.CurMonthRewardId = "future";
    box->Load(board);
    EXPECT_FALSE(box->View().rewardHintShown);
    EXPECT_NE(log.recorder->Text().find("We don't know the current reward character ID ('future'). Version outdated?"),
              std::string::npos);
}

TEST_F(BRLeaderboardTest, TheCloseActionClosesOnce) {
    // The raw pointer dangles after the close; the handle turns false instead and can still be
    // asked.
    platform::Handle<BRLeaderboard> handle(box);
    const auto close = box->Show();
    close();
    EXPECT_FALSE(handle);
    // The action may be called when its box no longer exists, and must then do nothing, not even
    // play the sound again.
    close();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "back"), 1);
    // The request died with the box: nothing is called back into it.
    rt.Frames(3, 0);
}

}  // namespace
}  // namespace scrivora
