// The tiled background, the slowing auto-scroller and the credits panel.
#include <gtest/gtest.h>

#include "ui/scroll/AutoScrollers.h"
#include "ui/tests/KitFixture.h"

namespace scrivora {
namespace {

using namespace platform;

// Uses KitFixture for the objects and frames, and adds a helper that counts in fixed steps,
// because the tiled background is checked step by step.
struct AutoScrollTest : testing::KitFixture, ::testing::Test {
    // Fixed steps are 0.02 s: one per frame of that length.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) Frame(0.02);
    }
};

// Each step adds 60 * 0.02 = 1.2 units. After 83 steps the offset is 99.6, still below 100. Step
// 84 makes 100.8, and the offset returns to 0 and does not keep the 0.8 left over.
TEST_F(AutoScrollTest, TiledBackgroundJumpsBackAfter84Steps) {
    auto& tile = Make("tile");
    // The offset is added to this starting position: y reads 7 + 99.6 = 106.6 before the jump and
    // 7 after it, while x stays at 5 because ScrollDir leaves that axis out.
    RectTransform::Of(tile).SetAnchoredPosition({5, 7});
    auto* tiled = tile.AddComponent<UI_EndlessAutoScrollTiled>();
    tiled->ScrollDir = {false, true};
    tiled->ScrollSpeed = {0, 60};
    tiled->ResetAfterSomeDistance = true;
    tiled->ResetDistance = {0, 100};
    tiled->ScrollActive = true;
    Steps(83);
    EXPECT_NEAR(tiled->OffsetY, 99.6, 1e-3);
    EXPECT_NEAR(RectTransform::Of(tile).LocalPosition().y, 106.6, 1e-3);
    Steps(1);  // 100.8 reaches the distance: back to 0
    EXPECT_EQ(tiled->OffsetY, 0.0f);
    EXPECT_NEAR(RectTransform::Of(tile).LocalPosition().y, 7, 1e-4);
    EXPECT_EQ(RectTransform::Of(tile).LocalPosition().x, 5.0f);
}

// The pointers stay null until Build runs, so a test has to call it before anything else. The
// objects themselves belong to the scene.
struct ScrollerBed : AutoScrollTest {
    ScrollRect* scroll = nullptr;
    UI_ScrollRectAutoScroller* scroller = nullptr;
    UI_EndlessAutoScrollTiled* tiled = nullptr;
    // The content is 1300 high in a view of 300, which leaves 1000 units to scroll, so 100 units
    // equal 0.1 of the normalized position. Inertia is off, so the rect adds no movement of its
    // own to that of the scroller.
    void Build() {
        auto& view = Make("view");
        RectTransform::Of(view).SetSizeDelta({100, 300});
        auto& content = RectTransform::Of(Make("content", &view));
        content.SetAnchors({0, 1}, {0, 1});
        content.SetPivot({0, 1});
        content.SetSizeDelta({100, 1300});
        scroll = view.AddComponent<ScrollRect>();
        scroll->content = &content;
        scroll->horizontal = false;
        scroll->movementType = MovementType::Unrestricted;
        scroll->inertia = false;
        scroller = view.AddComponent<UI_ScrollRectAutoScroller>();
        scroller->ScrollDir = {false, true};
        scroller->ScrollSpeed = {0, 100};
        tiled = Make("tile").AddComponent<UI_EndlessAutoScrollTiled>();
        tiled->ScrollSpeed = {0, 100};
        tiled->ScrollActive = true;
        // The scroller slows its neighbour along with itself and switches it off when it stops.
        scroller->Neighbour = tiled;
        Frame();
    }
};

TEST_F(ScrollerBed, SlowsDownAndDisablesAfterScrollTime) {
    Build();
    scroller->ScrollTime = 1;
    scroller->StopTime = 0.5f;
    scroller->EnableScroll({0, 100});  // a tenth of the 1000 scrollable units
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.9, 1e-4);
    for (int i = 0; i < 10; ++i) Frame(0.1);
    // After 1 s the content is 100 + 100 = 200 units down, which is 0.8. The tolerance of 0.011
    // allows for one frame of 0.1 s, which is 10 units or 0.01.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.8, 0.011);  // 100 units per second
    EXPECT_TRUE(scroller->ScrollActive);
    // 1.3 s is 0.3 s into the 0.5 s of StopTime, so the speed has to lie strictly between 0 and
    // 100.
    for (int i = 0; i < 3; ++i) Frame(0.1);
    EXPECT_GT(scroller->ScrollSpeed.y, 0);
    EXPECT_LT(scroller->ScrollSpeed.y, 100);
    EXPECT_LT(tiled->ScrollSpeed.y, 100);
    // 1.8 s is past ScrollTime plus StopTime, 1.5 s, so both components must have switched
    // themselves off.
    for (int i = 0; i < 5; ++i) Frame(0.1);
    EXPECT_FALSE(scroller->ScrollActive);
    EXPECT_FALSE(scroller->Enabled());
    EXPECT_FALSE(tiled->Enabled());
    EXPECT_FALSE(tiled->ScrollActive);
}

// A ScrollTime of 0 means no time limit: after 3 s the speed is still the full 100.
TEST_F(ScrollerBed, WithoutScrollTimeItNeverStopsAndInactiveIgnoresEnable) {
    Build();
    scroller->ScrollTime = 0;
    scroller->EnableScroll({0, 0});
    for (int i = 0; i < 30; ++i) Frame(0.1);
    EXPECT_TRUE(scroller->ScrollActive);
    EXPECT_FLOAT_EQ(scroller->ScrollSpeed.y, 100);

    // Also disables the ScrollRect, not just the scroller.
    scroller->DisableScroll();
    EXPECT_FALSE(scroll->Enabled());
    const float at = scroll->VerticalNormalizedPosition();
    scroller->Object().SetActive(false);
    // On an inactive object the call has no effect. Otherwise the offset of 500 would move the
    // position to 0.5.
    scroller->EnableScroll({0, 500});
    EXPECT_FALSE(scroller->ScrollActive);
    EXPECT_EQ(scroll->VerticalNormalizedPosition(), at);
}

// The distance to scroll is the height minus 650: none for 650 and 150 for 800. At a height of 500
// the panel stays at 0 and keeps reporting that it scrolls.
TEST_F(AutoScrollTest, CreditsScrollOnceAndRestart) {
    struct Case {
        float height, endY;
        bool running;
    };
    for (const Case c : {Case{650, 0, false}, Case{500, 0, true}, Case{800, 150, false}}) {
        auto& panel = Make("credits");
        RectTransform::Of(panel).SetSizeDelta({100, c.height});
        auto* credits = panel.AddComponent<CreditsScroll>();
        // 40 frames are 4 s, one second more than the 1 + 150 / 75 = 3 s that the longest case
        // needs.
        for (int i = 0; i < 40; ++i) Frame(0.1);  // 1 s wait, then 150 units at 75 per second
        EXPECT_NEAR(RectTransform::Of(panel).AnchoredPosition().y, c.endY, 1e-3) << c.height;
        EXPECT_EQ(credits->Scrolling(), c.running) << c.height;
        // Removes the panel at once, so the next case starts without it.
        SceneObject::DestroyImmediate(&panel);
    }

    auto& panel = Make("credits");
    RectTransform::Of(panel).SetSizeDelta({100, 800});
    auto* credits = panel.AddComponent<CreditsScroll>();
    // After 2 s the panel is one second into its movement, so disabling it interrupts a scroll
    // under way.
    for (int i = 0; i < 20; ++i) Frame(0.1);
    EXPECT_GT(RectTransform::Of(panel).AnchoredPosition().y, 0);
    credits->SetEnabled(false);
    EXPECT_EQ(RectTransform::Of(panel).AnchoredPosition().y, 0);
    // Enabling starts from the beginning, wait included: the panel is still at 0 after 1 s and
    // reaches 150 within the next 3 s.
    credits->SetEnabled(true);
    for (int i = 0; i < 10; ++i) Frame(0.1);
    EXPECT_LT(RectTransform::Of(panel).AnchoredPosition().y, 1e-3);  // waiting again
    for (int i = 0; i < 30; ++i) Frame(0.1);
    EXPECT_NEAR(RectTransform::Of(panel).AnchoredPosition().y, 150, 1e-3);
}

}  // namespace
}  // namespace scrivora
