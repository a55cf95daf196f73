// The award ceremony: dense ranks on the podium, the table's columns, groups, medals and
// rank texts on desktop and phones, the stage offset, the phone's candies and tabs, and
// the reveal from the lowest place up after the curtain.
#include <gtest/gtest.h>

#include "match/ending/ceremony/CeremonyLayout.h"
#include "match/ending/ceremony/EndingAwardCeremony.h"
#include "match/ending/tests/EndingTestSupport.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora::ending_test {
namespace {

// Checks the ceremony in two layers. The layout tests feed score lists to the plain planning
// functions and compare ranks, rows and offsets with numbers worked out by hand. The fixture tests
// build a whole ceremony on an EndingRig, call SetUpCharacters with the entries and read the
// result back from its places and rows. The last one also plays the reveal against the rig's
// clock, so its waits follow the ceremony's own timing.
std::vector<int> PodiumRanks(const std::vector<std::int32_t>& scores) {
    std::vector<int> ranks;
    for (const auto& place : PlanPodium(Entries(scores)).places) ranks.push_back(place.rank);
    return ranks;
}

// Equal scores share a rank and the next lower score takes the next number without a gap: 10, 10,
// 7 gives 1, 1, 2 and not 1, 1, 3. A fourth entry never gets a place here, even when it ties with
// the third.
TEST(CeremonyLayoutTest, PodiumRanksAreDense) {
    EXPECT_EQ(PodiumRanks({}), std::vector<int>{});
    EXPECT_EQ(PodiumRanks({5}), (std::vector<int>{1}));
    EXPECT_EQ(PodiumRanks({7, 7}), (std::vector<int>{1, 1}));  // two golds on the two-player podium
    EXPECT_EQ(PodiumRanks({9, 9, 9, 4}), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(PodiumRanks({10, 8, 8, 8, 3}), (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(PodiumRanks({10, 10, 7, 7, 5}), (std::vector<int>{1, 1, 2}));
    const PodiumPlan plan = PlanPodium(Entries({10, 8, 6, 1}));
    EXPECT_EQ(plan.size, 3);
    // The rank and score of the last place are what PlanTable takes to carry the ranking on below
    // the podium.
    EXPECT_EQ(plan.lastRank, 3);
    EXPECT_EQ(plan.lastScore, 6);
}

TEST(CeremonyLayoutTest, TableRowsSplitIntoColumnsWithTheirGroups) {
    {
        // 9, 9, 9, 4: one row, rank 2, silver, its score.
        const auto entries = Entries({9, 9, 9, 4});
        const PodiumPlan podium = PlanPodium(entries);
        // The podium ends with rank 1 at score 9. The 4 left over differs from that score, so its
        // row goes on with rank 2.
        const auto rows = PlanTable(entries, podium.lastRank, podium.lastScore, LeftColumnRows(4, false));
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].rank, 2);
        const TableRowLook look = LookOfRow(rows[0].rank, rows[0].firstOfGroup, false);
        EXPECT_TRUE(look.medalShown);
        EXPECT_EQ(look.medalType, 2);
        EXPECT_TRUE(look.scoreShown);
    }
    {
        // 10, 8, 8, 8, 3 on desktop: one row left tying with the podium, one right.
        const auto entries = Entries({10, 8, 8, 8, 3});
        const PodiumPlan podium = PlanPodium(entries);
        EXPECT_EQ(LeftColumnRows(5, false), 1);
        // The podium takes 10, 8, 8 and ends with rank 2 at score 8. The third 8 equals that score
        // and keeps rank 2, and the 3 moves on to rank 3.
        const auto rows = PlanTable(entries, podium.lastRank, podium.lastScore, 1);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_FALSE(rows[0].rightColumn);
        EXPECT_EQ(rows[0].rank, 2);
        // A row that ties with the podium still opens a group of its own in the table, so it gets
        // its medal and score.
        EXPECT_TRUE(rows[0].firstOfGroup);
        EXPECT_TRUE(rows[0].even());
        EXPECT_TRUE(rows[1].rightColumn);
        EXPECT_EQ(rows[1].rank, 3);
        // The right column counts its groups from 0 again, although this is the second rank in the
        // table.
        EXPECT_EQ(rows[1].groupIndex, 0);
        EXPECT_EQ(LookOfRow(3, true, false).medalType, 3);
    }
    {
        // 16 entries: 7 left and 6 right on both layouts.
        std::vector<std::int32_t> scores;
        for (int i = 0; i < 16; ++i) scores.push_back(100 - i);
        for (bool mobile : {false, true}) {
            const auto entries = Entries(scores);
            // 3 and 98 are what the podium leaves behind for 100, 99, 98. The 13 entries after it
            // take ranks 4 to 16.
            const auto rows = PlanTable(entries, 3, 98, LeftColumnRows(16, mobile));
            const auto left = std::count_if(rows.begin(), rows.end(), [](const auto& r) { return !r.rightColumn; });
            EXPECT_EQ(left, 7) << mobile;
            EXPECT_EQ(rows.size() - static_cast<std::size_t>(left), 6u) << mobile;
            EXPECT_EQ(rows.back().rank, 16);
        }
    }
    // Three entries all stand on the podium, so nothing is left for the table.
    EXPECT_TRUE(PlanTable(Entries({3, 2, 1}), 3, 1, 0).empty());
}

TEST(CeremonyLayoutTest, WhatARowShows) {
    struct Case {
        int rank;
        bool first, mobile;
        bool medal, rankText, score;
    };
    const Case cases[] = {
        {2, true, false, true, false, true},     // opens its group
        {2, false, false, false, false, false},  // a tie below on desktop: nothing
        {2, false, true, true, false, true},     // on phones: medal and score
        {5, true, false, false, true, true},     // past the medals: the rank text
        {5, false, true, false, false, true},
    };
    for (const Case& c : cases) {
        const TableRowLook look = LookOfRow(c.rank, c.first, c.mobile);
        EXPECT_EQ(look.medalShown, c.medal) << c.rank << c.first << c.mobile;
        EXPECT_EQ(look.rankTextShown, c.rankText) << c.rank << c.first << c.mobile;
        EXPECT_EQ(look.scoreShown, c.score) << c.rank << c.first << c.mobile;
    }
}

TEST(CeremonyLayoutTest, StageMovesUpForALongTableUpToItsCap) {
    const StageOffset stage;
    EXPECT_FLOAT_EQ(stage.TargetY(0, false), 400);
    // Each row of the left column lifts the stage by 46: 400 + 2 x 46 = 492, and 400 + 7 x 46 =
    // 722, which the cap brings down to 630.
    EXPECT_FLOAT_EQ(stage.TargetY(2, true), 492);
    EXPECT_FLOAT_EQ(stage.TargetY(7, true), 630);  // 722 capped
    // The mask loses the same 46 per row but never goes below its second argument: 500 - 322 = 178
    // is raised to 250, while 500 - 92 = 408 stands.
    EXPECT_FLOAT_EQ(stage.MaskHeight(500, 250, 7, true), 250);
    EXPECT_FLOAT_EQ(stage.MaskHeight(500, 250, 2, true), 408);
    EXPECT_FLOAT_EQ(stage.MaskHeight(500, 250, 7, false), 500);
    // The counts tried lie at the edges of the ranges: 4 to 7 entries give candy 1, 8 to 12 give
    // candy 2, and both smaller and larger counts give none.
    for (std::size_t n : {0u, 3u, 13u, 16u}) EXPECT_EQ(CandyFor(n), 0) << n;
    for (std::size_t n : {4u, 7u}) EXPECT_EQ(CandyFor(n), 1) << n;
    for (std::size_t n : {8u, 12u}) EXPECT_EQ(CandyFor(n), 2) << n;
}

class CeremonyTest : public ::testing::Test {
protected:
    // Tests that change a hook do so before calling this, so that the ceremony is built with the
    // changed hooks.
    EndingAwardCeremonyManager_Abstract& Build(EndingRig& rig) {
        auto* root = platform::SceneObject::Create(rig.scene.runtime, "Root");
        return BuildCeremony(*root, rig.hooks);
    }
};

TEST_F(CeremonyTest, DesktopTableRowsStageAndMissingPlayers) {
    EndingRig rig;
    rig.Spawn(16);
    rig.players.erase("p15");  // left and gone: shown from the entry alone
    std::vector<std::int32_t> scores;
    // The integer division drops the odd part: entries 0 and 1 score 100, 2 and 3 score 98, down
    // to 86 for 14 and 15.
    for (int i = 0; i < 16; ++i) scores.push_back(100 - i / 2 * 2);  // pairs of equal scores
    auto entries = Entries(scores);
    entries[15].Nick = "";
    auto& ceremony = Build(rig);
    ceremony.SetUpCharacters(entries);
    ASSERT_EQ(ceremony.Rows().size(), 13u);
    // ShownPlace counts positions and not ranks: the first three entries score 100, 100, 98, so
    // places 1 to 3 show ranks 1, 1, 2.
    EXPECT_EQ(ceremony.ShownPlace(1)->Nick->Text(), "Nick0");
    EXPECT_EQ(ceremony.ShownPlace(2)->ShownRank, 1);
    EXPECT_EQ(ceremony.ShownPlace(3)->ShownRank, 2);
    EXPECT_TRUE(ceremony.ScoreTableWrapper->ActiveSelf());
    // A tie below the first of its group shows neither rank nor score nor medal.
    const auto& tied = ceremony.Rows()[2];
    EXPECT_FALSE(tied.FirstOfGroup);
    EXPECT_FALSE(tied.ScoreText->Object().ActiveSelf());
    EXPECT_FALSE(tied.MedalIcon.Image->Object().ActiveSelf());
    EXPECT_EQ(tied.Rank, 3);
    EXPECT_EQ(ceremony.Rows()[3].RankText->Text(), "4.");
    EXPECT_TRUE(ceremony.Rows()[3].RankText->Object().ActiveSelf());
    // The missing player: "?" and no head.
    EXPECT_EQ(ceremony.Rows().back().NickText->Text(), "?");
    EXPECT_FALSE(ceremony.Rows().back().PlayerHeadIcon->Object().ActiveSelf());
    // The cast to a reference throws if the phone layout was built, so it also checks which layout
    // the rig got.
    auto& desktop = dynamic_cast<EndingAwardCeremonyManager&>(ceremony);
    // 13 rows put 7 in the left column, which reaches the cap of 630.
    EXPECT_FLOAT_EQ(desktop.StageBG->AnchoredPosition().y, 630);
}

// A viewer on the first place shows the client's icon of their platform; without one, the
// platform's colour.
TEST_F(CeremonyTest, AnAudienceWinnerShowsThePlatformIcon) {
    const auto twitch = std::make_shared<platform::Sprite>();
    for (const bool withIcons : {false, true}) {
        EndingRig rig;
        rig.Spawn(3);
        if (withIcons)
            rig.hooks.streamingIcon = [twitch](Platform p) -> std::shared_ptr<const platform::Sprite> {
                return p == Platform::Twitch ? twitch : nullptr;
            };
        auto entries = Entries({90, 50, 40});
        // The name and the platform have to come from the entry here, as the id is changed to that
        // of a viewer.
        entries[0].PlayerId = "viewer-1";
        entries[0].Nick = "StreamFan";
        entries[0].StreamerService = Platform::Twitch;
        auto& ceremony = Build(rig);
        ceremony.SetUpCharacters(entries);
        const auto& first = *ceremony.ShownPlace(1);
        ASSERT_TRUE(first.StreamServiceIcon->Object().ActiveSelf()) << withIcons;
        EXPECT_EQ(first.Nick->Text(), "StreamFan");
        if (withIcons) {
            EXPECT_EQ(first.StreamServiceIcon->GetSprite(), twitch);
            EXPECT_EQ(first.StreamServiceIcon->color, platform::Color::White());
        } else {
            EXPECT_EQ(first.StreamServiceIcon->GetSprite(), nullptr);
            EXPECT_EQ(first.StreamServiceIcon->color, platform::Color::FromRgba32(0x9146FFFF));
        }
        EXPECT_FALSE(ceremony.ShownPlace(2)->StreamServiceIcon->Object().ActiveSelf()) << "a player's place";
    }
}

TEST_F(CeremonyTest, PhoneCandiesTabsAndOwnRow) {
    // One count from each candy range, with the expected candies and tab. With 3 entries there is
    // no table to show, so the accolades are selected at once and the button to the scores is
    // hidden.
    for (const auto& [count, candy1, candy2, accoladeTab] : std::vector<std::tuple<int, bool, bool, bool>>{
             {3, false, false, true}, {5, true, false, false}, {9, false, true, false}, {14, false, false, false}}) {
        EndingRig rig(true);
        rig.Spawn(count);
        std::vector<std::int32_t> scores;
        for (int i = 0; i < count; ++i) scores.push_back(50 - i);
        auto entries = Entries(scores);
        // The first entry is the local player's, so the swap puts their row at the end of the
        // table.
        std::swap(entries[0], entries[count - 1]);  // the local player last
        auto& ceremony = dynamic_cast<EndingAwardCeremonyManager_M&>(Build(rig));
        ceremony.SetUpCharacters(entries);
        EXPECT_EQ(ceremony.ImageCandy1->ActiveSelf(), candy1) << count;
        EXPECT_EQ(ceremony.ImageCandy2->ActiveSelf(), candy2) << count;
        EXPECT_EQ(ceremony.AccoladeTabSelected(), accoladeTab) << count;
        EXPECT_EQ(ceremony.ScoreNavButton->Object().ActiveSelf(), !accoladeTab) << count;
        // Three entries leave no rows, and back() on an empty list is undefined.
        if (count > 3) {
            EXPECT_EQ(ceremony.Rows().back().Background->color, ceremony.RowSpriteYou) << count;
        }
    }
}

TEST_F(CeremonyTest, RevealGoesFromTheLowestPlaceUpAfterTheCurtain) {
    EndingRig rig;
    rig.Spawn(3);
    std::vector<int> clips;
    rig.hooks.playPlaceClip = [&](int place) { clips.push_back(place); };
    auto& ceremony = Build(rig);
    ceremony.SetUpCharacters(Entries({5, 4, 3}));
    bool done = false;
    // This component exists only to run the coroutine on the rig's clock.
    struct Runner : platform::Component {};
    auto* runner = platform::SceneObject::Create(rig.scene.runtime, "Runner")->AddComponent<Runner>();
    // The ceremony and the flag are passed as parameters and not captured. The lambda object is
    // gone after this statement while the coroutine still runs, so captures would dangle; the
    // parameters live in the coroutine's frame.
    runner->StartStep([](EndingAwardCeremonyManager_Abstract& c, bool& finished) -> platform::TimedStep {
        co_await c.AnimatePedestalPlayers();
        finished = true;
    }(ceremony, done));
    rig.RunFor(1.3);  // the curtain (1.2 s)
    EXPECT_TRUE(ceremony.CurtainOpen());
    EXPECT_TRUE(clips.empty());  // the lights are still off
    // Now at 1.9 s. The places start at 1.7, 4.7 and 7.7 s, so only the third has played its clip.
    rig.RunFor(0.6);
    EXPECT_EQ(clips, std::vector<int>{3});
    // Now at 8.2 s: the last clip has started, but its 3 s run until 10.7 s, so the ceremony is
    // not done yet.
    rig.RunFor(6.3);
    EXPECT_EQ(clips, (std::vector<int>{3, 2, 1}));
    EXPECT_FALSE(done);
    rig.RunFor(3.0);
    EXPECT_TRUE(done);  // 1.2 + 0.5 + 3 x 3 s
}

}  // namespace
}  // namespace scrivora::ending_test
