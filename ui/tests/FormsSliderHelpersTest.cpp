// Slider helpers: the wheel stack, effective areas, the end-of-slider bump, resets that
// notify, the side menu's slide and the local player's menu button.
#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/SceneObject.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "ui/forms/FormsContext.h"
#include "ui/forms/sliders/SliderHelpers.h"
#include "ui/forms/sliders/SliderMenuButton.h"
#include "ui/forms/sliders/SliderMouseWheel.h"

namespace scrivora {
namespace {

using platform::InputEvent;
using platform::InputEventKind;
using platform::SceneObject;

// Feeds input by hand and steps frames by hand, so a test decides exactly which wheel turn each
// update sees.
struct WheelPage {
    FormsContext context;  // outlives the scene objects that use it
    platform::Input input;
    testsupport::SteppedRuntime frames;

    // The wheel handler sits on the slider's own object and is enabled on creation, so the slider
    // added last is the one that scrolls.
    platform::Slider* AddSlider(const char* name) {
        SceneObject* object = SceneObject::Create(name);
        auto* slider = object->AddComponent<platform::Slider>();
        object->AddComponent<SliderMouseWheel>(context, input);
        return slider;
    }
    // The move comes before the wheel event in the same input frame, so the pointer is already at
    // the given place when the wheel is handled. Nothing scrolls until the frame runs.
    void Wheel(float notches, platform::Vector2 at = {0, 0}) {
        input.ApplyFrame({InputEvent{.kind = InputEventKind::MouseMove, .position = at},
                          InputEvent{.kind = InputEventKind::Wheel, .delta = {0, notches}}});
        frames.Frame();
    }
};

TEST(SliderMouseWheel, OnlyTheMostRecentlyEnabledSliderScrolls) {
    WheelPage page;
    auto* pageSlider = page.AddSlider("Page");
    // One notch moves a slider by 0.05, so the two notches below give 0.1.
    page.Wheel(1);
    EXPECT_FLOAT_EQ(pageSlider->Value(), 0.05f);

    auto* popupSlider = page.AddSlider("Popup");
    page.Wheel(2);
    EXPECT_FLOAT_EQ(pageSlider->Value(), 0.05f);
    EXPECT_FLOAT_EQ(popupSlider->Value(), 0.1f);

    // Disabling takes the popup off the stack and hands the wheel back to the page slider, which
    // goes on from 0.05 to 0.1.
    popupSlider->Object().SetActive(false);  // the popup closes
    page.Wheel(1);
    EXPECT_FLOAT_EQ(pageSlider->Value(), 0.1f);

    // Enabled again so that it is on top of the stack when destroyed. Had its entry stayed behind,
    // the next notch would not reach the page slider.
    popupSlider->Object().SetActive(true);
    SceneObject::DestroyImmediate(&popupSlider->Object());  // a destroyed slider leaves the stack
    page.Wheel(1);
    EXPECT_FLOAT_EQ(pageSlider->Value(), 0.15f);
    EXPECT_EQ(page.context.wheelStack.size(), 1u);
}

TEST(SliderMouseWheel, PointerOutsideTheEffectiveAreaMovesNothing) {
    WheelPage page;
    auto* slider = page.AddSlider("Page");
    SceneObject* areaObject = SceneObject::Create("Area");
    auto& area = platform::RectTransform::Of(*areaObject);
    // Centred on the origin, the area runs from -50 to 50 both ways. The near edges belong to it
    // and the far ones do not, so -50 is inside and 50 is outside.
    area.SetSizeDelta({100, 100});
    slider->Object().GetComponent<SliderMouseWheel>()->EffectiveArea = &area;
    page.Wheel(1, {200, 200});
    EXPECT_EQ(slider->Value(), 0.0f);
    page.Wheel(1, {10, 10});
    EXPECT_FLOAT_EQ(slider->Value(), 0.05f);
    EXPECT_TRUE(PointerInArea(area, {-50, -50}, nullptr));
    EXPECT_FALSE(PointerInArea(area, {50, 0}, nullptr));  // the far edge is outside
}

TEST(ActionWhenSliderAtMax, BumpsOnceUntilReset) {
    testsupport::SteppedRuntime frames;
    SceneObject* object = SceneObject::Create("List");
    auto* slider = object->AddComponent<platform::Slider>();
    auto* bump = object->AddComponent<ActionWhenSliderAtMax>();
    // Has to be set before the first frame, because that is when the component subscribes to the
    // slider.
    bump->Slider = slider;
    int bumps = 0;
    bump->OnBump.Subscribe([&] { ++bumps; });
    frames.Frame();  // started: subscribed
    // Two values in a row at the end of the slider must give one bump between them, not one each.
    slider->SetValue(0.995f);
    slider->SetValue(1.0f);
    EXPECT_EQ(bumps, 1);
    // Resetting moves the slider back to 0.8 and arms the bump again. The move itself does not
    // count as a bump, but the next arrival at the end does.
    bump->ResetBump();
    EXPECT_FLOAT_EQ(slider->Value(), 0.8f);
    EXPECT_EQ(bumps, 1);
    slider->SetValue(1.0f);
    EXPECT_EQ(bumps, 2);
}

TEST(ResetSliderOnEnable, NotifiesListenersAFrameLaterEvenAtTheSameValue) {
    testsupport::SteppedRuntime frames;
    SceneObject* object = SceneObject::Create("List");
    // Kept inactive so that the slider value, the target and the listener are all in place before
    // enabling starts the reset.
    object->SetActive(false);
    auto* slider = object->AddComponent<platform::Slider>();
    slider->SetValue(1);
    object->AddComponent<ResetSliderOnEnable>()->TargetValue = 1;
    std::vector<float> heard;
    slider->onValueChanged.Subscribe([&](float v) { heard.push_back(v); });
    object->SetActive(true);
    EXPECT_TRUE(heard.empty());  // already at the target
    frames.Frame();
    // Setting a slider to the value it already has notifies nobody, so the reset first steps away
    // to 0.5 and then to the target. Listeners must expect that value in between.
    EXPECT_EQ(heard, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(slider->Value(), 1.0f);
}

TEST(HideSliderByViewport, WiderEntriesShowTheSliderWhateverTheHeight) {
    testsupport::SteppedRuntime frames;
    SceneObject* object = SceneObject::Create("List");
    auto* hide = object->AddComponent<HideSliderByViewport>();
    auto& viewport = platform::RectTransform::Of(*SceneObject::Create("Viewport"));
    auto& entries = platform::RectTransform::Of(*SceneObject::Create("Entries"));
    // A separate object from the one carrying the component, which therefore keeps running and can
    // show the slider again after hiding it.
    SceneObject* sliderObject = SceneObject::Create("Slider");
    viewport.SetSizeDelta({100, 100});
    // The width of 200 exceeds the viewport's 100 while the height of 50 fits, so with CheckX on
    // the width alone is enough to show the slider. At 50 by 50 both fit and it is hidden.
    entries.SetSizeDelta({200, 50});
    hide->ViewPort = &viewport;
    hide->Entries = &entries;
    hide->Slider = sliderObject;
    hide->CheckX = true;
    frames.Frame();
    EXPECT_TRUE(sliderObject->ActiveSelf());
    entries.SetSizeDelta({50, 50});
    frames.Frame();
    EXPECT_FALSE(sliderObject->ActiveSelf());
}

TEST(SliderMenuButton, SlidesOutInItsTimeAndLandsExactly) {
    FormsContext context;
    testsupport::SteppedRuntime frames;
    int slideOuts = 0, slideIns = 0;
    context.hooks.slideOut = [&] { ++slideOuts; };
    context.hooks.slideIn = [&] { ++slideIns; };
    SceneObject* object = SceneObject::Create("Menu");
    auto* menu = object->AddComponent<SliderMenuButton>(context);
    auto& panel = platform::RectTransform::Of(*SceneObject::Create("Panel"));
    auto& shadow = platform::RectTransform::Of(*SceneObject::Create("Shadow"));
    shadow.SetSizeDelta({20, 300});
    menu->Slider = &panel;
    menu->Shadow = &shadow;
    menu->InPos = {0, 0};
    menu->OutPos = {-200, 0};
    // Taken off the shadow's size when the menu is out: the height becomes 300 - 10 = 290, and the
    // width is worked out below.
    menu->SlideShadowCorrection = {5, 10};
    menu->OpenButton = SceneObject::Create("Open")->AddComponent<platform::Button>();
    menu->CloseButton = SceneObject::Create("Close")->AddComponent<platform::Button>();
    frames.Frame();
    EXPECT_EQ(menu->OpenShadowSize().x, 215.0f);  // 0 - (-200) + 20 - 5
    EXPECT_EQ(menu->OpenShadowSize().y, 290.0f);

    // Opened from within an update, so the slide takes its first step in the same frame.
    frames.runner->duringNextUpdate = [&] { menu->Open(); };
    frames.Frame(0.05);  // opened; the first slide frame ran with this frame's time
    EXPECT_EQ(slideOuts, 1);
    EXPECT_FALSE(menu->OpenButton->Object().ActiveSelf());
    const float early = panel.AnchoredPosition().x;
    EXPECT_LT(early, 0.0f);
    // Halfway would be -100, so a panel still short of it shows the gentle start.
    EXPECT_GT(early, -100.0f);  // eased: slow at the start
    frames.Frame(0.05);         // 0.1 s passed
    EXPECT_LT(panel.AnchoredPosition().x, early);
    EXPECT_GT(panel.AnchoredPosition().x, -200.0f);
    // That makes 0.2 s in all. The end values are compared exactly, which holds because the slide
    // finishes by setting them and not by coming close.
    frames.Frames(2, 0.05);  // the time ran out; then exact end values
    EXPECT_EQ(panel.AnchoredPosition().x, -200.0f);
    EXPECT_EQ(shadow.SizeDelta().x, 215.0f);

    // Closing runs the same way back: the panel returns to InPos, the shadow to its original width
    // of 20, and the open button is shown again.
    frames.runner->duringNextUpdate = [&] { menu->Close(); };
    frames.Frames(5, 0.05);
    EXPECT_EQ(slideIns, 1);
    EXPECT_EQ(panel.AnchoredPosition().x, 0.0f);
    EXPECT_EQ(shadow.SizeDelta().x, 20.0f);
    EXPECT_TRUE(menu->OpenButton->Object().ActiveSelf());
}

TEST(SliderMenuPlayersButton, SetButtonActiveBeforeAnyInstanceDoesNothing) {
    FormsContext context;
    testsupport::SteppedRuntime frames;
    SliderMenuPlayersButton::SetButtonActive(context, false);  // no instance: nothing happens

    bool ownerKnown = false;
    // Reads the flag by reference on each call, so the test can let the owner become known between
    // two frames.
    context.hooks.matchPlayerOwnership = [&](const SceneObject&) {
        return ownerKnown ? MatchPlayerOwnership::LocalPlayer : MatchPlayerOwnership::OwnerNotSet;
    };
    auto* button = SceneObject::Create("Players")->AddComponent<SliderMenuPlayersButton>(context);
    button->OpenPlayerButton = SceneObject::Create("Open")->AddComponent<platform::Button>();
    button->ClosePlayerButton = SceneObject::Create("Close");
    frames.Frames(3);
    EXPECT_FALSE(context.sliderPlayersButton);  // waits for the owner
    ownerKnown = true;
    frames.Frame();
    ASSERT_EQ(context.sliderPlayersButton.Get(), button);

    // Hidden first, to show that switching the button off still brings it into view. The flag
    // decides whether it can be pressed, not whether it is seen.
    button->OpenPlayerButton->Object().SetActive(false);
    SliderMenuPlayersButton::SetButtonActive(context, false);
    EXPECT_TRUE(button->OpenPlayerButton->Object().ActiveSelf());
    EXPECT_FALSE(button->ClosePlayerButton->ActiveSelf());
    EXPECT_FALSE(button->OpenPlayerButton->Interactable());
    SliderMenuPlayersButton::SetButtonActive(context, true);
    EXPECT_TRUE(button->OpenPlayerButton->Interactable());
}

}  // namespace
}  // namespace scrivora

namespace scrivora {
namespace {

TEST(ScrollWithSliderInputField, FollowsBothWaysAboveTheTolerance) {
    testsupport::SteppedRuntime frames;
    platform::SceneObject* object = platform::SceneObject::Create("Field");
    auto* sync = object->AddComponent<ScrollWithSliderInputField>();
    auto* slider = platform::SceneObject::Create("Slider")->AddComponent<platform::Slider>();
    auto* bar = platform::SceneObject::Create("Bar")->AddComponent<platform::Scrollbar>();
    sync->ScrollSlider = slider;
    sync->ProxyScrollbar = bar;
    // Starts the component, which links the two controls; both have to be assigned by then.
    frames.Frame();
    int barChanges = 0;
    bar->onValueChanged.Subscribe([&](float) { ++barChanges; });
    slider->SetValue(0.4f);
    EXPECT_FLOAT_EQ(bar->Value(), 0.4f);
    // The bar's change is not sent round again: a single notification shows the two do not keep
    // setting each other.
    EXPECT_EQ(barChanges, 1);  // and no echo back
    // A difference of 0.00005 is too small to pass on, so the bar and the slider may stay that far
    // apart. The jump to 0.7 is passed on.
    bar->SetValue(0.40005f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.4f);  // within the tolerance
    bar->SetValue(0.7f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.7f);
}

TEST(SliderDrag, TouchMovementScrollsByEntriesHeight) {
    FormsContext context;
    platform::Input input;
    testsupport::SteppedRuntime frames;
    platform::SceneObject* object = platform::SceneObject::Create("List");
    auto* slider = object->AddComponent<platform::Slider>();
    // Starts in the middle so that the drag cannot run into either end and be cut short.
    slider->SetValue(0.5f);
    auto* drag = object->AddComponent<SliderDrag>(context, input);
    auto& entries = platform::RectTransform::Of(*platform::SceneObject::Create("Entries"));
    entries.SetSizeDelta({100, 1100});
    drag->Entries = &entries;
    frames.Frame();
    input.ApplyFrame({InputEvent{.kind = InputEventKind::TouchBegan, .position = {0, 0}, .touchId = 1}});
    // Same touch id as the start, so it counts as one finger moving up by 100. The slider goes
    // down by 100 / 1100 x 1.1 = 0.1, from 0.5 to 0.4.
    input.ApplyFrame({InputEvent{.kind = InputEventKind::TouchMoved, .position = {0, 100}, .touchId = 1}});
    frames.Frame();
    EXPECT_NEAR(slider->Value(), 0.4f, 1e-5);  // 100 / 1100 x -1.1
}

}  // namespace
}  // namespace scrivora
