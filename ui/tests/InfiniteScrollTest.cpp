// Endless recycling of a vertical list: 110 units past the far end, the extra 100 on
// the lower side.
#include <gtest/gtest.h>

#include "testsupport/core/LogCapture.h"
#include "ui/scroll/InfiniteScroll.h"
#include "ui/tests/KitFixture.h"

namespace scrivora {
namespace {

using namespace platform;

// A 100 x 300 view (centred pivot) and five items of height 100, 10 apart, their
// centres at 100, -10, -120, -230, -340 in the view while the content sits at 0.
struct EndlessBed : testing::KitFixture, ::testing::Test {
    UI_InfiniteScrollWithSpacing* endless = nullptr;
    RectTransform* content = nullptr;
    std::vector<SceneObject*> items;
    void Build(bool bothDirections = false) {
        auto& view = Make("view");
        RectTransform::Of(view).SetSizeDelta({100, 300});
        auto& c = Make("content", &view);
        content = &RectTransform::Of(c);
        content->SetAnchors({0.5f, 1}, {0.5f, 1});
        content->SetPivot({0.5f, 1});
        // Five items of 100 and four gaps of 10 fill exactly 540.
        content->SetSizeDelta({100, 540});
        c.AddComponent<VerticalLayoutGroup>()->SetSpacing(10);
        for (int i = 0; i < 5; ++i) {
            auto& item = Make("item" + std::to_string(i), &c);
            auto& rt = RectTransform::Of(item);
            rt.SetAnchors({0.5f, 1}, {0.5f, 1});
            rt.SetSizeDelta({100, 100});
            // Positions count down from the content's top edge: item 0 is at -50 and item 4 at -50
            // - 440 = -490. The view's top edge is at 150, so item 0 appears at 150 - 50 = 100
            // there.
            rt.SetAnchoredPosition({0, -50 - 110.0f * i});
            items.push_back(&item);
        }
        auto* scroll = view.AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = bothDirections;
        scroll->inertia = false;
        // Added after the items and the scroll rect, so the frame below finds the whole list in
        // place.
        endless = view.AddComponent<UI_InfiniteScrollWithSpacing>();
        Frame();
    }
    float Y(int i) const { return RectTransform::Of(*items[i]).AnchoredPosition().y; }
};

TEST_F(EndlessBed, FirstItemMovesBelowTheLastPastTheUpperThreshold) {
    Build();
    ASSERT_EQ(endless->Items().size(), 5u);
    EXPECT_EQ(endless->Spacing(), 10.0f);
    content->SetAnchoredPosition({0, 150});  // item 0 at 250: not beyond
    endless->OnScroll({});
    EXPECT_EQ(Y(0), -50.0f);
    // One unit more puts item 0 at 251, past 100 + 150 = 250. The comparison is strict, as 250
    // itself left the item alone. It lands at -490 - 110 = -600 and becomes the last child too.
    content->SetAnchoredPosition({0, 151});
    endless->OnScroll({});
    EXPECT_FLOAT_EQ(Y(0), Y(4) - 110);
    EXPECT_EQ(content->Object().Children().back(), items[0]);
}

TEST_F(EndlessBed, LastItemMovesAboveTheFirstOnlyWithTheExtraDistance) {
    Build();
    content->SetAnchoredPosition({0, -9});  // item 4 at -349: within -(100 + 150 + 100)
    endless->OnScroll({});
    EXPECT_FLOAT_EQ(Y(4), -490);
    // Item 4 is now at -351, past the lower bound of -350, and moves to -50 + 110 = 60.
    content->SetAnchoredPosition({0, -11});
    endless->OnScroll({});
    EXPECT_FLOAT_EQ(Y(4), Y(0) + 110);
    EXPECT_EQ(content->Object().Children().front(), items[4]);
}

TEST_F(EndlessBed, BothDirectionsLogButRunAndSetItemsAppends) {
    // The capture has to exist before Build, because the message is logged while the bed is being
    // built.
    testsupport::ScopedLogCapture logs;
    Build(true);
    EXPECT_NE(logs.Text().find("doesn't support scrolling in both directions"), std::string::npos);
    // Build has already collected the five items, and a second collection doesn't clear them, so
    // each is listed twice.
    endless->SetItems();
    EXPECT_EQ(endless->Items().size(), 10u);
}

}  // namespace
}  // namespace scrivora
