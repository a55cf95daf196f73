// The local tab of the word-list window against a scripted hub: own, subscribed and
// built-in rows with their badges, the subscriptions brought in from the hub, one update
// check per row, a newer local record kept, the delete flows per status, and the filters
// and the sort by last edit.
#include "platform/ui/Slider.h"
#include "sketchbook/wordlists/tests/screen/WordlistRig.h"

namespace scrivora::testing {
namespace {

class LocalWordlistScreen : public WordlistRig {
protected:
    // Own lists of 85, 150 and 90 words edited three, one and two days ago; the last one
    // in French.
    void SaveThreeLists() {
        MakeList("", "Animals", "me", 85, kNow - 3 * kDay)->Save(files, false);
        MakeList("", "Big animals", "me", 150, kNow - kDay)->Save(files, false);
        auto cities = MakeList("", "Cities", "me", 90, kNow - 2 * kDay);
        cities->Lang = Language::French;
        cities->Save(files, false);
    }
};

TEST_F(LocalWordlistScreen, RowsSubscriptionsAndOneUpdateCheckEach) {
    MakeList("Pub0000001", "My animals", "me", 85, kNow - kDay)->Save(files, false);
    MakeList("Rem0000001", "Plants", "bob", 120, kNow - 2 * kDay)->Save(files, false);
    MakeList("", "Draft", "me", 12, kNow - 3 * kDay)->Save(files, false);
    // The hub holds the player's published list and a subscription not yet on the device;
    // the published one has a newer version, the other player's list on the device is gone.
    server.On("*", "/own/me",
              Proto(WordlistMetaInfoContainer{{Hit("Pub0000001", "My animals", "me"), Hit("Sub0000002", "Fish")}}));
    auto fish = MakeList("Sub0000002", "Fish", "carl", 90, kNow - 4 * kDay);
    server.On("*", "/list/Sub0000002/0", Proto(*fish));
    auto newer = MakeList("Pub0000001", "My animals v2", "me", 90, kNow);
    server.On("*", "/checkupdate/Pub0000001/*", Proto(*newer));
    server.On("*", "/checkupdate/Rem0000001/*", platform::FakeHttpReply::Status(404, "ack"));
    Open(false);

    ASSERT_TRUE(Pump([&] {
        return RowOf("Fish") && RowOf("My animals v2") && RowOf("Plants") && RowOf("Plants")->AssocWordlist->Id == "#";
    }));
    EXPECT_EQ(Local().Rows().size(), 5u);
    // The downloaded subscription is an own file with the subscribed mark.
    LocalWordlistEntry* fishRow = RowOf("Fish");
    EXPECT_TRUE(fishRow->WordlistFlag.Get()->Subbed.Get()->ActiveSelf());
    EXPECT_EQ(registry.LoadOwnFiles().size(), 4u);
    EXPECT_EQ(RowOf("Plants")->AssocWordlist->Status("me"), WordlistStatus::RemoteDeleted);
    EXPECT_TRUE(RowOf("My animals v2")->WordlistFlag.Get()->Uploaded.Get()->ActiveSelf());
    // The lists on the device are not fetched again; each row checked once, also after
    // the tab was hidden and shown again.
    Local().Object().SetActive(false);
    Local().Object().SetActive(true);
    Settle();
    EXPECT_EQ(Paths("/list/"), std::vector<std::string>{"/list/Sub0000002/0"});
    EXPECT_EQ(Paths("/checkupdate/Pub0000001/").size(), 1u);
    EXPECT_EQ(Paths("/checkupdate/Rem0000001/").size(), 1u);
    EXPECT_TRUE(Paths("/checkupdate/0/").empty());  // built-in and local-only rows never ask

    // A newer record on the device than the one offered keeps its row; an equal one
    // replaces the record; saving a shown local-only list adds no row.
    auto older = std::make_shared<ZoWordlist>(*RowOf("My animals v2")->AssocWordlist);
    older->Name = "Older";
    older->UpdatedAt -= 1;
    Local().SpawnEntry(older);
    EXPECT_EQ(RowOf("Older"), nullptr);
    auto same = std::make_shared<ZoWordlist>(*RowOf("My animals v2")->AssocWordlist);
    same->Name = "Same age";
    Local().SpawnEntry(same);
    ASSERT_NE(RowOf("Same age"), nullptr);
    EXPECT_EQ(RowOf("Same age")->AssocWordlist, same);
    Local().SpawnEntry(RowOf("Draft")->AssocWordlist);
    EXPECT_EQ(Local().Rows().size(), 5u);
}

TEST_F(LocalWordlistScreen, ReloadShowsTheVeryRecordAgain) {
    auto draft = MakeList("", "Draft", "me", 85, kNow - kDay);
    draft->Save(files, false);
    Open(true);
    LocalWordlistEntry* row = RowOf("Draft");
    ASSERT_NE(row, nullptr);
    const std::string lastEdit = row->LastEdit.Get()->Text();

    // A copy of the shown record is another record: its row stays as it was.
    auto copy = std::make_shared<ZoWordlist>(*row->AssocWordlist);
    copy->Name = "Copy";
    LocalWordlistBrowser::Reload(copy, &Local());
    EXPECT_EQ(Title(*row), "Draft");
    EXPECT_EQ(row->AssocWordlist, Local().Rows().front()->AssocWordlist);

    // The record itself, changed in place, is shown again: title, word count, last edit.
    std::shared_ptr<ZoWordlist> shown = row->AssocWordlist;
    shown->Name = "Renamed";
    shown->Words.resize(81);
    shown->UpdatedAt = kNow;
    LocalWordlistBrowser::Reload(shown, &Local());
    EXPECT_EQ(Title(*row), "Renamed");
    EXPECT_EQ(row->WordCount.Get()->Text(), "81");
    EXPECT_NE(row->LastEdit.Get()->Text(), lastEdit);
    EXPECT_EQ(Local().Rows().size(), 2u);  // no second row

    // Without a browser, without a record or without a row showing it, nothing happens.
    LocalWordlistBrowser::Reload(shown, nullptr);
    LocalWordlistBrowser::Reload(nullptr, &Local());
    LocalWordlistBrowser::Reload(MakeList("", "Elsewhere", "me", 85), &Local());
    EXPECT_EQ(Local().Rows().size(), 2u);
    // The browser that initialised last is the client's open one.
    EXPECT_EQ(registry.OpenBrowser(), &Local());
    shown->Name = "Again";
    LocalWordlistBrowser::Reload(shown, registry.OpenBrowser());
    EXPECT_EQ(Title(*row), "Again");
}

TEST_F(LocalWordlistScreen, DeletionPerStatus) {
    MakeList("Pub0000001", "Mine", "me", 85, kNow - kDay)->Save(files, false);
    MakeList("Rem0000001", "Theirs", "bob", 85, kNow - 2 * kDay)->Save(files, false);
    MakeList("", "Draft", "me", 85, kNow - 3 * kDay)->Save(files, false);
    registry.SubscribedLists().insert("Rem0000001");
    // Neither withdrawal answers: the local deletion does not wait for them.
    server.On("*", "/delete/*", platform::FakeHttpReply::NeverAnswer());
    server.On("*", "/usub/*", platform::FakeHttpReply::NeverAnswer());
    Open(true);
    ASSERT_EQ(Local().Rows().size(), 4u);

    // A built-in list: the delete button is not interactable, and deleting is refused.
    Click(RowOf("English words")->Object());
    EXPECT_FALSE(Local().DeleteButton.Get()->Interactable());
    Local().DeleteSelectedList();
    EXPECT_EQ(infos, std::vector<std::string>{"DeleteInternalWordlist"});
    EXPECT_EQ(Local().Rows().size(), 4u);

    struct Case {
        const char* title;
        const char* prompt;
        const char* request;  // the hub request sent on the way, if any
    };
    const Case cases[] = {{"Mine", "DeletePublishedOwnWordlist", "/delete/Pub0000001/me"},
                          {"Theirs", "DeleteSubscribedWordlist", "/usub/me/Rem0000001"},
                          {"Draft", "DeleteWordlist", nullptr}};
    std::size_t rows = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        LocalWordlistEntry* row = RowOf(c.title);
        ASSERT_NE(row, nullptr);
        const std::string saveId = row->AssocWordlist->SaveId;
        Click(row->Object());
        EXPECT_TRUE(Local().DeleteButton.Get()->Interactable());
        Click(Local().DeleteButton.Get()->Object());
        EXPECT_EQ(prompts.back(), c.prompt);
        rt.Frame();
        EXPECT_EQ(Local().Rows().size(), --rows);
        EXPECT_EQ(Local().Current.Get(), nullptr);
        EXPECT_FALSE(Local().ViewButton.Get()->Interactable());
        bool exists = true;
        files.WordlistPath(saveId, exists);
        EXPECT_FALSE(exists);
        if (c.request) {
            EXPECT_TRUE(Pump([&] { return !Paths(c.request).empty(); }));
        }
    }
    EXPECT_FALSE(registry.SubscribedLists().contains("Rem0000001"));
    // Filtering after the deletions works on the remaining row.
    Local().FilterManager.Get()->ApplyFilters();
    EXPECT_EQ(ShownTitles(), std::vector<std::string>{"English words"});
}

TEST_F(LocalWordlistScreen, FiltersHideTheSelectionAndKeepTheSortDirection) {
    auto a = MakeList("", "Animals", "me", 85, kNow - 3 * kDay);
    auto b = MakeList("", "Big animals", "me", 150, kNow - kDay);
    auto c = MakeList("", "Cities", "me", 90, kNow - 2 * kDay);
    for (const auto& list : {a, b, c}) list->Save(files, false);
    Open(false);
    EXPECT_EQ(ShownTitles(), (std::vector<std::string>{"Big animals", "Cities", "Animals", "English words"}));

    auto& filters = *static_cast<LocalWordlistFilterManager*>(Local().FilterManager.Get());
    Click(RowOf("Cities")->Object());
    ASSERT_EQ(Local().Current.Get(), RowOf("Cities"));
    EXPECT_TRUE(Local().SelectButton.Get()->Interactable());
    filters.NameFilter.Get()->Value = "ANIMAL";
    filters.ApplyFilters();
    EXPECT_EQ(ShownTitles(), (std::vector<std::string>{"Big animals", "Animals"}));
    // The hidden row was the selection: nothing is selected and the buttons are off.
    EXPECT_EQ(Local().Current.Get(), nullptr);
    EXPECT_FALSE(Local().SelectButton.Get()->Interactable());
    EXPECT_FALSE(Local().ViewButton.Get()->Interactable());
    // Filtering again keeps the direction; the word count filter counts above 80 only.
    filters.WordFilter.Get()->Value = 100;
    filters.ApplyFilters();
    EXPECT_EQ(ShownTitles(), std::vector<std::string>{"Big animals"});
    filters.NameFilter.Get()->Value = "";
    filters.WordFilter.Get()->Value = 80;
    filters.ApplyFilters();
    filters.ApplyFilters();
    EXPECT_EQ(ShownTitles(), (std::vector<std::string>{"Big animals", "Cities", "Animals", "English words"}));
    // After filtering, the sort header sorts in the kept direction and flips it for the
    // next click.
    const std::vector<std::string> newestFirst{"Big animals", "Cities", "Animals", "English words"};
    const std::vector<std::string> oldestFirst{"English words", "Animals", "Cities", "Big animals"};
    Click(*Local().Object().FindChild("SortLastEdited"));
    EXPECT_EQ(ShownTitles(), newestFirst);
    Click(*Local().Object().FindChild("SortLastEdited"));
    EXPECT_EQ(ShownTitles(), oldestFirst);
    EXPECT_EQ(filters.ArrowLastEdited.Get()->LocalScale().x, -1);
    filters.ApplyFilters();
    EXPECT_EQ(ShownTitles(), newestFirst);
    Click(*Local().Object().FindChild("SortLastEdited"));
    EXPECT_EQ(ShownTitles(), newestFirst);
    EXPECT_EQ(filters.ArrowLastEdited.Get()->LocalScale().x, 1);
    testsupport::ExpectScreenIn("sketchbook/wordlists/tests/data", testsupport::RenderScreen(kWidth, kHeight),
                                "wordlist-local-sorted.png");
}

TEST_F(LocalWordlistScreen, DropDownsApplyTheirValueWhenTheyClose) {
    SaveThreeLists();
    Open(false);
    platform::SceneObject& bar = *Local().Object().FindChild("Filters");
    const auto panel = [&bar](const char* header) { return bar.FindChild(header)->FindChild("Extension"); };
    auto& filters = *static_cast<LocalWordlistFilterManager*>(Local().FilterManager.Get());

    // The title: typed into its panel, applied when the header is clicked again.
    Click(*bar.FindChild("Title"));
    ASSERT_TRUE(panel("Title")->ActiveSelf());
    Type("animal");
    EXPECT_EQ(filters.NameFilter.Get()->HeaderText.Get()->Text(), "Title: animal");
    EXPECT_EQ(ShownTitles().size(), 4u);  // nothing applied while the panel is open
    Click(*bar.FindChild("Title"));
    EXPECT_FALSE(panel("Title")->ActiveSelf());
    EXPECT_EQ(ShownTitles(), (std::vector<std::string>{"Big animals", "Animals"}));
    const std::string titleKey = filters.NameFilter.Get()->Identifier();
    EXPECT_EQ(store->GetString(titleKey), std::optional<std::string>("animal"));

    // A click beside an open panel only closes it; the next click opens another.
    Click(*bar.FindChild("Author"));
    ASSERT_TRUE(panel("Author")->ActiveSelf());
    Click(*bar.FindChild("Language"));
    EXPECT_FALSE(panel("Author")->ActiveSelf());
    EXPECT_FALSE(panel("Language")->ActiveSelf());
    Click(*bar.FindChild("Language"));
    ASSERT_TRUE(panel("Language")->ActiveSelf());
    Click(*panel("Language")->FindChild("French"));
    testsupport::ExpectScreenIn("sketchbook/wordlists/tests/data", testsupport::RenderScreen(kWidth, kHeight),
                                "wordlist-local-language-panel.png");
    script.Click({20, 20});
    while (script.FramesLeft() > 0) rt.Frame(0.02);
    rt.Frame(0.02);
    EXPECT_FALSE(panel("Language")->ActiveSelf());
    EXPECT_TRUE(filters.LanguageFilter.Get()->FiltersSet);
    EXPECT_TRUE(ShownTitles().empty());  // French and "animal": none

    // The word count comes from the slider; the title cleared again.
    Click(*bar.FindChild("Title"));
    auto& field = *panel("Title")->FindChild("Field")->GetComponent<platform::InputField>();
    field.SetText("");
    Click(*bar.FindChild("Title"));
    Click(*bar.FindChild("Language"));
    Click(*panel("Language")->FindChild("French"));
    Click(*bar.FindChild("Language"));
    EXPECT_EQ(ShownTitles(), (std::vector<std::string>{"Big animals", "Cities", "Animals", "English words"}));
    Click(*bar.FindChild("Words"));
    auto& slider = *panel("Words")->FindChild("Slider")->GetComponent<platform::Slider>();
    EXPECT_EQ(slider.Value(), 80);
    slider.SetValue(100);
    EXPECT_EQ(panel("Words")->FindChild("Number")->GetComponent<platform::Label>()->Text(), "100");
    Click(*bar.FindChild("Words"));
    EXPECT_EQ(ShownTitles(), (std::vector<std::string>{"Big animals", "English words"}));

    // The next window reads the stored values back and applies them.
    Reopen(false);
    rt.Frames(2, 0.02);
    EXPECT_EQ(ShownTitles(), (std::vector<std::string>{"Big animals", "English words"}));
    auto& again = *static_cast<LocalWordlistFilterManager*>(Local().FilterManager.Get());
    EXPECT_EQ(again.WordFilter.Get()->Value, 100);
    EXPECT_TRUE(again.LanguageFilter.Get()->GetSelectedValues().empty());
}

TEST_F(LocalWordlistScreen, PhoneFiltersCountTheActiveOnesAndSortByTheToggle) {
    phone = true;
    SaveThreeLists();
    Open(false);
    auto* filters = dynamic_cast<LocalWordlistFilterManager_M*>(Local().FilterManager.Get());
    ASSERT_NE(filters, nullptr);
    platform::SceneObject& tab = Local().Object();
    EXPECT_EQ(filters->FilterText.Get()->Text(), "");
    OpenFilters(tab);
    SwitchFilter(tab, "Title");
    TypeFilter(tab, "Title", "animal");
    SwitchFilter(tab, "Author");      // enabled without a value: no filter
    TypeFilter(tab, "Words", "100");  // a value but switched off: no filter
    CloseFilters(tab);
    EXPECT_FALSE(tab.FindChild("FilterPanel")->ActiveSelf());
    EXPECT_EQ(ShownTitles(), (std::vector<std::string>{"Big animals", "Animals"}));
    EXPECT_EQ(filters->FilterText.Get()->Text(), "(1)");
    EXPECT_EQ(filters->Glyph.Get()->GetSprite(), filters->HasFiltersGlyph);
    // The sort toggle sorts again at once: its second option puts the oldest first.
    EXPECT_EQ(filters->SortToggleControl.Get()->State, TwoOptionToggleState::Opt1);
    Click(*tab.FindChild("SortToggle")->FindChild("Oldest"));
    EXPECT_EQ(filters->SortToggleControl.Get()->State, TwoOptionToggleState::Opt2);
    EXPECT_EQ(ShownTitles(), (std::vector<std::string>{"Animals", "Big animals"}));
    OpenFilters(tab);
    SwitchFilter(tab, "Words");
    CloseFilters(tab);
    EXPECT_EQ(ShownTitles(), std::vector<std::string>{"Big animals"});
    EXPECT_EQ(filters->FilterText.Get()->Text(), "(2)");

    // Languages come from the pop-up; the others switched off, only French stays.
    OpenFilters(tab);
    for (const char* row : {"Title", "Author", "Words"}) SwitchFilter(tab, row);
    SwitchFilter(tab, "Language");
    PickLanguages(tab, {"French"});
    EXPECT_EQ(FilterRow(tab, "Language").FindChild("Field")->GetComponentInChildren<platform::Label>()->Text(),
              "French");
    testsupport::ExpectScreenIn("sketchbook/wordlists/tests/data", testsupport::RenderScreen(kWidth, kHeight),
                                "wordlist-local-phone-filters.png");
    CloseFilters(tab);
    EXPECT_EQ(ShownTitles(), std::vector<std::string>{"Cities"});
    EXPECT_EQ(filters->FilterText.Get()->Text(), "(1)");
}

TEST_F(LocalWordlistScreen, PhoneFiltersComeBackWithTheNextWindow) {
    phone = true;
    MakeList("", "Animals", "me", 85, kNow - 3 * kDay)->Save(files, false);
    MakeList("", "Cities", "me", 90, kNow - 2 * kDay)->Save(files, false);
    Open(false);
    OpenFilters(Local().Object());
    SwitchFilter(Local().Object(), "Title");
    TypeFilter(Local().Object(), "Title", "cit");
    CloseFilters(Local().Object());
    ASSERT_EQ(ShownTitles(), std::vector<std::string>{"Cities"});

    Reopen(false);
    auto* filters = dynamic_cast<LocalWordlistFilterManager_M*>(Local().FilterManager.Get());
    EXPECT_TRUE(filters->TitleFilter.Get()->Enabled);
    EXPECT_EQ(ShownTitles(), std::vector<std::string>{"Cities"});
    EXPECT_EQ(filters->FilterText.Get()->Text(), "(1)");
}

}  // namespace
}  // namespace scrivora::testing
