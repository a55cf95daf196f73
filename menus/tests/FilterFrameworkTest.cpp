// Filter controls over a list manager: apply-then-store only when a panel closes changed,
// the stored forms and their restore per variant, the number clamp, tiles in
// registration order.
#include <gtest/gtest.h>

#include "menus/filters/FilterControls.h"
#include "menus/tests/WidgetRig.h"
#include "menus/widgets/MenuText.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"

namespace scrivora {
namespace {

using testing::WidgetRig;

// Drives filter controls through clicks, slider moves, typed text and frames, and checks what they
// apply, store and restore. The rig feeds a list manager four fixed numbers and records in events
// each list it presents, so counting events counts applies. Controls are created under one bar,
// which makes them siblings, and their storage keys come from their scene objects. Tests wire a
// control's widgets first and then run frames so that it starts; a stored text has to be in place
// before those frames.
struct FilterRig : WidgetRig {
    ListFilterManager<int>* manager = root->AddComponent<ListFilterManager<int>>();
    platform::SceneObject* bar = Make("Filters");
    std::vector<int> shown;
    std::vector<std::string> events;

    FilterRig() {
        manager->source = [] { return std::vector<int>{5, 12, 20, 40}; };
        // Captures the rig itself, so a test can read shown and events after any step. The first
        // test replaces this hook to observe the store as well.
        manager->present = [this](const std::vector<int>& list) {
            shown = list;
            events.push_back("apply");
        };
    }
    template <typename Control>
    Control* Add(const std::string& name) {
        auto* object = Make(name, bar);
        auto* extension = Make("Extension", object);
        // The panel starts hidden, so a control begins closed and its first Click opens it.
        extension->SetActive(false);
        auto* control = object->AddComponent<Control>(services);
        control->Extension = extension;
        return control;
    }
};

TEST(FilterFramework, APanelAppliesThenStoresOnlyWhenItClosesChanged) {
    FilterRig r;
    auto* slider = r.Make("Slider")->AddComponent<platform::Slider>();
    slider->SetMinValue(0);
    slider->SetMaxValue(40);
    auto* number = r.Add<NumberFilterControl>("MaxPlayers");
    number->Slider = slider;
    // Value is read when the stack is built, then copied into the filter. An apply therefore uses
    // the value of that moment, and the filter does not look back at the control.
    r.manager->buildStack = [&](FilterStack<int>& stack) {
        const int max = number->Value;
        stack.Add([max](std::vector<int> list) {
            std::erase_if(list, [max](int v) { return v > max; });
            return list;
        });
    };
    r.Frames(3);
    const std::string key = WidgetRig::KeyOf(number->Object());
    EXPECT_EQ(key, "Untitled-Screen-Filters-MaxPlayers-0");
    EXPECT_TRUE(r.events.empty()) << "nothing stored: nothing applied at start";

    // Opening and closing without a change must neither apply nor store.
    number->Click();
    EXPECT_TRUE(number->Active);
    EXPECT_TRUE(number->Extension->ActiveSelf());
    number->Click();
    EXPECT_FALSE(number->Extension->ActiveSelf());
    EXPECT_TRUE(r.events.empty());
    EXPECT_FALSE(r.store->HasKey(key));

    number->Click();
    // The control keeps the whole part, so 12.7 gives 12. Nothing is applied while the panel is
    // open, however far the slider moves.
    slider->SetValue(12.7f);  // moving the slider only updates the control
    EXPECT_EQ(number->Value, 12);
    EXPECT_TRUE(number->FiltersSet);
    EXPECT_TRUE(r.events.empty());
    // Tells the order of the two steps: if the key were already stored when the list is presented,
    // the event would read "apply after store". The plain "apply" expected below shows that
    // storing comes second.
    r.manager->present = [&](const std::vector<int>& list) {
        r.shown = list;
        r.events.push_back(r.store->HasKey(key) ? "apply after store" : "apply");
    };
    number->Click();
    EXPECT_EQ(r.events, std::vector<std::string>{"apply"});
    // A maximum of 12 removes 20 and 40 from the rig's list; 12 itself stays because only larger
    // values are erased.
    EXPECT_EQ(r.shown, (std::vector<int>{5, 12}));
    EXPECT_EQ(r.store->GetString(key).value(), "12");
    // Another open and close leaves the value at 12, so the event count must stay at one.
    number->Click();
    number->Click();
    EXPECT_EQ(r.events.size(), 1u) << "the value is applied once";
}

TEST(FilterFramework, OpeningOnePanelClosesItsSiblings) {
    FilterRig r;
    auto* first = r.Add<TextFilterControl>("Name");
    auto* second = r.Add<InputfieldNumberFilterControl>("Trust");
    r.Frames(2);
    first->Click();
    second->Click();
    EXPECT_FALSE(first->Active);
    EXPECT_FALSE(first->Extension->ActiveSelf());
    EXPECT_TRUE(second->Active);
    // The bar has two children, so index 1 is the last place. Opening first later moves it from 0
    // to 1, which shows that the open control is put last.
    EXPECT_EQ(second->Object().SiblingIndex(), 1u);
    first->Click();
    EXPECT_EQ(first->Object().SiblingIndex(), 1u) << "the open control draws above its siblings";
    EXPECT_FALSE(second->Active);
}

// Each variant restored from a stored text before its screen starts.
TEST(FilterFramework, StoredFormsRestoreEachVariant) {
    struct Case {
        std::string variant, stored;
        std::string expected;  // the control's value afterwards
        bool filtersSet;
    };
    // Texts that do not parse leave the filter unset: "yes" is no binary value, and "7.5" leaves
    // the number at 16. The toggle list skips its empty and "x" parts and returns 5,3 because the
    // tiles register as 5, 3, 8. In the field row the spaces are ignored and 250 is clamped to
    // 100.
    const Case cases[] = {
        {"binary", "1", "1", true},
        {"binary", "yes", "0", false},
        {"toggle", "3,,x,5", "5,3", true},  // registration order
        {"toggle", "", "", false},
        {"number", "7", "7", true},
        {"number", "7.5", "16", false},
        {"partial", "3", "3", true},
        {"label", "86400", "86400", true},
        {"label", "15", "15", true},
        {"field", " 250 ", "100", true},
        {"field", "  ", "", false},
        {"text", " red fox ", "red fox", true},
    };
    for (const Case& c : cases) {
        // A fresh rig per row gives each variant its own store and event list, although the
        // controls share the name "C".
        FilterRig r;
        FilterControl* control = nullptr;
        std::function<std::string()> value;
        if (c.variant == "binary") {
            auto* b = r.Add<BinaryFilterControl>("C");
            value = [b] { return std::string(b->FiltersSet ? "1" : "0"); };
            control = b;
        } else if (c.variant == "toggle") {
            auto* tiles = r.Make("Tiles")->AddComponent<FilterMultiSelectToggleManager>();
            for (int v : {5, 3, 8}) {
                auto* tile = r.Make("Tile" + std::to_string(v), &tiles->Object())
                                 ->AddComponent<FilterMultiSelectToggle>(r.services);
                tile->Value = v;
            }
            auto* t = r.Add<ToggleFilterControl>("C");
            t->MultiSelectToggleManager = tiles;
            value = [t] { return JoinInts(t->GetSelectedValues()); };
            control = t;
        } else if (c.variant == "number") {
            auto* n = r.Add<NumberFilterControl>("C");
            value = [n] { return std::to_string(n->Value); };
            control = n;
        } else if (c.variant == "partial") {
            auto* p = r.Add<PartialNumberFilterControl>("C");
            p->Slider = r.Make("Notches")->AddComponent<SlottedPartialSlider>();
            value = [p] { return std::to_string(p->Value); };
            control = p;
        } else if (c.variant == "label") {
            auto* l = r.Add<LabelSliderNumberFilterControl>("C");
            l->Slider = r.Make("Times")->AddComponent<DropdownSlider>();
            // 16 is the value that means no filter here, so the stored 15 and 86400 both have to
            // count as set.
            l->NumberUsedAsFilterInactive = 16;
            value = [l] { return std::to_string(l->Value); };
            control = l;
        } else if (c.variant == "field") {
            auto* f = r.Add<InputfieldNumberFilterControl>("C");
            f->InputField = r.Make("Field")->AddComponent<platform::InputField>();
            value = [f] { return f->Value; };
            control = f;
        } else {
            auto* t = r.Add<TextFilterControl>("C");
            t->InputField = r.Make("Field")->AddComponent<platform::InputField>();
            t->HeaderText = r.Make("Header")->AddComponent<platform::Label>();
            t->HeaderLocText = [] { return std::string("Name"); };
            value = [t] { return t->Value; };
            control = t;
        }
        // Stored before the first frame because the control restores itself when it starts. The
        // key depends on the control's object, so the control has to exist by then.
        r.store->SetString(WidgetRig::KeyOf(control->Object()), c.stored);
        // Frames are run in two steps to catch the timing: nothing may be applied after the first,
        // and exactly one apply must have happened after the next two.
        r.Frames(1);
        const auto appliedAfterFirstFrame = r.events.size();
        r.Frames(2);
        const std::string label = c.variant + " '" + c.stored + "'";
        EXPECT_EQ(value(), c.expected) << label;
        EXPECT_EQ(control->FiltersSet, c.filtersSet) << label;
        if (c.variant != "binary") {
            EXPECT_FALSE(control->IsDirty()) << label << ": a stored value counts as applied";
        }
        // Binary filters are checked only for having applied at all, even for the unusable "yes".
        // The other variants must apply once, including rows such as "7.5" that end with the
        // filter unset.
        if (c.variant == "binary") {
            EXPECT_FALSE(r.events.empty()) << label;
        } else {
            EXPECT_EQ(appliedAfterFirstFrame, 0u) << label << ": applied at the end of the next frame";
            EXPECT_EQ(r.events.size(), 1u) << label << ": a stored value is applied once";
        }
    }
}

TEST(FilterFramework, BinaryClicksApplyEveryTimeAndNeverWrite) {
    FilterRig r;
    auto* binary = r.Add<BinaryFilterControl>("OnlyFriends");
    r.Frames(2);
    // Two clicks bring the filter back to where it started, yet both count as applies, unlike a
    // panel, which compares its value when it closes.
    binary->Click();
    binary->Click();
    EXPECT_EQ(r.events.size(), 2u);
    EXPECT_FALSE(r.store->HasKey(WidgetRig::KeyOf(binary->Object())));
    binary->Click();
    // Only the explicit request writes the state. After three clicks the filter is on, so "1" is
    // stored.
    binary->RequestSaveData();
    EXPECT_EQ(r.store->GetString(WidgetRig::KeyOf(binary->Object())).value(), "1");
}

TEST(FilterFramework, NumberFieldClampsAndIgnoresText) {
    FilterRig r;
    auto* control = r.Add<InputfieldNumberFilterControl>("MinTrust");
    auto* field = r.Make("Field")->AddComponent<platform::InputField>();
    control->InputField = field;
    r.Frames(2);
    // Rows run in order on one field. Numbers are held to 0 to 100, so "-3" gives 0 and the
    // eleven-digit entry gives 100 instead of overflowing. Blank text clears the value and unsets
    // the filter, while "12a" is ignored and keeps the previous value.
    const struct {
        const char* typed;
        const char* value;
    } cases[] = {{" 250 ", "100"},       {"42", "42"}, {"-3", "0"}, {"12a", "42"},
                 {"99999999999", "100"}, {"", ""},     {"7", "7"},  {"   ", ""}};
    for (const auto& c : cases) {
        // The row before leaves 0 in the control, so 42 is typed again to give "12a" a distinct
        // value to keep.
        if (std::string(c.typed) == "12a") field->SetText("42");
        field->SetText(c.typed);
        EXPECT_EQ(control->Value, c.value) << c.typed;
        EXPECT_EQ(control->FiltersSet, std::string(c.value) != "") << c.typed;
    }
    // Typing clamps the control's value only; the text in the field is corrected to 100 when
    // editing ends.
    field->SetText("250");
    control->OnEndEdit();
    EXPECT_EQ(field->Text(), "100");
}

TEST(FilterFramework, TilesStoreInRegistrationOrder) {
    FilterRig r;
    auto* tiles = r.Make("Tiles")->AddComponent<FilterMultiSelectToggleManager>();
    std::vector<FilterMultiSelectToggle*> byValue;
    // Values are deliberately unsorted, so registration order 4, 1, 9 can be told apart from
    // numeric order. The vector is indexed by that order: byValue[2] is the tile with value 9.
    for (int v : {4, 1, 9}) {
        auto* tile = r.Make("Tile", &tiles->Object())->AddComponent<FilterMultiSelectToggle>(r.services);
        tile->Value = v;
        byValue.push_back(tile);
    }
    auto* control = r.Add<ToggleFilterControl>("Modes");
    control->MultiSelectToggleManager = tiles;
    r.Frames(2);
    EXPECT_EQ(tiles->RegisteredCount(), 3u);
    control->Click();
    // Tile 9 is clicked before tile 4, yet "4,9" is stored, so the click order has no influence on
    // the stored text.
    byValue[2]->Click();
    byValue[0]->Click();
    EXPECT_TRUE(control->FiltersSet);
    control->Click();
    EXPECT_EQ(r.store->GetString(WidgetRig::KeyOf(control->Object())).value(), "4,9");
    control->Click();
    // Tile 4 goes off and on again, so the selection on closing equals the applied one and the
    // single event from the first close remains.
    byValue[0]->Click();
    byValue[0]->Click();  // back to the same selection: not dirty
    control->Click();
    EXPECT_EQ(r.events.size(), 1u);
    // Bulk changes go through the tile manager, yet the control must follow them: no tile selected
    // unsets the filter, and selecting all returns the values in registration order.
    tiles->DeselectAll();
    EXPECT_FALSE(control->FiltersSet);
    tiles->SelectAll();
    EXPECT_EQ(control->GetSelectedValues(), (std::vector<std::int32_t>{4, 1, 9}));
}

}  // namespace
}  // namespace scrivora
