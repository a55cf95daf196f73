// Value pickers: notch layout, partial sliders and the number picker's slots, mapping
// and typed custom values.
#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "ui/forms/pickers/DropdownSlider.h"
#include "ui/forms/pickers/SlottedSlider.h"

namespace scrivora {
namespace {

using platform::RectTransform;
using platform::SceneObject;

// Builds slotted sliders and number pickers from bare scene objects and checks how a value turns
// into a slot, a position, a text and an announcement. MakeSlider() assembles a slider with its
// notch template, and Picker puts a DropdownSlider on top of one, so a slot chosen on the slider
// travels through the picker's mapping to its subscribers. Recorded announcements tell silent
// setters from user changes. Tests create the stepped runtime before their scene objects.
constexpr float kNotchWidth = 10;

// Each notch gets the parts the tests look at: an image for the colours, a button for the
// interactable state and the notch component that takes clicks.
platform::ObjectTemplate NotchTemplate() {
    return {"Notch", [](SceneObject& notch) {
                RectTransform::Of(notch).SetSizeDelta({kNotchWidth, kNotchWidth});
                notch.AddComponent<platform::Image>();
                notch.AddComponent<platform::Button>();
                notch.AddComponent<SlottedSliderNotch>();
            }};
}

// Stores the count without creating notches; a test triggers that through SetValue() or
// CreateButtons(). The width of 410 suits five notches of width 10: (410 - 10) / (5 - 1) puts them
// 100 apart.
template <typename T>
T* MakeSlider(SceneObject* parent, int count, float width = 410) {
    SceneObject* object = SceneObject::Create("Slotted", parent);
    auto* slotted = object->AddComponent<T>();
    SceneObject* sliderObject = SceneObject::Create("Slider", object);
    RectTransform::Of(*sliderObject).SetSizeDelta({width, 20});
    slotted->Slider = sliderObject->AddComponent<platform::Slider>();
    slotted->ButtonHost = SceneObject::Create("Notches", object);
    slotted->ButtonProto = NotchTemplate();
    slotted->ButtonCount = count;
    return slotted;
}

TEST(SlottedSlider, SetValueBeforeWakingCreatesNotchesEvenlyPlaced) {
    testsupport::SteppedRuntime frames;
    auto* slotted = MakeSlider<SlottedSlider>(nullptr, 5);
    slotted->SpecialIndices = {1};
    // The editable notch is the last one, so index 4 turns black along with special index 1 while
    // index 0 stays white.
    slotted->EditableNotch = true;
    std::vector<int> reported;
    slotted->OnValueChanged.Subscribe([&](int v) { reported.push_back(v); });
    slotted->SetValue(3);
    slotted->SetValue(3);  // announced again although unchanged
    ASSERT_EQ(slotted->Notches().size(), 5u);
    EXPECT_EQ(reported, (std::vector<int>{3, 3}));
    // Slots count from zero, so five notches give a maximum of 4.
    EXPECT_EQ(slotted->Slider->MaxValue(), 4.0f);
    EXPECT_EQ(slotted->Slider->Value(), 3.0f);
    for (int i = 0; i < 5; ++i) {
        auto& rect = RectTransform::Of(*slotted->Notches()[static_cast<std::size_t>(i)].Get());
        // The spacing leaves room for one notch width, so the last of the five lands at 400 and
        // not at 410.
        EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, static_cast<float>(i) * 100.0f) << i;
    }
    auto colour = [&](int i) {
        return slotted->Notches()[static_cast<std::size_t>(i)]->GetComponent<platform::Image>()->color;
    };
    EXPECT_EQ(colour(1), (platform::Color{0, 0, 0, 1}));
    EXPECT_EQ(colour(4), (platform::Color{0, 0, 0, 1}));
    EXPECT_EQ(colour(0), platform::Color::White());

    // A notch click selects its slot.
    slotted->Notches()[2]->GetComponent<SlottedSliderNotch>()->Click();
    EXPECT_EQ(slotted->SelectedValue(), 2);
}

TEST(SlottedSlider, SingleSlotSitsAtTheStart) {
    testsupport::SteppedRuntime frames;
    auto* slotted = MakeSlider<SlottedPartialSlider>(nullptr, 1);
    slotted->CreateButtons();
    ASSERT_EQ(slotted->Notches().size(), 1u);
    // Dividing the width by count - 1 would mean dividing by 0 here, so a single slot has to be
    // placed without that step.
    EXPECT_EQ(RectTransform::Of(*slotted->Notches()[0].Get()).AnchoredPosition().x, 0.0f);
    EXPECT_TRUE(slotted->Notches()[0]->GetComponent<platform::Button>()->Interactable());
}

// Requests outside 1 to 5 are pulled to the nearer end: 0 still leaves one notch usable, and 9
// leaves five.
TEST(SlottedPartialSlider, AvailableCountIsClampedToTheNotches) {
    testsupport::SteppedRuntime frames;
    auto* slotted = MakeSlider<SlottedPartialSlider>(nullptr, 5);
    auto* selectable = &RectTransform::Of(*SceneObject::Create("Selectable"));
    slotted->SelectableBG = selectable;
    slotted->AvailableColor = {0, 1, 0, 1};
    slotted->UnavailableColor = {1, 0, 0, 1};
    slotted->CreateButtons();
    auto interactable = [&] {
        int n = 0;
        for (const auto& notch : slotted->Notches())
            n += notch->GetComponent<platform::Button>()->Interactable() ? 1 : 0;
        return n;
    };
    slotted->SetAvailableButtons(0);
    EXPECT_EQ(interactable(), 1);
    EXPECT_EQ(slotted->Slider->MaxValue(), 0.0f);
    // The background spans the selectable stretch: nothing with one slot, the full 410 with five.
    EXPECT_FLOAT_EQ(selectable->Width(), 0.0f);
    slotted->SetAvailableButtons(9);
    EXPECT_EQ(interactable(), 5);
    EXPECT_EQ(slotted->Slider->MaxValue(), 4.0f);
    EXPECT_FLOAT_EQ(selectable->Width(), 410.0f);
    slotted->CreateButtons();  // a rebuild lays out on the full width again
    EXPECT_FLOAT_EQ(RectTransform::Of(*slotted->Notches()[4].Get()).AnchoredPosition().x, 400.0f);
    slotted->SetAvailableButtons(3);
    // Three available slots are indices 0 to 2, so index 3 is the first to take the unavailable
    // colour.
    EXPECT_EQ(slotted->Notches()[3]->GetComponent<platform::Image>()->color, (platform::Color{1, 0, 0, 1}));
    EXPECT_EQ(slotted->AvailableButtons, 3);
}

// The initialisers run in declaration order and rely on it: the runtime comes before the objects,
// root before its children. The slider starts with no slots, and the options given to the picker
// later decide how many there are.
struct Picker {
    testsupport::SteppedRuntime frames;
    SceneObject* root = SceneObject::Create("Picker");
    SlottedSlider* slotted = MakeSlider<SlottedSlider>(root, 0);
    DropdownSlider* picker = root->AddComponent<DropdownSlider>();
    platform::Label* value = SceneObject::Create("Value", root)->AddComponent<platform::Label>();
    platform::InputField* field = SceneObject::Create("Field", root)->AddComponent<platform::InputField>();
    std::vector<int> announced;
    Picker() {
        picker->SlottedSlider = slotted;
        picker->ValueText = value;
        picker->InputField = field;
        picker->OnValueChanged.Subscribe([this](int v) { announced.push_back(v); });
    }
};

// With five options the middle slot is 5 / 2 = 2, which shows 30. Requests for 7 and -1 lie
// outside 0 to 4 and end there, while 4 and 0 are the outermost that are taken as they are.
TEST(DropdownSlider, OutOfRangeSlotsShowTheMiddleOption) {
    Picker p;
    p.picker->SetOptions({10, 20, 30, 40, 50}, nullptr);
    struct Case {
        int shown;
        int slot;
        const char* text;
    };
    for (const Case c : {Case{7, 2, "30"}, Case{-1, 2, "30"}, Case{4, 4, "50"}, Case{0, 0, "10"}}) {
        // With false the number is a slot index; the mapping tests pass true and give a value
        // instead.
        p.picker->SetSelectedValueWithoutNotify(c.shown, false);
        EXPECT_EQ(p.picker->SelectedSlot(), c.slot) << c.shown;
        EXPECT_EQ(p.value->Text(), c.text) << c.shown;
        EXPECT_EQ(p.slotted->Slider->Value(), static_cast<float>(c.slot));
    }
    EXPECT_TRUE(p.announced.empty());
}

TEST(DropdownSlider, MappingAndCustomValue) {
    Picker p;
    p.slotted->EditableNotch = true;
    // The fourth option has no counterpart in the mapping, which leaves slot 3, the editable
    // notch, for custom values.
    p.picker->SetOptionsWithMapping({30, 60, 90, 0}, nullptr, {30, 60, 90}, "s");
    p.picker->SetSelectedValueWithoutNotify(60, true);
    EXPECT_EQ(p.picker->SelectedSlot(), 1);
    EXPECT_EQ(p.picker->SelectedValue(), 60);

    // 75 is not in the mapping, so it moves the picker to slot 3 as a custom value, and both texts
    // show it with the suffix.
    p.picker->SetSelectedValueWithoutNotify(75, true);
    EXPECT_EQ(p.picker->SelectedSlot(), 3);
    EXPECT_TRUE(p.picker->MapOrValue.CustomSet);
    EXPECT_EQ(p.picker->SelectedValue(), 75);
    EXPECT_EQ(p.value->Text(), "75 s");
    EXPECT_EQ(p.field->Text(), "75 s");
    EXPECT_TRUE(p.field->Object().ActiveSelf());

    // Going back to a mapped value has to drop the custom one as well as move the slot, otherwise
    // CustomSet and the open field would linger from 75.
    p.picker->SetSelectedValueWithoutNotify(60, true);
    EXPECT_EQ(p.picker->SelectedSlot(), 1);
    EXPECT_EQ(p.picker->SelectedValue(), 60);
    EXPECT_FALSE(p.picker->MapOrValue.CustomSet);
    EXPECT_FALSE(p.field->Object().ActiveSelf());
    EXPECT_TRUE(p.announced.empty());

    // A user choice of another slot takes effect; a repeated report is dropped.
    p.slotted->SetValue(2);
    p.slotted->SetValue(2);
    // The slider itself reports both calls, as the first slider test shows, so the picker does the
    // filtering: slot 2 maps to 90, announced once.
    EXPECT_EQ(p.announced, std::vector<int>{90});

    platform::Component::DestroyImmediate(p.picker);  // the slider outlives its picker
    // The picker has to leave the slider's event when it is destroyed, or this report would reach
    // a component that no longer exists.
    p.slotted->SetValue(0);
    EXPECT_EQ(p.announced, std::vector<int>{90});
}

TEST(DropdownSlider, TypedValueIsClampedAndUnparsableKeepsThePrevious) {
    Picker p;
    p.slotted->EditableNotch = true;
    p.picker->MinValue = 5;
    p.picker->MaxValue = 300;
    p.picker->SetOptionsWithMapping({30, 60, 90, 0}, nullptr, {30, 60, 90}, "s");
    p.picker->ValueClicked();  // to the editable notch: the field opens, nothing announced
    EXPECT_TRUE(p.field->Object().ActiveSelf());
    EXPECT_TRUE(p.announced.empty());

    // Focus limits the field to integers for typing. Accepting the entry returns it to Standard,
    // since the shown text "300 s" carries a suffix that is not part of an integer.
    p.picker->OnInputFieldFocus();
    EXPECT_EQ(p.field->contentType, platform::ContentType::IntegerNumber);
    p.field->SetTextWithoutNotify("1000");
    // 1000 lies above MaxValue, so the entry is stored, shown and announced as 300.
    p.picker->OnInputFieldValueEntered();
    EXPECT_EQ(p.picker->SelectedValue(), 300);
    EXPECT_EQ(p.field->Text(), "300 s");
    EXPECT_EQ(p.field->contentType, platform::ContentType::Standard);

    p.field->SetTextWithoutNotify("abc");
    // Text that does not parse leaves 300 in place, yet the entry is announced again, which gives
    // the second 300 in the list.
    p.picker->OnInputFieldValueEntered();
    EXPECT_EQ(p.picker->SelectedValue(), 300);
    EXPECT_EQ(p.announced, (std::vector<int>{300, 300}));

    p.picker->SetReadOnly(true);
    EXPECT_FALSE(p.field->Object().ActiveSelf());
}

TEST(DropdownSlider, EnablingAnnouncesTheCurrentValueOnce) {
    Picker p;
    p.picker->SetOptionsWithMapping({1, 2, 3});
    p.picker->SetSelectedValueWithoutNotify(2, true);
    p.picker->SetEnabled(false);
    // Drops whatever was recorded up to here, so the single 2 below can come from the enabling
    // alone.
    p.announced.clear();
    p.picker->SetEnabled(true);
    EXPECT_EQ(p.announced, std::vector<int>{2});
}

TEST(DropdownSlider, LanguageChangeRefreshesWhileEnabled) {
    testsupport::SteppedRuntime frames;
    platform::Event<> languageChanged;
    SceneObject* root = SceneObject::Create("Picker");
    auto* slotted = MakeSlider<SlottedSlider>(root, 0);
    // The picker gets the event's address, so the event is declared first and outlives the
    // destroyed picker.
    auto* picker = root->AddComponent<DropdownSlider>(&languageChanged);
    auto* caption = SceneObject::Create("Caption", root)->AddComponent<platform::Label>();
    std::string language = "en";
    picker->SlottedSlider = slotted;
    picker->LabelText = caption;
    // The caption is a function that reads language at call time, so calling it again after the
    // change gives the new text.
    picker->Label = [&] { return language == "en" ? std::string("Rounds") : std::string("Runden"); };
    int announced = 0;
    picker->OnValueChanged.Subscribe([&](int) { ++announced; });
    picker->SetOptions({1, 2}, nullptr);
    frames.Frame();  // started: subscribed
    language = "de";
    languageChanged.Invoke();
    EXPECT_EQ(caption->Text(), "Runden");
    // The count covers SetOptions(), the first frame and the language change together.
    EXPECT_EQ(announced, 1);
    // The immediate form finishes the teardown before the next line, so the second Invoke() needs
    // no frame in between.
    SceneObject::DestroyImmediate(root);
    languageChanged.Invoke();  // no longer subscribed
    EXPECT_EQ(announced, 1);
}

}  // namespace
}  // namespace scrivora
