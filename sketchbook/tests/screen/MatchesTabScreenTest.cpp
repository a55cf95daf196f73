// The sketchbook's matches tab over a real archive: rows from the meta table, the date
// and bookmark sorts, a filter hiding the selected row, bookmarking and deleting through
// the store, the three viewers, the copy of a pixel-art drawing into the sketches, and
// the phone's two clicks, page slide and enlarged Sync drawings.
#include "sketchbook/tests/screen/MatchesTabRig.h"

#include "platform/render/Texture.h"
#include "platform/ui/Sprite.h"

namespace scrivora::testing {
namespace {

platform::SceneObject* FindPrefixed(platform::SceneObject& root, const std::string& prefix) {
    if (root.Name().rfind(prefix, 0) == 0) return &root;
    for (platform::SceneObject* child : root.Children())
        if (platform::SceneObject* found = FindPrefixed(*child, prefix)) return found;
    return nullptr;
}

class MatchesTabScreen : public MatchesTabRig {
protected:
    // The player's choice through the widgets: a drop-down's list item, a step notch, a
    // pop-up's dialogue entry and its OK.
    void Pick(ZoDropdown& dropdown, int index) {
        Click(dropdown.Object());
        ASSERT_TRUE(dropdown.IsExpanded());
        platform::SceneObject* item = FindPrefixed(*dropdown.ListObject(), "Item " + std::to_string(index) + ":");
        ASSERT_NE(item, nullptr);
        Click(*item);
        EXPECT_FALSE(dropdown.IsExpanded());
    }
    void Pick(SlottedSlider& steps, int index) { Click(*steps.Notches().at(static_cast<std::size_t>(index)).Get()); }
    void Pick(PopupSelector& popup, int index) {
        Click(popup.Object());
        auto* dialogue = static_cast<PU_ChooseItemDialogue*>(popup.ChooseDialogue.Get());
        ASSERT_TRUE(dialogue->Object().ActiveSelf());
        Click(dialogue->FindChild(index)->Object());
        Click(*dialogue->Object().FindChild("Ok"));
        EXPECT_FALSE(dialogue->Object().ActiveSelf());
    }
    static std::vector<std::string> Texts(const ZoDropdown& dropdown) {
        std::vector<std::string> texts;
        for (const auto& option : dropdown.Options()) texts.push_back(option.text);
        return texts;
    }
    // The phone filter panel: switch the named rows (the panel open), then close it.
    void SetFilters(const std::vector<std::string>& rows) {
        ClickNamed("FilterButton");
        platform::SceneObject& panel = *parts.tab->Object().FindChild("FilterPanel");
        for (const std::string& row : rows) Click(*panel.FindChild(row)->FindChild("Switch"));
        Click(*panel.FindChild("Close"));
    }
    // Toggles the named modes in the mode row's pop-up and confirms.
    void PickModes(const std::vector<std::string>& names) {
        platform::SceneObject& panel = *parts.tab->Object().FindChild("FilterPanel");
        Click(*panel.FindChild("Mode")->FindChild("Field"));
        platform::SceneObject& popup = *panel.FindChild("ModePopup");
        ASSERT_TRUE(popup.ActiveSelf());
        for (const std::string& name : names) Click(*popup.FindChild("Tiles")->FindChild(name));
        Click(*popup.FindChild("Ok"));
        EXPECT_FALSE(popup.ActiveSelf());
    }
    static std::string Shown(PopupSelector& popup) {
        return static_cast<PopupSelectorText&>(popup).TextField.Get()->Text();
    }
};

TEST_F(MatchesTabScreen, RowsSortsFiltersBookmarksAndDeletion) {
    Open();
    auto& tab = *parts.tab;
    auto& filters = *static_cast<SBMatchesFilterManager*>(parts.filters);
    ASSERT_EQ(tab.Rows().size(), 3u);
    // Newest first when the tab opens, then alternating.
    EXPECT_EQ(ShownIds(), (std::vector<std::string>{kMLId, kSyncId, kChainId}));
    EXPECT_EQ(RowOf(kChainId)->Wordlist.Get()->Text(), "Animals");
    EXPECT_EQ(RowOf(kSyncId)->Wordlist.Get()->Text(), "Default");
    EXPECT_TRUE(RowOf(kMLId)->Object().FindChild("Tag") != nullptr);
    ClickNamed("SortDate");
    EXPECT_EQ(ShownIds(), (std::vector<std::string>{kChainId, kSyncId, kMLId}));
    ClickNamed("SortDate");
    EXPECT_EQ(ShownIds(), (std::vector<std::string>{kMLId, kSyncId, kChainId}));
    EXPECT_FALSE(tab.DeleteButton.Get()->Interactable());

    // Bookmarking the selected row rewrites the table; the bookmark sort puts it first,
    // then last.
    Click(RowOf(kSyncId)->Object());
    EXPECT_EQ(tab.Current.Get(), RowOf(kSyncId));
    EXPECT_TRUE(parts.viewer->Object().ActiveSelf());
    ClickNamed("Bookmark");
    EXPECT_TRUE(RowOf(kSyncId)->Filling.Get()->ActiveSelf());
    EXPECT_TRUE(tab.UnbookmarkButton.Get()->Object().ActiveSelf());
    EXPECT_FALSE(tab.BookmarkButton.Get()->Object().ActiveSelf());
    EXPECT_TRUE(FavoritedOnDisk(kSyncId));
    ClickNamed("SortBookmarked");
    EXPECT_EQ(ShownIds().front(), kSyncId);
    ClickNamed("SortBookmarked");
    EXPECT_EQ(ShownIds().back(), kSyncId);
    testsupport::ExpectScreenIn("sketchbook/tests/data", testsupport::RenderScreen(kWidth, kHeight),
                                "sketchbook-matches.png");

    // A filter that hides the selected row clears the selection and hides the viewer.
    filters.WordlistFilter.Get()->Value = "ANIMAL";
    filters.ApplyFilters();
    EXPECT_EQ(ShownIds().size(), 2u);
    EXPECT_EQ(tab.Current.Get(), nullptr);
    EXPECT_FALSE(parts.viewer->Object().ActiveSelf());
    filters.WordlistFilter.Get()->Value = "";
    filters.ApplyFilters();
    EXPECT_EQ(ShownIds().size(), 3u);

    // Deleting asks, removes the file and the table entry, and the row.
    Click(RowOf(kChainId)->Object());
    EXPECT_EQ(tab.Current.Get(), RowOf(kChainId));
    ClickNamed("Delete");
    EXPECT_EQ(prompts, std::vector<std::string>{"ReallyDeleteMatch"});
    EXPECT_EQ(tab.Rows().size(), 2u);
    EXPECT_EQ(tab.Current.Get(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "Scrivora" / (std::string(kChainId) + ".zom")));
    MatchDAO fresh(files);
    fresh.Initialise();
    EXPECT_EQ(fresh.LoadedMatchMetaInfo().Entries.size(), 2u);
    filters.SortDate();
    EXPECT_EQ(ShownIds().size(), 2u);
}

TEST_F(MatchesTabScreen, DesktopFilterBarFiltersTheListAndComesBack) {
    Open();
    auto& tab = *parts.tab;
    auto& filters = *static_cast<SBMatchesFilterManager*>(parts.filters);
    platform::SceneObject* bar = tab.Object().FindChild("Filters");
    ASSERT_NE(bar, nullptr);
    const auto panel = [&bar](const char* header) { return bar->FindChild(header)->FindChild("Extension"); };
    EXPECT_FALSE(panel("Mode")->ActiveSelf());
    EXPECT_EQ(filters.WordlistFilter.Get()->HeaderText.Get()->Text(), "Word list: ");

    // The mode panel picks Sync and ML; the list changes only when the panel closes, and
    // the selected Sync match stays.
    Click(RowOf(kSyncId)->Object());
    Click(*bar->FindChild("Mode"));
    ASSERT_TRUE(panel("Mode")->ActiveSelf());
    Click(*panel("Mode")->FindChild("Sync"));
    Click(*panel("Mode")->FindChild("ML"));
    EXPECT_EQ(ShownIds().size(), 3u);
    testsupport::ExpectScreenIn("sketchbook/tests/data", testsupport::RenderScreen(kWidth, kHeight),
                                "sketchbook-matches-filters.png");
    Click(*bar->FindChild("Mode"));
    EXPECT_FALSE(panel("Mode")->ActiveSelf());
    EXPECT_EQ(ShownIds(), (std::vector<std::string>{kMLId, kSyncId}));
    EXPECT_TRUE(filters.ModeFilter.Get()->FiltersSet);
    EXPECT_EQ(tab.Current.Get(), RowOf(kSyncId));

    // Each step: the mode tiles clicked and the text typed into the word-list panel (each
    // applied when its header is clicked again), then the rows shown, newest first.
    struct Step {
        std::vector<std::string> modes;
        std::string wordlist;
        std::vector<std::string> shown;
    };
    const std::vector<Step> steps{
        // The word list of the selected Sync match is blank: the selection and the viewer go.
        {{}, "animal", {kMLId}},
        {{"Sync", "ML", "Chain"}, "", {kChainId}},
        {{"ML"}, "", {kMLId, kChainId}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.shown.size());
        if (!step.modes.empty()) {
            Click(*bar->FindChild("Mode"));
            for (const std::string& mode : step.modes) Click(*panel("Mode")->FindChild(mode));
            Click(*bar->FindChild("Mode"));
        }
        if (!step.wordlist.empty()) {
            Click(*bar->FindChild("Wordlist"));
            script.Type(step.wordlist).NextFrame();
            while (script.FramesLeft() > 0) rt.Frame(0.02);
            Click(*bar->FindChild("Wordlist"));
        }
        EXPECT_EQ(ShownIds(), step.shown);
        EXPECT_EQ(tab.Current.Get(), nullptr);
        EXPECT_FALSE(parts.viewer->Object().ActiveSelf());
    }
    EXPECT_EQ(filters.WordlistFilter.Get()->HeaderText.Get()->Text(), "Word list: animal");
    EXPECT_EQ(store->GetString(filters.WordlistFilter.Get()->Identifier()), std::optional<std::string>("animal"));

    // A rebuilt tab reads the stored modes and text back and filters its list with them.
    platform::SceneObject::DestroyImmediate(&parts.tab->Object());
    parts = {};
    rt.Frame();
    Open();
    auto& again = *static_cast<SBMatchesFilterManager*>(parts.filters);
    EXPECT_EQ(ShownIds(), (std::vector<std::string>{kMLId, kChainId}));
    EXPECT_EQ(again.ModeFilter.Get()->GetSelectedValuesAs<GameMode>(),
              (std::vector<GameMode>{GameMode::Chain, GameMode::ML}));
    EXPECT_TRUE(again.ModeFilter.Get()->FiltersSet);
    EXPECT_EQ(again.WordlistFilter.Get()->Value, "animal");
    EXPECT_EQ(again.WordlistFilter.Get()->HeaderText.Get()->Text(), "Word list: animal");

    // With no mode picked and the text cleared every row shows again.
    bar = parts.tab->Object().FindChild("Filters");
    Click(*bar->FindChild("Mode"));
    Click(*panel("Mode")->FindChild("Chain"));
    Click(*panel("Mode")->FindChild("ML"));
    Click(*bar->FindChild("Mode"));
    EXPECT_FALSE(again.ModeFilter.Get()->FiltersSet);
    Click(*bar->FindChild("Wordlist"));
    panel("Wordlist")->FindChild("Field")->GetComponent<platform::InputField>()->SetText("");
    Click(*bar->FindChild("Wordlist"));
    EXPECT_EQ(ShownIds(), (std::vector<std::string>{kMLId, kSyncId, kChainId}));
    EXPECT_EQ(store->GetString(again.WordlistFilter.Get()->Identifier()), std::optional<std::string>(""));
}

TEST_F(MatchesTabScreen, ALongTypedWordListEndsBeforeTheHeaderArrow) {
    Open();
    platform::SceneObject& bar = *parts.tab->Object().FindChild("Filters");
    platform::SceneObject& header = *bar.FindChild("Wordlist");
    Click(header);
    script.Type("fantastic creatures").NextFrame();
    while (script.FramesLeft() > 0) rt.Frame(0.02);
    Click(header);
    const platform::Label& text =
        *static_cast<SBMatchesFilterManager*>(parts.filters)->WordlistFilter.Get()->HeaderText.Get();
    EXPECT_EQ(text.Text(), "Word list: fantastic creatures");
    // The text is cut to one line ending in "…", clear of the arrow at the header's right.
    const platform::TextLayoutResult& laidOut = text.LayoutResult();
    ASSERT_EQ(laidOut.lines.size(), 1u);
    EXPECT_TRUE(text.IsTextTruncated());
    EXPECT_EQ(laidOut.glyphs.back().codePoint, U'\u2026');
    // The label and the arrow's position share the header's frame, centred on 0.
    const platform::RectTransform& arrow = platform::RectTransform::Of(*header.FindChild("Arrow"));
    const float arrowLeft = arrow.AnchoredPosition().x - arrow.GetRect().width / 2;
    EXPECT_LE(laidOut.glyphs.back().rect.x + laidOut.glyphs.back().rect.width, arrowLeft);
}

TEST_F(MatchesTabScreen, DesktopFilterPanelLiesOverTheRows) {
    Open();
    platform::SceneObject& bar = *parts.tab->Object().FindChild("Filters");
    platform::SceneObject& modes = *bar.FindChild("Mode")->FindChild("Extension");
    Click(*bar.FindChild("Mode"));
    Click(*modes.FindChild("Chain"));
    // A click on a row beside the open panel only closes it, which applies the pick.
    Click(RowOf(kSyncId)->Object());
    EXPECT_FALSE(modes.ActiveSelf());
    EXPECT_EQ(parts.tab->Current.Get(), nullptr);
    EXPECT_EQ(ShownIds(), std::vector<std::string>{kChainId});
}

TEST_F(MatchesTabScreen, DesktopWithoutMatchesFiltersNothing) {
    Open(false);
    auto& tab = static_cast<SBMatchesTab&>(*parts.tab);
    platform::SceneObject& bar = *tab.Object().FindChild("Filters");
    Click(*bar.FindChild("Mode"));
    Click(*bar.FindChild("Mode")->FindChild("Extension")->FindChild("Sync"));
    Click(*bar.FindChild("Mode"));
    EXPECT_TRUE(static_cast<SBMatchesFilterManager*>(parts.filters)->ModeFilter.Get()->FiltersSet);
    EXPECT_TRUE(tab.Rows().empty());
    EXPECT_TRUE(tab.NoMatchSelected.Get()->ActiveSelf());
    EXPECT_FALSE(parts.viewer->Object().ActiveSelf());
}

TEST_F(MatchesTabScreen, ViewersOfChainSyncAndRobotMatches) {
    Open();
    auto& viewer = *parts.viewer;
    Click(RowOf(kChainId)->Object());
    auto& chain = *viewer.ChainSelector.Get();
    ASSERT_TRUE(chain.Object().ActiveSelf());
    EXPECT_FALSE(viewer.SyncSelector.Get()->Object().ActiveSelf());
    // The starter saved under an account id is listed by that id.
    EXPECT_EQ(chain.Nicks(), (std::vector<std::string>{"Ann", "acc-42"}));
    EXPECT_EQ(chain.HeadIds(), (std::vector<std::string>{"char-ann", ""}));
    // A chain of one step hides the step control and shows that step, without markup.
    EXPECT_FALSE(chain.ChainStepSelector.Get()->Object().ActiveSelf());
    EXPECT_EQ(chain.PromptLabel.Get()->Text(), "cat");
    EXPECT_EQ(chain.GuesserNick.Get()->Text(), "Bob");
    EXPECT_EQ(viewer.DisplayedLines.size(), 1u);
    EXPECT_EQ(viewer.SpawnedCount(), 1u);
    EXPECT_TRUE(viewer.GifExport.Get()->Interactable());
    EXPECT_EQ(Texts(*chain.Rounds.Get()), (std::vector<std::string>{"BRRound 1", "BRRound 2"}));
    // The GIF button stages the chain shown: Ann's in round 1.
    ClickNamed("MatchDisplayer/GifExport");
    EXPECT_TRUE(gif.IsProcessing());
    gif.StopProcessing();
    Pick(*chain.Player.Get(), 1);
    EXPECT_TRUE(chain.ChainStepSelector.Get()->Object().ActiveSelf());
    EXPECT_EQ(chain.StepCount(), 2);
    EXPECT_EQ(chain.PromptLabel.Get()->Text(), "dog");
    Pick(*chain.ChainStepSelector.Get(), 1);
    EXPECT_EQ(chain.CurrentStep(), 1);
    EXPECT_EQ(chain.PromptLabel.Get()->Text(), "cat");

    // Ann's pixel-art drawing on a 32 x 20 canvas goes into a 44 x 22 sketch, every block
    // moved by 6 columns and 1 row.
    Pick(*chain.Player.Get(), 0);
    Pick(*chain.Rounds.Get(), 1);
    EXPECT_TRUE(viewer.IsPixelArt);
    EXPECT_EQ(viewer.OriginalLinesInfo.size(), 2u);
    ClickNamed("MatchDisplayer/SketchbookExport");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(copies[0].IsPixelArt);
    EXPECT_EQ(copies[0].PixelArtCanvasWidth, 44);
    EXPECT_EQ(copies[0].PixelArtCanvasHeight, 22);
    EXPECT_EQ(copies[0].Granularity, 1);
    EXPECT_EQ(copies[0].Lines[0].Points[0], (SerializableV2{6, 1}));
    EXPECT_EQ(copies[0].Lines[1].Points[0], (SerializableV2{9, 3}));
    EXPECT_EQ(infos.back(), "FileImageSaved");
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "Scrivora" / "1.zod"));

    // A Sync match: players in order, rounds of the chosen one; a vector copy puts every
    // line on layer 1.
    Click(RowOf(kSyncId)->Object());
    auto& sync = *viewer.SyncSelector.Get();
    EXPECT_FALSE(chain.Object().ActiveSelf());
    EXPECT_EQ(sync.Nicks(), (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(sync.ValidRounds(), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(sync.WordLabel.Get()->Text(), "word1");
    Pick(*sync.Rounds.Get(), 2);
    EXPECT_EQ(sync.WordLabel.Get()->Text(), "word3");
    EXPECT_FALSE(viewer.GifExport.Get()->Interactable());
    ClickNamed("MatchDisplayer/SketchbookExport");
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[1].Lines.front().Layer, 1);
    EXPECT_EQ(copies[1].Title, "2");

    // The robot's verdict and confidence; the round position stays for the same player.
    Click(RowOf(kMLId)->Object());
    auto& robot = *viewer.RobotSelector.Get();
    EXPECT_EQ(robot.ConfidenceLabel.Get()->Text(), "87.3%");
    EXPECT_TRUE(robot.Correct.Get()->ActiveSelf());
    EXPECT_FALSE(robot.Incorrect.Get()->ActiveSelf());
    Pick(*robot.Rounds.Get(), 1);
    EXPECT_EQ(robot.ConfidenceLabel.Get()->Text(), "50%");
    EXPECT_TRUE(robot.Incorrect.Get()->ActiveSelf());
    EXPECT_EQ(robot.WordLabel.Get()->Text(), "boat");
}

TEST_F(MatchesTabScreen, PhoneSelectsThenShowsAndEnlargesDesktopSyncDrawings) {
    phone = true;
    // Heads by character id; Ann's character has no picture.
    services.headSprite = [](const std::string& id) -> std::shared_ptr<const platform::Sprite> {
        if (id != "char-bob") return nullptr;
        return platform::Sprite::FromTexture(id, std::make_shared<platform::Texture>(platform::RgbaImage(2, 2)));
    };
    Open();
    auto& tab = *static_cast<SBMatchesTab_M*>(parts.tab);
    auto& viewer = *parts.viewer;
    EXPECT_FALSE(viewer.Object().ActiveSelf());
    EXPECT_FALSE(tab.NoMatches.Get()->ActiveSelf());
    // The first click selects, the second shows the match and slides to the right page.
    Click(RowOf(kSyncId)->Object());
    EXPECT_EQ(tab.Current.Get(), RowOf(kSyncId));
    EXPECT_FALSE(viewer.Object().ActiveSelf());
    EXPECT_TRUE(tab.ViewButton.Get()->Interactable());
    ClickNamed("View");
    EXPECT_TRUE(viewer.Object().ActiveSelf());
    EXPECT_TRUE(tab.IsOnRightPage);
    rt.Frames(10, 0.05);
    EXPECT_EQ(platform::RectTransform::Of(tab.Object()).AnchoredPosition().x, -450);

    // Round labels read 1/3; desktop drawings of the Sync stage are enlarged by at most
    // 1.45 and marked as phone lines; the stored drawing keeps its points.
    auto& sync = *viewer.SyncSelector.Get();
    // The player entries show each nick's head.
    auto* players = static_cast<PU_ChooseItemDialogue*>(sync.PlayerPop.Get()->ChooseDialogue.Get());
    ASSERT_TRUE(players->FindChild(0) && players->FindChild(1));
    EXPECT_EQ(players->FindChild(0)->Image.Get()->GetSprite(), nullptr);
    ASSERT_NE(players->FindChild(1)->Image.Get()->GetSprite(), nullptr);
    EXPECT_EQ(players->FindChild(1)->Image.Get()->GetSprite()->name, "char-bob");
    EXPECT_EQ(Shown(*sync.RoundsPop.Get()), "1/3");
    Pick(*sync.RoundsPop.Get(), 1);
    EXPECT_EQ(Shown(*sync.RoundsPop.Get()), "2/3");
    ASSERT_EQ(viewer.DisplayedLines.size(), 1u);
    const auto& shown = viewer.DisplayedLines[0];
    EXPECT_TRUE(shown.IsMobileLine);
    EXPECT_NEAR(shown.Points[2].x, 0.5f * 1.45f - 0.45f * 0.5f, 1e-5);
    EXPECT_NEAR(shown.ScaleFactorWidth, 1.1f, 1e-6);
    EXPECT_FLOAT_EQ(viewer.OriginalLinesInfo[0].Points[2].x, 0.5f);
    // A drawing made on a phone is never rescaled.
    EXPECT_EQ(Shown(*sync.PlayerPop.Get()), "Ann");
    Pick(*sync.PlayerPop.Get(), 1);
    EXPECT_EQ(Shown(*sync.PlayerPop.Get()), "Bob");
    EXPECT_FLOAT_EQ(viewer.DisplayedLines[0].Points[2].x, 0.4f);

    // The preview button enlarges the drawing shown; closing it clears the preview.
    auto& phoneViewer = static_cast<MatchDisplayer_M&>(viewer);
    BigPreview* preview = phoneViewer.BigPreview.Get();
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(preview->Object().ActiveSelf());
    ClickNamed("MatchDisplayer/BigPreviewButton");
    EXPECT_TRUE(preview->Object().ActiveSelf());
    EXPECT_EQ(preview->LineParent.Get()->Object().Children().size(), 1u);
    rt.Frame();
    testsupport::ExpectScreenIn("sketchbook/tests/data", testsupport::RenderScreen(kWidth, kHeight),
                                "sketchbook-phone-preview.png");
    ClickNamed("BigPreview/ClosePreview");
    EXPECT_FALSE(preview->Object().ActiveSelf());
    EXPECT_TRUE(preview->LineParent.Get()->Object().Children().empty());

    // The exit button goes back to the list page first.
    ClickNamed("Exit");
    EXPECT_FALSE(tab.IsOnRightPage);
    rt.Frames(10, 0.05);
    EXPECT_FALSE(viewer.Object().ActiveSelf());

    // The filter button's glyph and count follow the filters switched on.
    auto& filters = *static_cast<SBMatchesFilterManager_M*>(parts.filters);
    ASSERT_NE(filters.Glyph.Get(), nullptr);
    EXPECT_EQ(filters.Glyph.Get()->GetSprite(), filters.HasNoFiltersGlyph);
    EXPECT_EQ(filters.FilterButtonText.Get()->Text(), "");
    SetFilters({"Tagged"});
    EXPECT_EQ(filters.Glyph.Get()->GetSprite(), filters.HasFiltersGlyph);
    EXPECT_EQ(filters.FilterButtonText.Get()->Text(), "(1)");
    SetFilters({"Tagged"});
    EXPECT_EQ(filters.Glyph.Get()->GetSprite(), filters.HasNoFiltersGlyph);
    EXPECT_EQ(filters.FilterButtonText.Get()->Text(), "");
}

TEST_F(MatchesTabScreen, PhoneFilterPanelFiltersTheList) {
    phone = true;
    Open();
    auto& filters = *static_cast<SBMatchesFilterManager_M*>(parts.filters);
    const auto button = [&] {
        const bool set = filters.Glyph.Get()->GetSprite() == filters.HasFiltersGlyph;
        return (set ? "set " : "none ") + filters.FilterButtonText.Get()->Text();
    };
    EXPECT_EQ(button(), "none ");
    platform::SceneObject& panel = *parts.tab->Object().FindChild("FilterPanel");
    EXPECT_FALSE(panel.ActiveSelf());

    // Open the panel, switch the mode row on and pick Sync in its pop-up.
    ClickNamed("FilterButton");
    ASSERT_TRUE(panel.ActiveSelf());
    Click(*panel.FindChild("Mode")->FindChild("Switch"));
    PickModes({"Sync"});
    EXPECT_EQ(panel.FindChild("Mode")->FindChild("Field")->GetComponentInChildren<platform::Label>()->Text(), "Sync");
    // Nothing changes before the panel closes.
    EXPECT_EQ(ShownIds().size(), 3u);
    testsupport::ExpectScreenIn("sketchbook/tests/data", testsupport::RenderScreen(kWidth, kHeight),
                                "sketchbook-phone-filters.png");
    Click(*panel.FindChild("Close"));
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_EQ(ShownIds(), std::vector<std::string>{kSyncId});
    EXPECT_EQ(button(), "set (1)");

    // Each step: the rows switched (or modes picked) on the panel, then what the list and
    // the button show; newest first.
    struct Step {
        std::vector<std::string> switches, modes;
        std::string wordlist;
        std::vector<std::string> shown;
        std::string button;
    };
    const std::vector<Step> steps{
        {{}, {"Chain"}, "", {kSyncId, kChainId}, "set (1)"},
        {{"Wordlist"}, {}, "animal", {kChainId}, "set (2)"},
        {{"Mode"}, {}, "", {kMLId, kChainId}, "set (1)"},
        {{"Tagged"}, {}, "", {}, "set (2)"},
        {{"Tagged", "Wordlist"}, {}, "", {kMLId, kSyncId, kChainId}, "none "},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.button + " " + std::to_string(step.shown.size()));
        ClickNamed("FilterButton");
        for (const std::string& row : step.switches) Click(*panel.FindChild(row)->FindChild("Switch"));
        if (!step.modes.empty()) PickModes(step.modes);
        if (!step.wordlist.empty()) {
            Click(*panel.FindChild("Wordlist")->FindChild("Field"));
            script.Type(step.wordlist).NextFrame();
            while (script.FramesLeft() > 0) rt.Frame(0.02);
        }
        Click(*panel.FindChild("Close"));
        EXPECT_EQ(ShownIds(), step.shown);
        EXPECT_EQ(button(), step.button);
    }
}

TEST_F(MatchesTabScreen, PhoneFiltersComeBackFromTheStore) {
    phone = true;
    Open();
    platform::SceneObject* panel = parts.tab->Object().FindChild("FilterPanel");
    ClickNamed("FilterButton");
    Click(*panel->FindChild("Mode")->FindChild("Switch"));
    PickModes({"Chain", "ML"});
    Click(*panel->FindChild("Close"));
    EXPECT_EQ(ShownIds(), (std::vector<std::string>{kMLId, kChainId}));

    // A new scene reads the stored switch and modes: the button counts them, and two
    // frames after it is enabled the list is filtered.
    platform::SceneObject::DestroyImmediate(&parts.tab->Object());
    parts = {};
    rt.Frame();
    Open();
    auto& filters = *static_cast<SBMatchesFilterManager_M*>(parts.filters);
    EXPECT_EQ(filters.FilterButtonText.Get()->Text(), "(1)");
    EXPECT_EQ(filters.Glyph.Get()->GetSprite(), filters.HasFiltersGlyph);
    EXPECT_EQ(ShownIds(), (std::vector<std::string>{kMLId, kChainId}));
    panel = parts.tab->Object().FindChild("FilterPanel");
    ClickNamed("FilterButton");
    EXPECT_TRUE(panel->FindChild("Mode")->GetComponent<ActivatableLabeledElement>()->Toggle.Get()->IsOn());
    EXPECT_EQ(panel->FindChild("Mode")->FindChild("Field")->GetComponentInChildren<platform::Label>()->Text(),
              "Chain, ML");
}

TEST_F(MatchesTabScreen, PhoneWithoutMatchesShowsNoMatchesAndFiltersNothing) {
    phone = true;
    Open(false);
    auto& tab = static_cast<SBMatchesTab_M&>(*parts.tab);
    EXPECT_TRUE(tab.Rows().empty());
    EXPECT_TRUE(tab.NoMatches.Get()->ActiveSelf());
    SetFilters({"Tagged"});
    EXPECT_TRUE(tab.Rows().empty());
    EXPECT_TRUE(tab.NoMatches.Get()->ActiveSelf());
    EXPECT_FALSE(parts.tab->Object().FindChild("FilterPanel")->ActiveSelf());
}

TEST(MatchViewerRules, UpscaleAndConfidence) {
    // f = 1 / the largest x, at most 1.45; offsets (f - 1) / 2 and (f - 1) / 6.
    std::vector<LineInformation> lines{Stroke(0.2f, 0.8f)};
    const auto scaled = MatchDisplayer_M::UpscaleDesktopLines(lines);
    EXPECT_NEAR(scaled[0].Points[2].x, 0.8f * 1.25f - 0.125f, 1e-5);
    EXPECT_NEAR(scaled[0].Points[2].y, 0.3f * 1.25f - 0.25f / 6, 1e-5);
    EXPECT_TRUE(MatchDisplayer_M::UpscaleDesktopLines({}).empty());
    for (auto [value, text] : {std::pair{0.8734f, "87.3%"}, {1.0f, "100%"}, {0.0f, "0%"}, {0.12345f, "12.3%"}})
        EXPECT_EQ(SBMSelectorRobot::ConfidenceText(value), text);
    EXPECT_TRUE(SBMatchesTab::ContainsInvalidChars("a/b"));
    EXPECT_TRUE(SBMatchesTab::ContainsInvalidChars("a\"b"));
    EXPECT_FALSE(SBMatchesTab::ContainsInvalidChars("a b-c"));
    // A canvas outside the granularity table cannot be copied.
    EXPECT_FALSE(SBMatchesTab_Abstract::PixelArtForSketchbook({Cell(0, 0)}, true, 33, 21));
}

}  // namespace
}  // namespace scrivora::testing
