// Popup selectors, their dialogues and entry creators, phone filter rows and page dots.
#include <gtest/gtest.h>

#include <stdexcept>

#include "menus/selectors/ActivatableLabeledElement.h"
#include "menus/selectors/PaginationPageDisplay.h"
#include "menus/selectors/PopupDialogues.h"
#include "menus/tests/WidgetRig.h"
#include "platform/ui/Button.h"
#include "testsupport/core/LogCapture.h"
#include "ui/buttons/ZoButtonInactive.h"

namespace scrivora {
namespace {

using testing::WidgetRig;
using Ints = std::vector<std::int32_t>;

// Drives popup selectors, page dots and phone filter rows over a memory store, and checks both
// what the widgets show and which string ends up under an object's hierarchy key. SelectorRig
// joins a selector, its dialogue and an entry creator. A test that needs entries calls the
// creator's Create first, then steps, sets or clicks, and reads back the selected items, the label
// and the store. The remaining tests build their widgets on a bare WidgetRig.
struct SelectorRig : WidgetRig {
    PopupSelectorText* selector = nullptr;
    PU_ChooseItemDialogue* dialogue = nullptr;
    PU_ChooseItemDialogueEntryCreator* creator = nullptr;
    platform::Button* next = nullptr;

    explicit SelectorRig(Ints defaults = {1}) {
        auto* field = Make("Language");
        selector = field->AddComponent<PopupSelectorText>(services);
        // The defaults must be in place before LoadData or Create runs, because both fall back on
        // them.
        selector->DefaultValues = std::move(defaults);
        selector->TextField = Make("Text", field)->AddComponent<platform::Label>();
        auto* box = Make("Dialogue", field);
        dialogue = box->AddComponent<PU_ChooseItemDialogue>();
        // The link runs both ways: the selector opens the dialogue, and the dialogue's Ok writes
        // the choice back through its host.
        dialogue->HostPopupSelector = selector;
        selector->ChooseDialogue = dialogue;
        auto* list = Make("Entries", box);
        creator = box->AddComponent<PU_ChooseItemDialogueEntryCreator>();
        creator->ChooseItemDialogue = dialogue;
        creator->Parent = list;
        // The lambda keeps a pointer to this rig, which stays valid because WidgetRig deletes its
        // copy operations, so the rig can't be copied or moved away from under the creator.
        creator->Proto = [this](platform::SceneObject& parent) {
            auto* entry = Make("Entry", &parent)->AddComponent<PU_ChooseItemDialogueEntry>();
            entry->Text = Make("Caption", &entry->Object())->AddComponent<platform::Label>();
            entry->Glyph = Make("Glyph", &entry->Object());
            entry->Selected = Make("Highlight", &entry->Object());
            return entry;
        };
        auto* button = Make("Next");
        next = button->AddComponent<platform::Button>();
        button->AddComponent<ZoButtonInactive>();
        selector->AdditionalButtons.emplace_back(next);
        // The dialogue starts closed, so a later ActiveSelf check shows whether Open or Load
        // really opened it.
        box->SetActive(false);
    }
    std::string Key() { return WidgetRig::KeyOf(selector->Object()); }
};

TEST(SelectorWidgets, LoadDataTakesValidStoredIndicesElseStoresTheDefaults) {
    struct Case {
        // No value means that the key was never written, which differs from a key holding an empty
        // string.
        std::optional<std::string> stored;
        Ints expected;
        std::string storedAfter;
    };
    const Case cases[] = {
        {std::nullopt, {2, 0}, "2,0"},  // missing
        {"1,x", {2, 0}, "2,0"},         // invalid part
        {"", {2, 0}, "2,0"},            // empty: nothing was selected
        {" 3 ,1", {3, 1}, " 3 ,1"},     // valid, left as stored
    };
    for (const Case& c : cases) {
        // A new rig for each case keeps a default written by one case from being read by the next.
        SelectorRig r({2, 0});
        if (c.stored) r.store->SetString(r.Key(), *c.stored);
        // One bad part rejects the whole list: "1,x" gives {2, 0} and doesn't keep the 1. Blanks
        // around a number are accepted, so " 3 ,1" gives {3, 1}.
        EXPECT_EQ(r.selector->LoadData(), c.expected) << c.stored.value_or("<missing>");
        // The store is written only on a fallback. The blanks in " 3 ,1" survive, which shows that
        // a valid value isn't normalised and saved again.
        EXPECT_EQ(r.store->GetString(r.Key()).value_or("<none>"), c.storedAfter) << c.stored.value_or("<missing>");
    }
    SelectorRig off({4});
    off.selector->PersistValues = false;
    // With PersistValues off the defaults are still returned, but loading doesn't create the key.
    EXPECT_EQ(off.selector->LoadData(), Ints{4});
    EXPECT_FALSE(off.store->HasKey(off.Key()));
}

TEST(SelectorWidgets, ASelectorWithoutItsClientsStoreFailsRatherThanReadAnother) {
    WidgetRig r;
    // The rig owns a store, but this selector gets services that don't carry it.
    auto* selector = r.Make("Language")->AddComponent<PopupSelectorText>(MenuWidgetServices{});
    selector->DefaultValues = {1};
    EXPECT_THROW(selector->LoadData(), std::logic_error);
    // The throw comes before any default is written, and the rig's store isn't used as a
    // substitute.
    EXPECT_FALSE(r.store->HasKey(WidgetRig::KeyOf(selector->Object())));
}

TEST(SelectorWidgets, CreatorsCaptionEntriesAndResetTheHostToItsDefaults) {
    SelectorRig r({1});
    // The stored 3 is a valid index among five entries, so its loss below comes from Create's
    // reset and not from a failed parse.
    r.store->SetString(r.Key(), "3");
    r.creator->Create(5);
    ASSERT_EQ(r.dialogue->Children.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(r.dialogue->Children[i]->Index, i);
        // Indices count from 0 and captions from 1, so the entry with index 4 reads "5".
        EXPECT_EQ(r.dialogue->Children[i]->LocalText(), std::to_string(i + 1));
    }
    EXPECT_EQ(r.selector->StaticMap, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(r.selector->SelectedItems, Ints{1});
    EXPECT_EQ(r.store->GetString(r.Key()).value(), "1");
    // The label shows the caption and the store keeps the index: index 1 is stored as "1" but
    // shown as "2".
    EXPECT_EQ(r.selector->TextField->Text(), "2");
    EXPECT_TRUE(r.dialogue->Children[1]->CurrentlySelected);
    EXPECT_TRUE(r.next->Interactable());
    r.creator->Create(1);
    EXPECT_FALSE(r.next->Interactable()) << "stepping needs two options";
}

TEST(SelectorWidgets, SteppingWrapsAroundAndStoresAtOnce) {
    SelectorRig r({0});
    r.creator->Create(3);
    // With three entries, stepping back from 0 lands on 2, and stepping on from 2 returns to 0.
    // Each step is in the store without an Ok.
    r.selector->PrevValue();
    EXPECT_EQ(r.selector->SelectedItems, Ints{2});
    EXPECT_EQ(r.store->GetString(r.Key()).value(), "2");
    r.selector->NextValue();
    EXPECT_EQ(r.selector->SelectedItems, Ints{0});
    EXPECT_EQ(r.store->GetString(r.Key()).value(), "0");
    r.selector->NextValue();
    // The second step forward selects index 1, whose caption is "2".
    EXPECT_EQ(r.selector->TextField->Text(), "2");
    EXPECT_TRUE(r.dialogue->Children[0]->CurrentlySelected) << "steps move the highlight, not the chosen mark";
    EXPECT_TRUE(r.dialogue->Children[1]->Selected->ActiveSelf());

    r.selector->Open();
    EXPECT_TRUE(r.dialogue->Object().ActiveSelf());
    // Click and Ok together commit index 2. The dialogue closes, "2" is stored, and the chosen
    // mark that the steps had left on entry 0 moves to entry 2.
    r.dialogue->Children[2]->Click();
    r.dialogue->Ok();
    EXPECT_FALSE(r.dialogue->Object().ActiveSelf());
    EXPECT_EQ(r.store->GetString(r.Key()).value(), "2");
    EXPECT_TRUE(r.dialogue->Children[2]->CurrentlySelected);
    EXPECT_FALSE(r.dialogue->Children[0]->CurrentlySelected);
}

TEST(SelectorWidgets, TextOfSeveralValuesAndMissingEntries) {
    SelectorRig r({0});
    // The captions are filled in by hand and Create is not called, so texts can be looked up while
    // the dialogue has no entries.
    r.selector->StaticMap = {"red", "green", "blue"};
    r.selector->SetValues({2, 0});
    // The texts follow the order of the given values and are not sorted: {2, 0} gives blue before
    // red.
    EXPECT_EQ(r.selector->TextField->Text(), "blue,red");
    r.selector->Separator = " & ";
    r.selector->SetValues({1, 2});
    EXPECT_EQ(r.selector->TextField->Text(), "green & blue");
    // An index past the three captions is shown as its own number instead of failing.
    EXPECT_EQ(r.selector->GetTextByIndex(7), "7");

    // The capture starts here, so messages from the calls above don't count towards Single().
    testsupport::ScopedLogCapture log;
    r.selector->SetValue(9);  // no entries yet
    EXPECT_EQ(log.Single(), "E:Tried to load child in PU dialogue of GO Dialogue with index 9 but was not found!");
    log.Clear();
    r.dialogue->Load(Ints{}, true);  // an empty selection with no defaults does nothing
    EXPECT_FALSE(r.dialogue->Object().ActiveSelf());
    EXPECT_EQ(log.Single(), "");
    PU_MultiSelectDialogue* multi = r.Make("Multi")->AddComponent<PU_MultiSelectDialogue>();
    multi->SetNextValue();
    // Stepping has no meaning for a set of values, so the multi-select dialogue logs an error and
    // doesn't throw.
    EXPECT_EQ(log.Single(), "E:This is not supported on this kind of PU_Dialogue!");
}

TEST(SelectorWidgets, MultiSelectStoredEmptyComesBackAsTheDefaults) {
    WidgetRig r;
    auto* field = r.Make("Modes");
    auto* selector = field->AddComponent<PopupSelectorText>(r.services);
    selector->DefaultValues = {0, 2};
    auto* box = r.Make("Dialogue", field);
    auto* multi = box->AddComponent<PU_MultiSelectDialogue>();
    auto* tiles = box->AddComponent<FilterMultiSelectToggleManager>();
    multi->MultiSelectToggle = tiles;
    multi->HostPopupSelector = selector;
    selector->ChooseDialogue = multi;
    std::vector<FilterMultiSelectToggle*> tile;
    for (int v : {0, 1, 2}) {
        tile.push_back(r.Make("Tile", box)->AddComponent<FilterMultiSelectToggle>(r.services));
        tile.back()->Value = v;
    }
    r.Frames(1);
    selector->LoadData();
    // Tiles are matched by Value, so the defaults {0, 2} light the first and third tile and leave
    // the second dark.
    EXPECT_TRUE(tile[0]->Selected && !tile[1]->Selected && tile[2]->Selected);
    // Each click turns a lit tile off, which leaves Ok with an empty selection to store.
    tile[0]->Click();
    tile[2]->Click();
    multi->Ok();
    const std::string key = WidgetRig::KeyOf(*field);
    EXPECT_EQ(r.store->GetString(key).value(), "");
    // An empty selection is stored as "", which LoadData reads as nothing selected. It returns the
    // defaults and writes "0,2" over the empty string, so a deliberately empty choice doesn't
    // survive a reload.
    EXPECT_EQ(selector->LoadData(), (Ints{0, 2}));
    EXPECT_EQ(r.store->GetString(key).value(), "0,2");
}

TEST(SelectorWidgets, PageDots) {
    WidgetRig r;
    auto* display = r.Make("Pages")->AddComponent<PaginationPageDisplay>();
    display->Parent = r.Make("Dots", &display->Object());
    display->Proto = [&r](platform::SceneObject& parent) {
        auto* entry = r.Make("Dot", &parent)->AddComponent<PaginationPageDisplayEntry>();
        entry->Selected = r.Make("Selected", &entry->Object());
        entry->LeftLine = r.Make("Left", &entry->Object());
        entry->RightLine = r.Make("Right", &entry->Object());
        return entry;
    };
    std::vector<std::pair<int, bool>> events;
    // Records each reported page together with the flag that tells whether it is the last one.
    display->OnSelectionChange.Subscribe([&](int page, bool last) { events.emplace_back(page, last); });

    display->SetUp(0);
    display->Next();
    display->Previous();
    display->Select(3);
    EXPECT_TRUE(events.empty()) << "no pages: nothing to select";

    display->SetUp(1);
    EXPECT_TRUE(events.empty()) << "page 0 is already selected";
    EXPECT_TRUE(display->Entry(0)->Selected->ActiveSelf());
    EXPECT_TRUE(display->Entry(0)->LeftLine->ActiveSelf());
    EXPECT_FALSE(display->Entry(0)->RightLine->ActiveSelf()) << "a single dot has the end look";
    display->Next();
    // Next on the only page can't move, yet it still reports page 0 as the last, so listeners must
    // cope with a repeated page.
    EXPECT_EQ(events, (std::vector<std::pair<int, bool>>{{0, true}}));

    events.clear();
    display->SetUp(3);
    // The first of several dots hides its left line and a middle dot shows both, so these looks
    // depend on the page count and not just on the index.
    EXPECT_FALSE(display->Entry(0)->LeftLine->ActiveSelf());
    EXPECT_TRUE(display->Entry(1)->LeftLine->ActiveSelf() && display->Entry(1)->RightLine->ActiveSelf());
    display->Next();
    display->Next();
    display->Next();
    display->Previous();
    // Paging stops at the ends, unlike the selectors, which wrap. From page 0 of 3 the three Next
    // calls report 1, 2 and 2 again, and Previous then reports 1. SetUp(3) itself added no event.
    EXPECT_EQ(events, (std::vector<std::pair<int, bool>>{{1, false}, {2, true}, {2, true}, {1, false}}));
    EXPECT_FALSE(display->Entry(2)->Selected->ActiveSelf());
    display->OnSelectionChangeClearListeners();
    display->Next();
    EXPECT_EQ(events.size(), 4u);
}

TEST(SelectorWidgets, ActivatableRowsLoadDisabledAndStoreTheirParts) {
    WidgetRig r;
    auto* rowObject = r.Make("NameRow");
    auto* row = rowObject->AddComponent<ActivatableLabeledElement>(*r.store);
    row->Toggle = r.Make("Toggle", rowObject)->AddComponent<platform::Toggle>();
    auto* valueObject = r.Make("Value", rowObject);
    auto* value = valueObject->AddComponent<ActivatableLabeledElementInpF>(r.services);
    value->InputField = valueObject->AddComponent<platform::InputField>();
    row->ValueElem = value;
    r.Frames(1);

    EXPECT_FALSE(row->LoadPersistentValue());
    EXPECT_EQ(row->Identifier(), "Untitled-Screen-NameRow-0-NameRow");
    // Loading a row with nothing stored answers false and leaves the key absent.
    EXPECT_FALSE(r.store->HasKey(row->Identifier())) << "the default is not written";
    const std::string valueKey = WidgetRig::KeyOf(*valueObject);
    // The value part differs from its row: its empty default is already stored under its own key.
    EXPECT_EQ(r.store->GetString(valueKey).value(), "");
    EXPECT_FALSE(row->HasSelectedValues());

    row->Toggle->SetIsOn(true);
    EXPECT_TRUE(row->Enabled);
    // Switching the toggle sets Enabled and stores 1 at once, with no separate save call.
    EXPECT_EQ(r.store->GetInt(row->Identifier()), 1);
    value->InputField->SetText("Ana");
    value->SaveData();
    EXPECT_EQ(row->SelectedValues(), (std::optional<std::vector<std::string>>{{"Ana"}}));
    value->InputField->SetText("");
    // An enabled row with empty text yields no value at all, not a list holding one empty string.
    EXPECT_FALSE(row->SelectedValues().has_value());
}

}  // namespace
}  // namespace scrivora
