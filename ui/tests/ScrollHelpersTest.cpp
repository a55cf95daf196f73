// Scroll-view locking, edge masks, item snapping and drag passing.
#include <gtest/gtest.h>

#include "testsupport/core/LogCapture.h"
#include "ui/scroll/BetterDraggable.h"
#include "ui/scroll/ScrollHelpers.h"
#include "ui/tests/KitFixture.h"

namespace scrivora {
namespace {

using namespace platform;

// A 100 x 300 scroll view whose content hangs from its top edge, with items of height
// 100 stacked from the content's top.
struct ScrollBed : testing::KitFixture, ::testing::Test {
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    // Must run first in a test, since scroll and content are null until then. Clamped movement
    // without inertia keeps leftover motion out of the positions that the tests compare.
    void Build(float contentHeight, int items) {
        auto& view = Make("view");
        auto& viewRt = RectTransform::Of(view);
        viewRt.SetSizeDelta({100, 300});
        auto& c = Make("content", &view);
        content = &RectTransform::Of(c);
        // With anchor and pivot at the top left, an anchored y of 0 is the top of the content and
        // a larger y means scrolled further down: at 100 the second item touches the view's top.
        content->SetAnchors({0, 1}, {0, 1});
        content->SetPivot({0, 1});
        content->SetSizeDelta({100, contentHeight});
        for (int i = 0; i < items; ++i) {
            auto& item = RectTransform::Of(Make("item" + std::to_string(i), &c));
            item.SetAnchors({0, 1}, {0, 1});
            item.SetPivot({0, 1});
            item.SetSizeDelta({100, 100});
            item.SetAnchoredPosition({0, -100.0f * i});
        }
        scroll = view.AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
        scroll->movementType = MovementType::Clamped;
        scroll->inertia = false;
    }
    SceneObject& Item(int i) { return *content->Object().Children()[i]; }
};

TEST_F(ScrollBed, AutoLockOnlyWhenStrictlyShorter) {
    Build(300, 3);
    auto* lock = scroll->Object().AddComponent<ScrollRectAutoLock>();
    // The counters prove one event per change of state: the test runs five frames but expects a
    // single lock and a single unlock.
    int locked = 0, unlocked = 0;
    lock->OnScrollRectLocked.Subscribe([&] { ++locked; });
    lock->OnScrollRectUnlocked.Subscribe([&] { ++unlocked; });
    Frame();
    EXPECT_TRUE(scroll->Enabled());  // equal heights stay unlocked
    // One unit less than the view's 300 is enough to lock. The offset of 40 is there so that the
    // return to 0 can be seen.
    content->SetSizeDelta({100, 299});
    content->SetAnchoredPosition({0, 40});
    Frame();
    Frame();
    EXPECT_FALSE(scroll->Enabled());
    EXPECT_EQ(content->AnchoredPosition().y, 0.0f);  // back where it started
    content->SetSizeDelta({100, 400});
    Frame();
    Frame();
    EXPECT_TRUE(scroll->Enabled());
    EXPECT_EQ(locked, 1);
    EXPECT_EQ(unlocked, 1);
}

TEST_F(ScrollBed, MasksShowWhereMoreContentLies) {
    // Content of 500 in a view of 300 leaves 200 to scroll, so y values of 0, 100 and 200 stand
    // for the top, the middle and the end.
    Build(500, 5);
    auto& upper = Make("upper");
    auto& lower = Make("lower");
    auto* masks = scroll->Object().AddComponent<ScrollRectMaskAutoHide>();
    masks->scrollRect = scroll;
    masks->upperMask = &upper;
    masks->lowerMask = &lower;
    masks->offsetMargin = 1;
    // Switching off and on again makes the component evaluate the masks with the fields now set;
    // the first two checks rely on that, as Refresh has not been called yet.
    masks->SetEnabled(false);
    masks->SetEnabled(true);
    EXPECT_FALSE(upper.ActiveSelf());  // at the top
    EXPECT_TRUE(lower.ActiveSelf());
    content->SetAnchoredPosition({0, 100});
    masks->Refresh();
    EXPECT_TRUE(upper.ActiveSelf());
    EXPECT_TRUE(lower.ActiveSelf());
    content->SetAnchoredPosition({0, 200});
    masks->Refresh();
    EXPECT_FALSE(lower.ActiveSelf());
}

TEST_F(ScrollBed, SnapTargetsWithTheDeadZone) {
    Build(500, 5);
    auto* snap = scroll->Object().AddComponent<ScrollRectSnapHelper>();
    Frame();
    // A normalised position of 1 is the top and 0 the end; the scrollable range here is 500 - 300
    // = 200.
    ASSERT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
    // The first item is aligned at the margin: the second is the target (100 of 200).
    snap->ScrollUp();
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_NEAR(content->AnchoredPosition().y, 100, 0.01);

    // The next item only 4 units past the margin is taken as aligned: one further.
    content->SetAnchoredPosition({0, 96});
    Frame();
    // Item 1 would need a y of 100, just 4 more than the 96 set above, so it is skipped and item 2
    // at y 200 becomes the target.
    snap->ScrollUp();
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_NEAR(content->AnchoredPosition().y, 200, 0.01);  // item 2 at the top, clamped end

    snap->ScrollDown();  // item 2's bottom is 100 above the view's bottom: it is the target
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_NEAR(content->AnchoredPosition().y, 100, 0.01);

    // Back at the top, stepping down once more asks for movement past the start: the
    // end position is clamped to the top.
    content->SetAnchoredPosition({0, 0});
    Frame();
    snap->ScrollDown();
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.01);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollBed, SnapIgnoresMarkedItemsAndShortContentClamps) {
    Build(500, 3);
    auto* snap = scroll->Object().AddComponent<ScrollRectSnapHelper>();
    // With all three items marked there is no snap target left, so neither call may move the
    // content away from 0.
    for (int i = 0; i < 3; ++i) Item(i).AddComponent<ScrollSnapIgnorance>();
    Frame();
    snap->ScrollUp();
    snap->ScrollDown();
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0);
}

TEST_F(ScrollBed, DragsGoToTheEnclosingScrollView) {
    Build(500, 2);
    auto* pass = Item(0).AddComponent<PassDragToParentScrollRect>();
    Frame();
    EXPECT_EQ(pass->scrollRect.Get(), scroll);
    PointerEventData drag;
    drag.position = drag.pressPosition = {50, 150};
    // The event goes to the item's component, yet the enclosing ScrollRect is the one that reports
    // dragging, which shows that begin and end are both handed on.
    pass->OnBeginDrag(drag);
    EXPECT_TRUE(scroll->IsDragging());
    pass->OnEndDrag(drag);
    EXPECT_FALSE(scroll->IsDragging());

    testsupport::ScopedLogCapture logs;
    auto* orphan = Make("orphan").AddComponent<PassDragToParentScrollRect>();
    Frame();
    EXPECT_EQ(orphan->scrollRect.Get(), nullptr);
    EXPECT_NE(logs.Text().find("PassDragToParentScrollRect without a parent scrollrect"), std::string::npos);
    PointerEventData e;
    orphan->OnDrag(e);  // goes nowhere
}

}  // namespace
}  // namespace scrivora

namespace scrivora {
namespace {

struct DraggableTest : testing::KitFixture, ::testing::Test {};

TEST_F(DraggableTest, EachAxisStopsAtTheRectangleOnItsOwn) {
    auto& handle = Make("handle");
    auto* drag = handle.AddComponent<BetterDraggable>(kit);
    drag->TargetTransform = &platform::RectTransform::Of(handle);
    drag->LeftUpperBoundary = {-100, 100};
    drag->RightLowerBoundary = {100, -100};
    drag->BackgroundImage = Make("bg").AddComponent<platform::Image>();
    drag->DraggedColor = platform::Color{1, 0, 0, 1};
    drag->NotDraggedColor = platform::Color{0, 1, 0, 1};
    platform::PointerEventData e;
    // The handle follows this fixture pointer, not the event: e stays default-constructed for the
    // whole test.
    pointer = platform::Vector2{20, 30};
    drag->OnBeginDrag(e);
    EXPECT_TRUE(drag->Dragged());
    EXPECT_EQ(drag->BackgroundImage->color.r, 1.0f);
    auto at = platform::RectTransform::Of(handle).AnchoredPosition();
    EXPECT_FLOAT_EQ(at.x, 20);
    EXPECT_FLOAT_EQ(at.y, 30);
    // Beyond the right edge while moving up: x stays, y follows.
    pointer = platform::Vector2{150, 60};
    // An x of 150 lies beyond the limit of 100, so x keeps its last value of 20 instead of moving
    // to the edge, while a y of 60 is in range and is taken.
    drag->OnDrag(e);
    at = platform::RectTransform::Of(handle).AnchoredPosition();
    EXPECT_FLOAT_EQ(at.x, 20);
    EXPECT_FLOAT_EQ(at.y, 60);
    pointer = std::nullopt;  // no pointer: stays
    drag->OnDrag(e);
    EXPECT_FLOAT_EQ(platform::RectTransform::Of(handle).AnchoredPosition().y, 60);
    drag->OnEndDrag(e);
    EXPECT_FALSE(drag->Dragged());
    EXPECT_EQ(drag->BackgroundImage->color.g, 1.0f);
}

}  // namespace
}  // namespace scrivora

#include "ui/scroll/AutoHideScrollbar.h"

namespace scrivora {
namespace {

struct ScrollbarHideTest : testing::KitFixture, ::testing::Test {};

TEST_F(ScrollbarHideTest, HiddenWhileTheHandleFillsTheTrack) {
    auto& barObject = Make("bar");
    auto* bar = barObject.AddComponent<platform::Scrollbar>();
    auto& proxyObject = Make("proxy");
    auto* proxy = proxyObject.AddComponent<platform::Slider>();
    // The hider lives on an object of its own, so deactivating the bar and the proxy does not
    // deactivate the component that has to show them again.
    auto* hide = Make("hider").AddComponent<AutoHideScrollbarAndProxy>();
    hide->scrollbar = bar;
    hide->slider = proxy;
    // Size is the share of the track that the handle covers: 1 means nothing to scroll and hides
    // both objects, 0.5 brings them back one frame later.
    bar->SetSize(1);
    Frame();
    EXPECT_FALSE(barObject.ActiveSelf());
    EXPECT_FALSE(proxyObject.ActiveSelf());
    bar->SetSize(0.5f);
    Frame();
    EXPECT_TRUE(barObject.ActiveSelf());
    EXPECT_TRUE(proxyObject.ActiveSelf());

    // No scrollbar is given to this one, and it switches itself off by the end of its first frame.
    auto* lonely = Make("lonely").AddComponent<AutoHideScrollbar>();
    Frame();
    EXPECT_FALSE(lonely->Enabled());
}

}  // namespace
}  // namespace scrivora
