// Tests the scroll view's clamped and elastic bounds, wheel, drag, fling and scrollbar.
#include <gtest/gtest.h>

#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/tests/UiFixture.h"

namespace scrivora::platform {
namespace {

// A 200 x 100 viewport at (100, 100) over a 200 x 500 content pinned to its top.
class ScrollRectTest : public testing::UiFixture {
protected:
    ScrollRectTest() {
        RectTransform& view = MakeAt("view", *canvas, {100, 100, 200, 100});
        view.Object().AddComponent<RectMask>();
        content = &scene.Make("content", view, {200, 500});
        content->SetAnchors({0, 1}, {0, 1});
        content->SetPivot({0, 1});
        content->SetAnchoredPosition({0, 0});
        scroll = view.Object().AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
        RectTransform& track = MakeAt("track", *canvas, {300, 100, 10, 100});
        RectTransform& handle = scene.Make("handle", track, {0, 0});
        bar = track.Object().AddComponent<Scrollbar>();
        bar->handleRect = &handle;
        bar->SetDirection(ScrollbarDirection::BottomToTop);
        scroll->SetVerticalScrollbar(bar);
    }
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    Scrollbar* bar = nullptr;
};

TEST_F(ScrollRectTest, ClampedWheelAndDragStayInBounds) {
    scroll->movementType = MovementType::Clamped;
    scroll->scrollSensitivity = 30;
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);  // at the top
    script.MoveMouse({150, 150}).Scroll({0, -5}).NextFrame();  // down 150
    RunScript();
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 150);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.625f);
    EXPECT_FLOAT_EQ(bar->Value(), 0.625f);
    EXPECT_FLOAT_EQ(bar->Size(), 0.2f);
    script.Scroll({0, -50}).NextFrame();  // far past the end
    RunScript();
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 400);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);
    // The content follows the drag from where it began (the first move past the drag
    // threshold, here 50 px below the press); flinging it upwards ends at the bottom end.
    scroll->inertia = false;
    script.Drag({150, 150}, {150, 0}, 3);
    RunScript();
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 300);
    scroll->inertia = true;
    script.Drag({150, 110}, {150, 190}, 2).NextFrame();
    script.Drag({150, 110}, {150, 190}, 2).NextFrame();
    script.Drag({150, 110}, {150, 190}, 2).NextFrame();
    script.Drag({150, 110}, {150, 190}, 2).NextFrame();
    RunScript();
    Frames(120);  // inertia runs out inside the bounds
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 400);
}

TEST_F(ScrollRectTest, ElasticReturnsAndScrollbarDrivesPosition) {
    scroll->movementType = MovementType::Elastic;
    scroll->inertia = false;
    script.Drag({150, 150}, {150, 50}, 2);  // pulls the top 100 down: rubber-banded
    RunScript();
    const float pulled = content->AnchoredPosition().y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -100);
    Frames(120);  // two seconds: springs back to the top
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.01);

    bar->SetValue(0.25f);
    EXPECT_NEAR(content->AnchoredPosition().y, 300, 1e-3);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->AnchoredPosition().y, 200, 1e-3);
    Frames(1);
    EXPECT_FLOAT_EQ(bar->Value(), 0.5f);
}

}  // namespace
}  // namespace scrivora::platform
