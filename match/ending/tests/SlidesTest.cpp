// The accolade slides: pictures per player, who gets a card, pictures or a page, the still
// page, the self-scrolling column, the phone's solo layout and the picture strip.
#include <gtest/gtest.h>

#include "match/ending/slides/EndingAccolades.h"
#include "match/ending/slides/SlidePlan.h"
#include "match/ending/tests/EndingTestSupport.h"

namespace scrivora::ending_test {
namespace {

// Works on a copy, so callers have to assign the result back to the entry.
EndingPlayerInfo Awarded(EndingPlayerInfo e, AccoladeEnum accolade = AccoladeEnum::Chat_Chatty) {
    e.AccoladeID = accolade;
    return e;
}

TEST(SlidePlanTest, PicturesPerPlayerShrinkWithTheEntries) {
    // The pairs sit on both sides of each limit: 4 and 5, 6 and 7, 10 and 11 entries.
    const std::pair<std::size_t, int> cases[] = {{1, 10}, {4, 10}, {5, 4}, {6, 4}, {7, 3}, {10, 3}, {11, 2}, {16, 2}};
    for (const auto& [n, pictures] : cases) EXPECT_EQ(PicturesPerPlayer(n), pictures) << n;
}

TEST(SlidePlanTest, WhoGetsCardsPicturesAndPages) {
    auto entries = Entries({9, 8, 7, 6, 5});
    entries[0] = Awarded(entries[0]);
    entries[1].Disconnected = true;  // no accolade: left out
    entries[2] = Awarded(entries[2]);
    entries[2].Disconnected = true;  // a card on desktop, no page on phones
    entries[3].StreamerService = Platform::Twitch;
    // entries[4]: connected without accolade: pictures but no card, no page
    const auto find = [](const std::string& id) -> std::optional<SlidePlayer> {
        return SlidePlayer{"N" + id, 0, false, {}};
    };
    const auto desktop = PlanDesktopSlides(entries, find);
    // Two of the five drop out: p1, disconnected without an accolade, and p3, who comes from a
    // streaming service. The entry field keeps the index in the original list, hence 0, 2 and 4.
    ASSERT_EQ(desktop.size(), 3u);
    EXPECT_EQ(desktop[0].entry, 0u);
    EXPECT_TRUE(desktop[0].card);
    EXPECT_EQ(desktop[0].cardName, "[0] - Np0");
    EXPECT_EQ(desktop[1].entry, 2u);
    EXPECT_TRUE(desktop[1].card);
    EXPECT_EQ(desktop[2].entry, 4u);
    EXPECT_FALSE(desktop[2].card);
    // A phone page needs both an accolade and a connection, which only p0 has.
    EXPECT_EQ(PlanPhonePages(entries), std::vector<std::size_t>{0});
    // A player missing from the match is skipped.
    EXPECT_TRUE(PlanDesktopSlides(entries, [](const std::string&) { return std::nullopt; }).empty());
}

TEST(SlidePlanTest, StillPageSpacingByItems) {
    // No items means no layout at all. A single item has no spacing, as there is nothing to keep
    // apart.
    EXPECT_FALSE(StillLayoutFor(0).has_value());
    EXPECT_EQ(StillLayoutFor(1)->paddingTop, 400);
    EXPECT_FALSE(StillLayoutFor(1)->spacing.has_value());
    EXPECT_EQ(StillLayoutFor(2)->paddingTop, 200);
    EXPECT_EQ(*StillLayoutFor(2)->spacing, 80);
    EXPECT_EQ(StillLayoutFor(3)->paddingTop, 60);
    EXPECT_EQ(*StillLayoutFor(3)->spacing, 20);
}

TEST(SlidePlanTest, StripGeometryArrowsAndSlides) {
    SlideStrip strip;
    strip.SetUp(3, 300, 20);
    // Three pictures of 300 and two gaps of 20 make 940. One step is 300 + 20 = 320, so the strip
    // stands at 320 for the first picture, 0 for the second and -320 for the third.
    EXPECT_FLOAT_EQ(strip.HostWidth(), 940);
    EXPECT_FLOAT_EQ(strip.ZeroedX(), 320);
    EXPECT_FLOAT_EQ(strip.StepSize(), -320);
    EXPECT_FLOAT_EQ(strip.X(), 320);
    EXPECT_FALSE(strip.PrevArrowShown());
    EXPECT_TRUE(strip.NextArrowShown());
    // Prev and Next return false at the ends, where there is no picture to go to.
    EXPECT_FALSE(strip.Prev());
    ASSERT_TRUE(strip.Next());
    strip.Step(0.1f);
    // A slide takes longer than 0.1 s, so the strip is caught between the first two positions.
    const float halfway = strip.X();
    EXPECT_LT(halfway, 320);
    EXPECT_GT(halfway, 0);
    // A second press while sliding starts from where the strip is.
    ASSERT_TRUE(strip.Next());
    strip.Step(0.001f);
    // One millisecond hardly moves it, which shows that the second press did not jump to 0 first.
    // The target still counts both presses, so the strip ends at -320.
    EXPECT_NEAR(strip.X(), halfway, 2);
    strip.Step(0.3f);
    EXPECT_FLOAT_EQ(strip.X(), -320);
    EXPECT_FALSE(strip.NextArrowShown());
    EXPECT_TRUE(strip.PrevArrowShown());
    EXPECT_FALSE(strip.Next());
    // Setting up again with no pictures clears the old position's arrows.
    strip.SetUp(0, 300, 20);
    EXPECT_FALSE(strip.NextArrowShown());
    EXPECT_FALSE(strip.PrevArrowShown());
}

// Build returns the abstract manager. The tests cast it by reference to the desktop or phone
// class, and that cast throws if the rig's isMobile led to the other one.
class SlidesTest : public ::testing::Test {
protected:
    EndingAccoladeManager_Abstract& Build(EndingRig& rig) {
        auto* root = platform::SceneObject::Create(rig.scene.runtime, "Root");
        return BuildAccolades(*root, rig.hooks);
    }
};

TEST_F(SlidesTest, DesktopStillPageUnderFourItems) {
    EndingRig rig;
    rig.Spawn(3);
    auto entries = Entries({3, 2, 1});
    for (auto& e : entries) e = Awarded(e);
    auto& slides = dynamic_cast<EndingAccoladeManager&>(Build(rig));
    slides.SetUpAccolades(entries);
    ASSERT_EQ(slides.ActiveCards().size(), 3u);
    EXPECT_EQ(slides.ActiveCards()[0].Root->Name(), "[0] - Nick0");
    // 501 is the accolade's enum number, put there by the rig's text hook. These entries carry no
    // value, so nothing follows the colon.
    EXPECT_EQ(slides.ActiveCards()[0].PlayerAddtlText->Text(), "<b>T501</b>\nNick0:");
    slides.StartScrolling();
    EXPECT_TRUE(slides.Still());
    EXPECT_FALSE(slides.Scrolling());
    EXPECT_FALSE(slides.ActiveCards()[0].CardBG->raycastTarget);
    // Top padding 60, spacing 20: the second card's top 60 + 150 + 20 below the content's.
    const auto& second = platform::RectTransform::Of(*slides.ActiveCards()[1].Root);
    // The top is at 230; the further 75 is half the card's height of 150, as the position is taken
    // at the card's middle. That makes -305.
    EXPECT_FLOAT_EQ(second.AnchoredPosition().y, -(60 + 150 + 20) - 75);
}

TEST_F(SlidesTest, DesktopScrollsPicturesCappedPerPlayer) {
    EndingRig rig;
    rig.Spawn(12);
    // Five drawings for each of twelve players; ids are i * 10 + d, so no two are alike.
    for (std::uint8_t i = 0; i < 12; ++i)
        for (int d = 0; d < 5; ++d) rig.drawings[i].push_back({i * 10 + d, "word" + std::to_string(d), false});
    auto entries = Entries({12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1});
    entries[0] = Awarded(entries[0], AccoladeEnum::VoteCurate_EveryonesFavouriteDrawer_TotalGame);
    entries[0].AccoladeVals = std::make_shared<AccoladeMessages::AwardedAccoladeValues>(std::string("p3"));
    auto& slides = dynamic_cast<EndingAccoladeManager&>(Build(rig));
    slides.SetUpAccolades(entries);
    // With more than ten entries the cap is two pictures each, so 24 of the 60 are used.
    EXPECT_EQ(slides.ActiveDrawings().size(), 24u);  // 2 each
    ASSERT_EQ(slides.ActiveCards().size(), 1u);
    // The favourite drawer is named by the viewer's name of that account, not its id; the
    // host's value object stays as it was.
    EXPECT_EQ(slides.ActiveCards()[0].PlayerAddtlText->Text(), "<b>T401</b>\nNick0:Nick3");
    EXPECT_EQ(entries[0].AccoladeVals->Value, "p3");
    slides.StartScrolling();
    EXPECT_TRUE(slides.Scrolling());
    EXPECT_TRUE(slides.PicturesDraggable());
    EXPECT_FLOAT_EQ(slides.ContentContainer->AnchoredPosition().y, -1250);
    rig.RunFor(1.0);
    EXPECT_NEAR(slides.ContentContainer->AnchoredPosition().y, -1250 + slides.ScrollSpeed, 1);
    EXPECT_FALSE(slides.Recycling());
    // With the first second included, the column has now travelled more than 1250 and is past
    // zero.
    rig.RunFor(1250 / slides.ScrollSpeed);
    EXPECT_TRUE(slides.Recycling());
}

TEST_F(SlidesTest, PhonePagesSoloAndTheStrip) {
    {
        EndingRig rig(true);
        rig.Spawn(3);
        // Index 1 is p1, the only awarded player below, so there is one page and no paging between
        // players.
        for (int d = 0; d < 3; ++d) rig.drawings[1].push_back({d, "w", false});
        auto entries = Entries({3, 2, 1});
        entries[1] = Awarded(entries[1]);
        auto& pages = dynamic_cast<EndingAccoladeManager_M&>(Build(rig));
        pages.SetUpAccolades(entries);
        EXPECT_TRUE(pages.Solo());
        EXPECT_FALSE(pages.PageDisplay->ActiveSelf());
        EXPECT_FALSE(pages.PrevButton->Object().ActiveSelf());
        EXPECT_FALSE(pages.NextButton->Object().ActiveSelf());
        auto& page = *pages.Displayer;
        EXPECT_EQ(page.Nick->Text(), "Nick1");
        EXPECT_EQ(page.Pictures(), 3u);
        EXPECT_FLOAT_EQ(page.ImageHost->AnchoredPosition().x, 320);
        // Both presses come before any frame, and the second still counts: the strip ends two
        // steps on, at 320 - 640 = -320.
        page.Next();
        page.Next();
        rig.Frames(5);
        EXPECT_FLOAT_EQ(page.ImageHost->AnchoredPosition().x, -320);
        // These are the page's own picture arrows, not the manager's buttons for changing players.
        EXPECT_FALSE(page.NextButton->Object().ActiveSelf());
        EXPECT_TRUE(page.PrevButton->Object().ActiveSelf());
    }
    {
        EndingRig rig(true);
        rig.Spawn(4);
        auto entries = Entries({4, 3, 2, 1});
        for (auto& e : entries) e = Awarded(e);
        entries[2].Disconnected = true;
        auto& pages = dynamic_cast<EndingAccoladeManager_M&>(Build(rig));
        pages.SetUpAccolades(entries);
        ASSERT_EQ(pages.Pages().size(), 3u);
        EXPECT_FALSE(pages.Solo());
        // With several pages the buttons stay in view and are merely disabled at the ends.
        EXPECT_FALSE(pages.PrevButton->Interactable());
        EXPECT_TRUE(pages.NextButton->Interactable());
        pages.Next();
        pages.Next();
        // p2 is disconnected and has no page, so the third page belongs to p3.
        EXPECT_EQ(pages.Pages()[pages.CurrentPage()].PlayerId, "p3");
        EXPECT_FALSE(pages.NextButton->Interactable());
        EXPECT_EQ(pages.Displayer->Nick->Text(), "Nick3");
    }
}

}  // namespace
}  // namespace scrivora::ending_test
