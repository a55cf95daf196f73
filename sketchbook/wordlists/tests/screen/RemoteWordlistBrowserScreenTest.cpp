// The hub tabs of the word-list window against a scripted hub: paging only after a full
// page of 50 hits from the number of rows shown, an answer that replaces rows still
// appearing, downloads counted towards popularity when choosing but not when viewing, a
// hit on the device not requested, a failed download that ends its wait, the code
// dialog, and a report without an issue tracker.
#include "platform/ui/Clipboard.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "sketchbook/wordlists/tests/screen/WordlistRig.h"

namespace scrivora::testing {
namespace {

class RemoteWordlistScreen : public WordlistRig {
protected:
    static WordlistMetaInfoContainer Page(int from, int count) {
        WordlistMetaInfoContainer page;
        for (int i = from; i < from + count; ++i) {
            char id[16];
            std::snprintf(id, sizeof id, "Hit%07d", i);
            page.Lists.push_back(Hit(id, "List " + std::to_string(i)));
        }
        return page;
    }
    static WordlistRequest Decoded(const platform::RecordedHttpRequest& request) {
        WordlistRequest decoded;
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(request.body.data());
        EXPECT_TRUE(platform::proto::DecodeInto(std::span(bytes, request.body.size()), decoded));
        return decoded;
    }
    void ShowSearch() {
        Click(*Panel().FindChild("TabSearch"));
        rt.Frame();
    }
};

TEST_F(RemoteWordlistScreen, PagingFollowsFullPagesAndTheRowsShown) {
    server.OnSequence("*", "/filtered", {Proto(Page(0, 50)), Proto(Page(50, 49))});
    Open(false);
    ShowSearch();
    ASSERT_TRUE(Pump([&] { return Search().Rows().size() == 50; }));
    EXPECT_FALSE(Search().isFetching);
    EXPECT_FALSE(Search().Loader.Get()->ActiveSelf());
    // The first search asks for playable lists of any language from the start.
    const auto first = Decoded(server.RequestsTo("/filtered").at(0));
    EXPECT_EQ(first.MinWords, 80);
    EXPECT_EQ(first.FromIdx, 0);

    auto& more = *Search().ScrollToFetchMore.Get();
    ASSERT_TRUE(more.Armed());
    more.OnScrolled(0.5f);
    EXPECT_EQ(server.RequestCount("/filtered"), 1u);
    // Scrolling the rows to their end bumps once per full page.
    auto* scroll = Search().Object().FindChild("RowsView")->GetComponent<platform::ScrollRect>();
    scroll->SetVerticalNormalizedPosition(0);
    rt.Frames(2, 0.02);
    EXPECT_FALSE(more.Armed());
    more.OnScrolled(1.0f);
    ASSERT_TRUE(Pump([&] { return Search().Rows().size() == 99; }));
    ASSERT_EQ(server.RequestCount("/filtered"), 2u);
    EXPECT_EQ(Decoded(server.RequestsTo("/filtered").at(1)).FromIdx, 50);
    EXPECT_EQ(Search().Rows()[50]->AssocInfo.Id, "Hit0000050");
    // 49 hits: the end of the list asks for nothing more.
    EXPECT_FALSE(more.Armed());
    more.OnScrolled(1.0f);
    Settle(100);
    EXPECT_EQ(server.RequestCount("/filtered"), 2u);
}

TEST_F(RemoteWordlistScreen, TheRowsSliderShowsForAFullPageFollowsTheViewAndTakesTheWheel) {
    server.OnSequence("*", "/filtered", {Proto(Page(0, 3)), Proto(Page(0, 50))});
    Open(false);
    ShowSearch();
    ASSERT_TRUE(Pump([&] { return Search().Rows().size() == 3 && !Search().SpawningRows(); }));
    rt.Frames(2, 0.02);
    platform::SceneObject* track = Search().Object().FindChild("RowsSlider");
    ASSERT_NE(track, nullptr);
    EXPECT_FALSE(track->ActiveSelf()) << "three rows fit the view";

    Search().FetchNewList(WordlistRequest{});
    ASSERT_TRUE(Pump([&] { return Search().Rows().size() == 50 && !Search().SpawningRows(); }));
    rt.Frames(2, 0.02);
    ASSERT_TRUE(track->ActiveSelf());
    auto* slider = track->GetComponent<platform::Slider>();
    auto* scroll = Search().Object().FindChild("RowsView")->GetComponent<platform::ScrollRect>();
    // One way and the other.
    slider->SetValue(0.25f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.25f, 1e-4);
    scroll->SetVerticalNormalizedPosition(0.75f);
    rt.Frame(0.02);  // the view reports its moves once a frame
    EXPECT_NEAR(slider->Value(), 0.75f, 1e-4);
    // Two wheel notches down over the rows: the slider goes 2 x 0.05 towards the end, the
    // view with it (the view no longer scrolls by itself as well).
    const auto corners = platform::RectTransform::Of(*Search().Object().FindChild("RowsView")).WorldCorners();
    const platform::Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    script.MoveMouse(centre).Scroll({0, -2}).NextFrame();
    rt.Frame(0.02);
    EXPECT_NEAR(slider->Value(), 0.65f, 1e-3);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.65f, 1e-3);
}

TEST_F(RemoteWordlistScreen, AFailedPageLetsTheNextBumpAskAgain) {
    server.OnSequence("*", "/filtered", {Proto(Page(0, 50)), platform::FakeHttpReply::Status(500), Proto(Page(50, 3))});
    Open(false);
    ShowSearch();
    ASSERT_TRUE(Pump([&] { return Search().Rows().size() == 50; }));
    Search().ScrollToFetchMore.Get()->OnScrolled(1.0f);
    ASSERT_TRUE(Pump([&] { return server.RequestCount("/filtered") == 2 && !Search().isFetching; }));
    Search().ScrollToFetchMore.Get()->OnScrolled(1.0f);
    ASSERT_TRUE(Pump([&] { return Search().Rows().size() == 53; }));
}

TEST_F(RemoteWordlistScreen, AnAnswerWhileRowsStillAppearReplacesThem) {
    server.OnSequence("*", "/filtered", {Proto(Page(0, 50)), Proto(Page(100, 3))});
    Open(false);
    ShowSearch();
    // Rows appear one per frame.
    ASSERT_TRUE(Pump([&] { return Search().Rows().size() >= 2; }));
    EXPECT_LT(Search().Rows().size(), 50u);
    EXPECT_TRUE(Search().SpawningRows());
    WordlistRequest request;
    request.TitlePart = "fish";
    Search().FetchNewList(request);
    // The old rows stop appearing at once (they went on into the emptied list, and stayed
    // beside the new ones when they were all in before the answer).
    EXPECT_FALSE(Search().SpawningRows());
    EXPECT_TRUE(Search().Rows().empty());
    ASSERT_TRUE(Pump(
        [&] { return server.RequestCount("/filtered") == 2 && !Search().isFetching && !Search().SpawningRows(); }));
    Settle(100);
    ASSERT_EQ(Search().Rows().size(), 3u);
    EXPECT_EQ(Search().Rows()[0]->AssocInfo.Id, "Hit0000100");
    EXPECT_EQ(Decoded(server.RequestsTo("/filtered").at(1)).TitlePart, "fish");
}

TEST_F(RemoteWordlistScreen, DownloadsCountPopularityOnlyWhenChoosing) {
    WordlistMetaInfoContainer hits{{Hit("Aaa0000001", "Ants"), Hit("Bbb0000002", "Bees"),
                                    Hit("Ccc0000003", "<b>Crabs</b>"), Hit("Ddd0000004", "Gone")}};
    hits.Lists[2].CreatedByNick = "<color=red>Carl</color>";
    server.On("*", "/filtered", Proto(hits));
    server.On("*", "/list/Aaa0000001/*", Proto(*MakeList("Aaa0000001", "Ants", "bob", 90)));
    server.On("*", "/list/Bbb0000002/*", Proto(*MakeList("Bbb0000002", "Bees", "bob", 90)));
    server.On("*", "/list/Ddd0000004/*", platform::FakeHttpReply::Status(404, "ack"));
    // The third hit is already on the device.
    MakeList("Ccc0000003", "Crabs", "carl", 90)->Save(files, false);
    Open(true);  // the editor scene: choosing opens the list
    ShowSearch();
    ASSERT_TRUE(Pump([&] { return Search().Rows().size() == 4; }));
    EXPECT_EQ(Search().Rows()[2]->Author.Get()->Text(), "Carl");
    EXPECT_EQ(Search().Rows()[2]->Title.Get()->Text(), "Crabs");

    // Choosing (a second click on the row) downloads with the count; viewing without.
    Click(Search().Rows()[0]->Object());
    Click(Search().Rows()[0]->Object());
    ASSERT_TRUE(Pump([&] { return Editor().Object().ActiveSelf() && Editor().Assoc; }));
    EXPECT_EQ(Editor().Assoc->Id, "Aaa0000001");
    EXPECT_EQ(waitBoxesOpen, 0);
    Editor().Object().SetActive(false);
    Click(Search().Rows()[1]->Object());
    Click(Search().ViewButton.Get()->Object());
    ASSERT_TRUE(Pump([&] { return Editor().Object().ActiveSelf() && Editor().Assoc->Id == "Bbb0000002"; }));
    // Viewing it again finds it in the cache; the hit on the device is never asked for.
    Search().ViewList("Bbb0000002");
    Editor().Object().SetActive(false);
    Click(Search().Rows()[2]->Object());
    Search().ViewSelectedList();
    EXPECT_EQ(Editor().Assoc->Id, "Ccc0000003");
    Settle(100);
    EXPECT_EQ(Paths("/list/"), (std::vector<std::string>{"/list/Aaa0000001/1", "/list/Bbb0000002/0"}));

    // A list the hub deleted: the wait ends with the message, nothing opens.
    Editor().Object().SetActive(false);
    Click(Search().Rows()[3]->Object());
    Search().ViewSelectedList();
    EXPECT_EQ(waitBoxesOpen, 1);
    ASSERT_TRUE(Pump([&] { return waitBoxesOpen == 0; }));
    EXPECT_EQ(infos, std::vector<std::string>{"FailedFetchWordlist"});
    EXPECT_FALSE(Editor().Object().ActiveSelf());
}

TEST_F(RemoteWordlistScreen, CodeDialogTakesExactlyTenCharactersTrimmed) {
    server.On("*", "/filtered", Proto(WordlistMetaInfoContainer{}));
    server.On("*", "/list/Code000042/*", Proto(*MakeList("Code000042", "Shared", "bob", 90)));
    Open(true);
    ShowSearch();
    platform::SceneObject& row = *Search().Object().FindChild("UseCode");
    auto* field = row.FindChild("CodeField")->GetComponent<platform::InputField>();
    auto* ok = row.FindChild("Ok")->GetComponent<platform::Button>();
    EXPECT_FALSE(ok->Interactable());
    const std::pair<const char*, bool> cases[] = {
        {"Code00004", false}, {"Code0000421", false}, {"Code000042", true}, {" Code000042", true}};
    for (const auto& [code, valid] : cases) {
        SCOPED_TRACE(code);
        field->SetText("");
        Click(field->Object());
        Type(code);
        EXPECT_EQ(ok->Interactable(), valid);
    }
    Click(ok->Object());
    ASSERT_TRUE(Pump([&] { return Editor().Object().ActiveSelf(); }));
    EXPECT_EQ(Editor().Assoc->Name, "Shared");
    EXPECT_EQ(Paths("/list/"), std::vector<std::string>{"/list/Code000042/0"});
    // Pasting trims too.
    platform::Clipboard::Current().SetText("  Code000042\n");
    field->SetText("");
    Search().Object().FindChild("UseCode")->FindChild("Paste")->GetComponent<platform::Button>()->onClick.Invoke();
    EXPECT_EQ(field->Text(), "Code000042");
    EXPECT_TRUE(ok->Interactable());
}

TEST_F(RemoteWordlistScreen, AReportShowsSuccessWithoutATracker) {
    server.On("*", "/filtered", Proto(WordlistMetaInfoContainer{{Hit("Aaa0000001", "Ants")}}));
    Open(false);
    ShowSearch();
    ASSERT_TRUE(Pump([&] { return Search().Rows().size() == 1; }));
    EXPECT_FALSE(Search().ReportButton.Get()->Interactable());
    Click(Search().Rows()[0]->Object());
    EXPECT_TRUE(Search().ReportButton.Get()->Interactable());
    Click(Search().ReportButton.Get()->Object());
    EXPECT_EQ(prompts, std::vector<std::string>{"AreYouSureReport"});
    EXPECT_EQ(infos, std::vector<std::string>{"ReportSuccessful"});
    EXPECT_EQ(RemoteWordlistBrowser::ReportDescription(Hit("Aaa0000001", "Ants")),
              "{\n  \"Id\": \"Aaa0000001\",\n  \"Name\": \"Ants\",\n  \"CreatedById\": \"bob\",\n"
              "  \"CreatedByNick\": \"bob\",\n  \"Lang\": 0,\n  \"DateOrPopularity\": 7,\n  \"WordCount\": 90,\n"
              "  \"Status\": 3\n}");
}

TEST_F(RemoteWordlistScreen, TheRecentTabShowsDatesAndNeverPages) {
    WordlistMetaInfoContainer page = Page(0, 50);
    for (auto& hit : page.Lists) hit.DateOrPopularity = kNow - 3 * kDay;
    server.On("*", "/recent", Proto(page));
    Open(false);
    Click(*Panel().FindChild("TabRecent"));
    auto& recent = *static_cast<RemoteWordlistBrowser*>(window->RemoteRecentWordlist.Get());
    ASSERT_TRUE(Pump([&] { return recent.Rows().size() == 50; }));
    const std::string shown = recent.Rows()[0]->Popularity.Get()->Text();
    EXPECT_FALSE(shown.empty());
    EXPECT_NE(shown, std::to_string(kNow - 3 * kDay));
    recent.FetchMore();
    Settle(100);
    EXPECT_EQ(server.RequestCount("/recent"), 1u);
    EXPECT_EQ(server.RequestCount("/filtered"), 0u);
}

TEST_F(RemoteWordlistScreen, DesktopDropDownsSendTheirValuesWhenTheyClose) {
    server.On("*", "/filtered", Proto(WordlistMetaInfoContainer{}));
    server.On("*", "/recent", Proto(WordlistMetaInfoContainer{}));
    Open(false);
    ShowSearch();
    ASSERT_TRUE(Pump([&] { return server.RequestCount("/filtered") == 1; }));
    platform::SceneObject& bar = *Search().Object().FindChild("Filters");
    Click(*bar.FindChild("Language"));
    platform::SceneObject& languages = *bar.FindChild("Language")->FindChild("Extension");
    Click(*languages.FindChild("German"));
    Click(*languages.FindChild("Spanish"));
    // Each close is answered before the next panel opens: requests in flight together may
    // reach the server in any order, and the last one sent must be the last one read.
    Click(*bar.FindChild("Language"));
    ASSERT_TRUE(Pump([&] { return server.RequestCount("/filtered") == 2; }));
    Click(*bar.FindChild("Title"));
    Type("sea");
    Click(*bar.FindChild("Title"));
    ASSERT_TRUE(Pump([&] { return server.RequestCount("/filtered") == 3; }));
    Click(*bar.FindChild("Words"));
    bar.FindChild("Words")
        ->FindChild("Extension")
        ->FindChild("Slider")
        ->GetComponent<platform::Slider>()
        ->SetValue(120);
    Click(*bar.FindChild("Words"));
    // Opening and closing a panel without a change asks for nothing.
    Click(*bar.FindChild("Author"));
    Click(*bar.FindChild("Author"));
    ASSERT_TRUE(Pump([&] { return server.RequestCount("/filtered") == 4; }));
    Settle(100);
    EXPECT_EQ(server.RequestCount("/filtered"), 4u);
    const auto last = Decoded(server.RequestsTo("/filtered").back());
    EXPECT_EQ(last.Langs, (std::vector<Language>{Language::German, Language::Spanish}));
    EXPECT_EQ(last.TitlePart, "sea");
    EXPECT_EQ(last.AuthorPart, "");
    EXPECT_EQ(last.MinWords, 120);
    EXPECT_EQ(last.FromIdx, 0);

    // The recent tab has the language drop-down only.
    Click(*Panel().FindChild("TabRecent"));
    ASSERT_TRUE(Pump([&] { return server.RequestCount("/recent") == 1; }));
    platform::SceneObject& recentBar = *window->RemoteRecentWordlist.Get()->Object().FindChild("Filters");
    EXPECT_EQ(recentBar.Children().size(), 1u);
    Click(*recentBar.FindChild("Language"));
    Click(*recentBar.FindChild("Language")->FindChild("Extension")->FindChild("Polish"));
    Click(*recentBar.FindChild("Language"));
    ASSERT_TRUE(Pump([&] { return server.RequestCount("/recent") == 2; }));
    const auto recent = Decoded(server.RequestsTo("/recent").back());
    EXPECT_EQ(recent.Langs, std::vector<Language>{Language::Polish});
    EXPECT_EQ(recent.MinWords, 80);
}

TEST_F(RemoteWordlistScreen, PhoneSearchFiltersSendOnlyActiveOnes) {
    phone = true;
    server.On("*", "/filtered", Proto(WordlistMetaInfoContainer{}));
    Open(false);
    ShowSearch();
    ASSERT_TRUE(Pump([&] { return server.RequestCount("/filtered") == 1; }));
    auto* filters = Search().Object().GetComponent<RemoteWordlistFilterManager_M>();
    ASSERT_NE(filters, nullptr);
    platform::SceneObject& tab = Search().Object();
    OpenFilters(tab);
    SwitchFilter(tab, "Language");
    PickLanguages(tab, {"SChinese", "Spanish"});
    SwitchFilter(tab, "Title");
    TypeFilter(tab, "Title", "sea");
    TypeFilter(tab, "Author", "bob");  // switched off
    SwitchFilter(tab, "Words");
    TypeFilter(tab, "Words", "120");
    CloseFilters(tab);
    EXPECT_EQ(filters->FilterText.Get()->Text(), "(3)");
    // Answered before the next close: requests in flight together may arrive in any order.
    ASSERT_TRUE(Pump([&] { return server.RequestCount("/filtered") == 2; }));
    OpenFilters(tab);
    SwitchFilter(tab, "Words");
    CloseFilters(tab);
    ASSERT_TRUE(Pump([&] { return server.RequestCount("/filtered") == 3; }));
    const auto withWords = Decoded(server.RequestsTo("/filtered").at(1));
    EXPECT_EQ(withWords.Langs, (std::vector<Language>{static_cast<Language>(2), static_cast<Language>(5)}));
    EXPECT_EQ(withWords.TitlePart, "sea");
    EXPECT_EQ(withWords.AuthorPart, "");
    EXPECT_EQ(withWords.MinWords, 120);
    // Without an active word filter the phone asks for any word count.
    EXPECT_EQ(Decoded(server.RequestsTo("/filtered").at(2)).MinWords, 0);
    EXPECT_EQ(filters->FilterText.Get()->Text(), "(2)");

    // The recent tab's panel has the language row only; a language picked but switched
    // off sends none.
    server.On("*", "/recent", Proto(WordlistMetaInfoContainer{}));
    Click(*Panel().FindChild("TabRecent"));
    ASSERT_TRUE(Pump([&] { return server.RequestCount("/recent") == 1; }));
    platform::SceneObject& recentTab = window->RemoteRecentWordlist.Get()->Object();
    auto* recentFilters = recentTab.GetComponent<RecentWordlistFilterManager_M>();
    ASSERT_NE(recentFilters, nullptr);
    EXPECT_EQ(recentTab.FindChild("FilterPanel")->FindChild("Title"), nullptr);
    OpenFilters(recentTab);
    PickLanguages(recentTab, {"Korean"});
    CloseFilters(recentTab);
    EXPECT_EQ(recentFilters->FilterText.Get()->Text(), "");
    OpenFilters(recentTab);
    SwitchFilter(recentTab, "Language");
    CloseFilters(recentTab);
    EXPECT_EQ(recentFilters->FilterText.Get()->Text(), "(1)");
    ASSERT_TRUE(Pump([&] { return server.RequestCount("/recent") == 3; }));
    EXPECT_TRUE(Decoded(server.RequestsTo("/recent").at(1)).Langs.empty());
    const auto korean = Decoded(server.RequestsTo("/recent").at(2));
    EXPECT_EQ(korean.Langs, std::vector<Language>{Language::Korean});
    EXPECT_EQ(korean.MinWords, 80);
}

}  // namespace
}  // namespace scrivora::testing
