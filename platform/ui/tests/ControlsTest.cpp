// Tests buttons, toggle groups, sliders and dropdowns through scripted input.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/tests/UiFixture.h"

namespace scrivora::platform {
namespace {

using ControlsTest = testing::UiFixture;

// Exercises the controls the way a user would: a test places them on the fixture's canvas, queues
// mouse steps in the script, and RunScript plays them before the results are checked. Direct calls
// such as Press and SetValue sit beside the scripted input to show that both routes obey the same
// rules. Listeners count or record notifications, which separates real changes from silent ones.
// Positions are screen pixels with y growing upwards, and a child's rectangle is relative to its
// parent's lower left corner.
TEST_F(ControlsTest, ButtonClickListenersAndInteractableAndTint) {
    RectTransform& rt = MakeAt("button", *canvas, {0, 0, 100, 50});
    auto* button = rt.Object().AddComponent<Button>();
    button->targetGraphic = rt.Object().GetComponent<Image>();
    int a = 0, b = 0;
    const auto idA = button->onClick.Subscribe([&] { ++a; });
    script.Click({10, 10});
    RunScript();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Selected);

    button->onClick.Unsubscribe(idA);
    // With idA gone, only this listener could still raise a, so a staying at 1 after Press shows
    // that SetOnlyListener dropped it.
    button->onClick.Subscribe([&] { ++a; });
    button->SetOnlyListener([&] { ++b; });  // replaces both
    button->Press();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);

    button->SetInteractable(false);
    // No frame runs in between: the disabled tint is applied within SetInteractable.
    EXPECT_EQ(rt.Object().GetComponent<Image>()->tint, button->Colors().disabledColor);
    script.Click({10, 10});
    RunScript();
    EXPECT_EQ(b, 1);
    button->SetInteractable(true);
    // The button itself is interactable again, so it is the group on its parent canvas that stops
    // Press here.
    canvas->Object().AddComponent<CanvasGroup>()->interactable = false;
    button->Press();
    EXPECT_EQ(b, 1);
}

TEST_F(ControlsTest, ToggleGroupKeepsOneOnAndSetsWithoutNotify) {
    auto* group = canvas->Object().AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<int> changes(3, 0);
    for (int i = 0; i < 3; ++i) {
        RectTransform& rt = MakeAt("t" + std::to_string(i), *canvas, {float(i) * 100, 0, 50, 50});
        auto* t = rt.Object().AddComponent<Toggle>();
        // The index is captured by value because the listeners run after the loop variable is
        // gone; changes has its full size beforehand.
        t->onValueChanged.Subscribe([&changes, i](bool) { ++changes[std::size_t(i)]; });
        t->SetGroup(group);
        toggles.push_back(t);
    }
    toggles[0]->SetIsOn(true);
    script.Click({110, 10});
    RunScript();
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[1]->IsOn());
    // The first toggle changed twice, on by SetIsOn and off when the group moved on to the second;
    // the second changed once.
    EXPECT_EQ(changes, (std::vector<int>{2, 1, 0}));
    // Clicking the one that is on leaves it on: the group may not be empty.
    script.Click({110, 10});
    RunScript();
    EXPECT_TRUE(toggles[1]->IsOn());

    toggles[2]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(changes, (std::vector<int>{2, 1, 0}));
    // The group still switches the second toggle off to keep a single one on, but the counts above
    // show that it did so silently.
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[2]}));
    // Unlike a click, this call may leave the group empty.
    group->SetAllTogglesOff(false);
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ControlsTest, SliderWholeNumbersDragAndSetWithoutNotify) {
    RectTransform& rt = MakeAt("slider", *canvas, {100, 100, 200, 20});
    RectTransform& area = MakeAt("area", rt, {0, 0, 200, 20}, false);
    RectTransform& handle = scene.Make("handle", area, {10, 10});
    auto* slider = rt.Object().AddComponent<Slider>();
    slider->handleRect = &handle;
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    std::vector<float> seen;
    slider->onValueChanged.Subscribe([&](float v) { seen.push_back(v); });

    // Press at 26 % of the way: 2.6 rounds to 3; drag to 3/4 and beyond the end.
    script.MoveMouse({152, 110}).PressMouse().NextFrame();
    // The track runs from x = 100 to 300, so 250 gives 7.5, which rounds to 8, and 400 lies past
    // the end and is held at 10.
    script.MoveMouse({250, 110}).NextFrame();
    script.MoveMouse({400, 110}).NextFrame();
    script.ReleaseMouse().NextFrame();
    RunScript();
    // One entry for each new value; releasing the mouse adds none.
    EXPECT_EQ(seen, (std::vector<float>{3, 8, 10}));
    // The handle shows the value through its anchors, as a fraction of the range: 10 of 10 is 1.
    EXPECT_FLOAT_EQ(handle.AnchorMin().x, 1.0f);

    slider->SetValueWithoutNotify(4.4f);
    EXPECT_FLOAT_EQ(slider->Value(), 4);
    EXPECT_EQ(seen.size(), 3u);
    // Values below the range are held at its minimum, 0.
    slider->SetValue(-5);
    EXPECT_FLOAT_EQ(slider->Value(), 0);
    slider->SetDirection(SliderDirection::RightToLeft);
    slider->SetValue(3);
    // Right to left mirrors the fraction: 1 - 3 / 10 = 0.7.
    EXPECT_FLOAT_EQ(handle.AnchorMin().x, 0.7f);
}


TEST_F(ControlsTest, DropdownOpensChoosesAndCloses) {
    RectTransform& rt = MakeAt("dropdown", *canvas, {100, 400, 200, 40});
    RectTransform& caption = MakeAt("caption", rt, {0, 0, 200, 40}, false);
    auto* dropdown = rt.Object().AddComponent<Dropdown>();
    dropdown->captionText = caption.Object().AddComponent<Label>();
    dropdown->AddOptions(std::vector<std::string>{"Red", "Green", "Blue"});
    std::vector<int> seen;
    dropdown->onValueChanged.Subscribe([&](int v) { seen.push_back(v); });
    // The first option is shown as soon as options exist, before anything is chosen.
    EXPECT_EQ(dropdown->captionText->Text(), "Red");

    // The silent setter still updates the caption; only the listeners are left out.
    dropdown->SetValueWithoutNotify(2);
    EXPECT_EQ(dropdown->captionText->Text(), "Blue");
    EXPECT_TRUE(seen.empty());
    dropdown->SetValue(99);  // clamped to the last option: no change
    EXPECT_TRUE(seen.empty());

    script.Click({150, 420});  // opens: three 40 px items below the dropdown
    RunScript();
    ASSERT_TRUE(dropdown->IsExpanded());
    // The items are dark on their white rows, not white on white.
    for (const Label* item : rt.Object().FindChild("Dropdown List")->GetComponentsInChildren<Label>())
        EXPECT_EQ(item->color, dropdown->config.itemTextColor) << item->Text();
    // The list hangs from y = 400, so y = 345 is 55 px down, in the row from 320 to 360, which is
    // index 1.
    script.Click({150, 345});  // the second item, 40..80 px below
    RunScript();
    EXPECT_EQ(seen, (std::vector<int>{1}));
    EXPECT_EQ(dropdown->captionText->Text(), "Green");
    EXPECT_FALSE(dropdown->IsExpanded());

    script.Click({150, 420});
    script.Click({700, 50});  // outside the list: the blocker closes it
    RunScript();
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(seen.size(), 1u);
    // IsExpanded turns false at once, but the list object is only expected to be gone after one
    // more frame.
    Frames(1);
    EXPECT_EQ(rt.Object().FindChild("Dropdown List"), nullptr);
}


// The listener destroys the button while its own click is still being delivered, so the dispatch
// must not touch the object afterwards. The second click then lands where the button was and must
// find nothing.
TEST_F(ControlsTest, HandlersMayDestroyTheirObjectAtOnce) {
    RectTransform& rt = MakeAt("doomed", *canvas, {0, 0, 100, 50});
    auto* button = rt.Object().AddComponent<Button>();
    SceneObject* object = &rt.Object();
    int clicks = 0;
    button->onClick.Subscribe([&] {
        ++clicks;
        SceneObject::DestroyImmediate(object);
    });
    script.Click({10, 10});
    script.Click({10, 10});
    RunScript();
    // rt, button and object all dangle by now, so the checks use only the counter and a lookup by
    // name.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(canvas->Object().FindChild("doomed"), nullptr);
}


TEST_F(ControlsTest, DriverFindsByPathAndClicks) {
    RectTransform& panel = MakeAt("Panel", *canvas, {200, 200, 300, 200});
    RectTransform& ok = MakeAt("OK", panel, {150, 20, 100, 40});
    auto* button = ok.Object().AddComponent<Button>();
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });
    SceneObject* found = UiDriver::Find(canvas->Object(), "Panel/OK");
    ASSERT_EQ(found, &ok.Object());
    // A path that matches only in part gives null, not the deepest object reached.
    EXPECT_EQ(UiDriver::Find(canvas->Object(), "Panel/Cancel"), nullptr);
    // The corners add up to (350, 220), and half of 100 x 40 brings the centre to (400, 240).
    EXPECT_EQ(UiDriver::ScreenCenter(ok), (Vector2{400, 240}));
    UiDriver::Click(script, ok);
    RunScript();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, DriverFindsByNameAtAnyDepthAndSkipsHiddenBranches) {
    RectTransform& hidden = MakeAt("Hidden", *canvas, {0, 0, 100, 100});
    RectTransform& early = MakeAt("Submit", hidden, {0, 0, 50, 50});
    RectTransform& shown = MakeAt("Shown", *canvas, {0, 0, 100, 100});
    RectTransform& deep = MakeAt("Row", shown, {0, 0, 100, 50});
    RectTransform& late = MakeAt("Submit", deep, {0, 0, 50, 50});
    // Only the parent is switched off. The first Submit stays active itself, so the filter has to
    // drop the whole branch rather than test the match alone.
    hidden.Object().SetActive(false);
    // Child order wins without the filter; with it the hidden branch is passed over.
    EXPECT_EQ(UiDriver::FindByName(canvas->Object(), "Submit"), &early.Object());
    EXPECT_EQ(UiDriver::FindByName(canvas->Object(), "Submit", true), &late.Object());
    EXPECT_EQ(UiDriver::FindByName(canvas->Object(), "Row"), &deep.Object());
    EXPECT_EQ(UiDriver::FindByName(canvas->Object(), "Missing"), nullptr);
    deep.Object().SetActive(false);
    EXPECT_EQ(UiDriver::FindByName(canvas->Object(), "Submit", true), nullptr);
    // The filter applies to the root as well: Shown is still active, yet nothing is found under a
    // hidden root.
    canvas->Object().SetActive(false);
    EXPECT_EQ(UiDriver::FindByName(canvas->Object(), "Shown", true), nullptr);
}

// The hue bar covers y 100 to 140 and the square y 140 to 340, both from x = 100 to 400.
// Saturation grows to the right and lightness upwards.
TEST_F(ControlsTest, ColorPickerHueBarSquareAndEndOfDrag) {
    RectTransform& rt = MakeAt("picker", *canvas, {100, 100, 300, 240});
    auto* picker = rt.Object().AddComponent<ColorPicker>();
    picker->hueArea = &MakeAt("hue", rt, {0, 0, 300, 40}, false);
    picker->saturationLightnessArea = &MakeAt("sl", rt, {0, 40, 300, 200}, false);
    std::vector<Color> changes, ends;
    picker->onValueChanged.Subscribe([&](Color c) { changes.push_back(c); });
    picker->onEndDrag.Subscribe([&](Color c) { ends.push_back(c); });

    // Hue 0 at full saturation and half lightness is pure red, so the green seen after the press
    // must come from the hue bar.
    picker->SetHslWithoutNotify({0, 1, 0.5f});
    EXPECT_NEAR(picker->CurrentColor().r, 1, 1e-5);
    EXPECT_NEAR(picker->CurrentColor().b, 0, 1e-5);
    EXPECT_TRUE(changes.empty());
    // A third along the hue bar is green; then drag in the square to full lightness.
    script.MoveMouse({200, 120}).PressMouse().NextFrame();
    script.ReleaseMouse().NextFrame();
    // The end point is 60 px above the square, so lightness would pass 1 without the clamp.
    script.Drag({250, 240}, {400, 400}, 2);
    RunScript();
    // Pressing and releasing on the hue bar without moving also counts as the end of a drag, hence
    // two.
    ASSERT_EQ(ends.size(), 2u);
    // The hue outlives the drag to full lightness. White has no hue of its own, so the picker must
    // keep it apart from the colour.
    EXPECT_NEAR(picker->Value().h, 1.0f / 3, 1e-4);
    EXPECT_NEAR(changes.front().g, 1.0f, 1e-4);
    EXPECT_NEAR(changes.front().r, 0.0f, 1e-4);
    EXPECT_EQ(picker->Value().s, 1.0f);
    EXPECT_EQ(picker->Value().l, 1.0f);  // clamped at the square's corner
    // Full lightness is white whatever the hue, so blue reaches 1 too.
    EXPECT_NEAR(ends.back().b, 1, 1e-5);

    const Color orange{1, 0.5f, 0, 1};
    // Orange has hue 1/12, between the primary colours, so the round trip has to interpolate a
    // channel instead of only picking 0 or 1.
    const Color back = HslToColor(ColorToHsl(orange));
    EXPECT_NEAR(back.r, orange.r, 1e-5);
    EXPECT_NEAR(back.g, orange.g, 1e-5);
    EXPECT_NEAR(back.b, orange.b, 1e-5);
}

}  // namespace
}  // namespace scrivora::platform
