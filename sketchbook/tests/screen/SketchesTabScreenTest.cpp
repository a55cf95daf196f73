// The sketches tab over a real sketchbook folder: the numbering after deletion and
// duplication, a page of the pager, a file without thumbnail that gets one and is
// rewritten, a broken file skipped, the phone's placeholders, and the PNG and SVG
// exports read back (libpng through the platform decoder, libxml2) with a refused name.
#include <gtest/gtest.h>

#include <libxml/parser.h>

#include "core/GlobalVars.h"
#include "platform/codec/PngImage.h"
#include "core/ZoIO.h"
#include "platform/runtime/FileHelper.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenSettings.h"
#include "platform/ui/ScrollRect.h"
#include "sketchbook/book/SketchbookScene.h"
#include "sketchbook/sketches/SketchFile.h"
#include "testsupport/TempDir.h"
#include "testsupport/core/LogCapture.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "testsupport/ui/ScreenRig.h"

namespace scrivora::testing {
namespace {

namespace fs = std::filesystem;

// Records the save flow's dialogs (a fake at the edge: no dialog manager here); a
// question is answered yes at once.
struct RecordingSaveUi final : IZoSaveUi {
    // Takes both the plain info keys and the "failed" entries, so an empty list shows that the
    // save flow raised neither.
    std::vector<std::string> infos, questions;
    void ShowInfo(std::string_view key) override { infos.emplace_back(key); }
    void Ask(std::string_view key, std::function<void()> onAccept) override {
        questions.emplace_back(key);
        // The answer runs inside Ask, so an overwrite is finished by the time the save call
        // returns.
        onAccept();
    }
    void ShowSaveFailed(std::string_view path) override { infos.push_back("failed " + std::string(path)); }
    void PlaySaveSound() override {}
    int NextSketchNumber() override { return 0; }
};

LineInformation Stroke(float x) {
    LineInformation line;
    line.Points = {{x, 0.2f}, {x + 0.3f, 0.6f}, {x + 0.4f, 0.3f}};
    line.BrushSize = 14;
    line.Color = 0x2E86C1;
    line.IsNormalized = true;
    return line;
}

// A fixture with a temporary data folder, a runtime stepped by hand and scripted input. A test
// first writes its sketches with Put, then builds the tab through Open, or by itself when it must
// act before the first frames run. The member order matters: files is built from data, and library
// from files.
class SketchesTabScreen : public ::testing::Test {
protected:
    static constexpr int kWidth = 960, kHeight = 540;
    testsupport::TempDir data;
    ZoIO files{data.Path()};
    testsupport::ScopedLogCapture log;
    testsupport::SteppedRuntime rt;
    platform::ScriptedInputSource script;
    platform::SceneObject* canvas = nullptr;
    SketchLibrary library{files};
    SketchbookServices services;
    RecordingSaveUi saveUi;
    std::vector<std::string> infos, prompts;
    // Read when the name question is asked, so a test can change it between two saves.
    std::string typedName;
    SBSketchesTab_Abstract* tab = nullptr;
    bool phone = false;

    void SetUp() override {
        platform::ScreenSettings::Main().SetSizePixels({kWidth, kHeight});
        canvas = &testsupport::MakeRigScreen(rt.runtime, "Canvas", {0.22f, 0.30f, 0.36f, 1}, platform::Input::Main(),
                                             script);
        fs::create_directories(Folder());
    }
    void TearDown() override {
        // Stays null in a test that builds no sketches tab. The tab goes while the library and
        // services it was built with are still alive, and the frame after it lets the runtime
        // settle.
        if (tab) platform::SceneObject::DestroyImmediate(&tab->Object());
        rt.Frame();
        // The flag is global and outlives the fixture; left set, it would turn the next desktop
        // test into a phone test.
        GlobalVars::SetIsMobile(false);
    }
    fs::path Folder() const { return data.Path() / "Scrivora"; }
    // Writes the sketch under its number, both as title and as file name. A failed ASSERT leaves
    // this helper but not the test that called it.
    void Put(int number, bool thumbnail = true) {
        SavedDrawing d;
        d.Title = std::to_string(number);
        // Shifts the stroke a little per number so that neighbouring sketches differ: 10 starts at
        // 0.2, and the largest start, 0.49 for 39, ends at 0.89, still within the page.
        d.Lines = {Stroke(0.1f + 0.01f * static_cast<float>(number % 40))};
        d.DateTicks = 639'000'000'000'000'000;
        if (thumbnail) d.UpdateThumbnail();
        ASSERT_TRUE(SketchFile::Write(d, Folder() / (d.Title + ".zod")));
    }
    // Set phone and write the files before calling this. The callbacks are filled in before the
    // tab is built, and two frames then let it start and load its list.
    void Open() {
        GlobalVars::SetIsMobile(phone);
        services.isMobile = [this] { return phone; };
        services.showInfo = [this](const std::string& key) { infos.push_back(key); };
        services.showPrompt = [this](const std::string& key, std::function<void()> onYes) {
            prompts.push_back(key);
            // Accepts at once, so a delete is complete when the click that asked for it has been
            // played.
            onYes();
        };
        // Ignores the key and the length limit and submits typedName within the call, so an export
        // runs through without a dialog.
        services.askText = [this](const std::string&, int, std::function<void(const std::string&)> submit) {
            submit(typedName);
        };
        services.saveUi = &saveUi;
        services.files = &files;
        tab = &BuildSketchesTab(*canvas, library, services, phone);
        rt.Frames(2);
    }
    // The cells in display order, with "-" for a cell without a sketch. HasContent is tested
    // before Drawing is followed.
    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (SketchbookEntry* e : tab->GetEntries()) titles.push_back(e->HasContent ? e->Drawing->Title : "-");
        return titles;
    }
    // Finds a cell among the current entries and returns null when the title is not there, as for
    // a sketch on another page. Look it up again after a change to the list instead of keeping the
    // pointer.
    SketchbookEntry* CellOf(const std::string& title) const {
        for (SketchbookEntry* e : tab->GetEntries())
            if (e->HasContent && e->Drawing->Title == title) return e;
        return nullptr;
    }
    // Plays a real click through the input system: one frame to bring the layout up to date, the
    // scripted frames until none are left, and one more for what the click set off.
    void Click(platform::SceneObject& object) {
        rt.Frame(0.02);
        // Corners 0 and 2 are diagonal opposites, so their mean is the centre: (100, 50) and (300,
        // 90) give (200, 70).
        const auto corners = platform::RectTransform::Of(object).WorldCorners();
        script.Click({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
        while (script.FramesLeft() > 0) rt.Frame(0.02);
        rt.Frame(0.02);
    }
    void ClickNamed(const std::string& name) {
        platform::SceneObject* found = tab->Object().FindChild(name);
        ASSERT_NE(found, nullptr) << name;
        Click(*found);
    }
};

// The titles sort as numbers: 10 comes after 2, where a sort as text would put it before. A
// desktop page has twelve cells, so four files leave eight empty ones at the end.
TEST_F(SketchesTabScreen, NumberingThumbnailsBrokenFilesAndThePage) {
    Put(1);
    Put(2, false);  // written before thumbnails existed
    Put(10);
    // The JSON stops after a key, so it cannot be parsed. Its name is not a number either, which
    // puts it first in the list as 0.
    ASSERT_TRUE(platform::FileHelper::WriteAtomic(Folder() / "broken.zod", std::string_view("{\"Lines\":")).Ok());
    Open();
    // The broken file is listed (as 0) but skipped with a log line; the others load.
    EXPECT_EQ(Titles(), (std::vector<std::string>{"-", "1", "2", "10", "-", "-", "-", "-", "-", "-", "-", "-"}));
    EXPECT_NE(log.Text().find("Skipping sketch broken.zod"), std::string::npos);
    // rfind with position 0 can match only at the start, so this checks the prefix and leaves the
    // date after it open.
    EXPECT_EQ(CellOf("10")->InfoText.Get()->Text().rfind("<size=18>#10</size>, ", 0), 0u);
    // The old sketch got its thumbnail and was written again.
    const auto rewritten = SketchFile::Read(Folder() / "2.zod");
    ASSERT_TRUE(rewritten);
    EXPECT_FALSE(rewritten->PngThumbnail.empty());
    EXPECT_NE(CellOf("2")->LineParent.Get()->texture, nullptr);
    // Compared before the first click, so the picture shows the tab as it opens.
    testsupport::ExpectScreenIn("sketchbook/tests/data", testsupport::RenderScreen(kWidth, kHeight),
                                "sketchbook-sketches.png");

    // Deleting sketch 10 makes the next new sketch 3; a duplicate is selected.
    Click(CellOf("10")->Object());
    EXPECT_EQ(tab->Current.Get(), CellOf("10"));
    ClickNamed("Delete");
    EXPECT_EQ(prompts, std::vector<std::string>{"ReallyDeleteImage"});
    EXPECT_FALSE(fs::exists(Folder() / "10.zod"));
    // The maximum falls from 10 back to 2, which is why the duplicate below becomes 3 and not 11.
    EXPECT_EQ(library.MaxNum(), 2);
    Click(CellOf("1")->Object());
    ClickNamed("Duplicate");
    EXPECT_TRUE(fs::exists(Folder() / "3.zod"));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"-", "1", "2", "3", "-", "-", "-", "-", "-", "-", "-", "-"}));
    ASSERT_NE(tab->Current.Get(), nullptr);
    EXPECT_EQ(tab->Current.Get()->Drawing->Title, "3");
    // The copy has the strokes of sketch 1, though the list read no strokes.
    const auto copy = SketchFile::Read(Folder() / "3.zod");
    const auto original = SketchFile::Read(Folder() / "1.zod");
    ASSERT_TRUE(copy && original);
    EXPECT_FALSE(copy->Lines.empty());
    EXPECT_EQ(copy->Lines, original->Lines);
}

// Covers both sides of late loading: a sound sketch lists without strokes and gets them on Edit,
// while a damaged one is listed by its thumbnail but can be neither edited nor duplicated.
TEST_F(SketchesTabScreen, StrokesAreReadOnlyWhenASketchIsOpened) {
    Put(1);
    Put(2);
    // Sketch 2's strokes are damaged after its thumbnail: it lists, but does not open.
    std::string text;
    ASSERT_TRUE(platform::FileHelper::ReadText(Folder() / "2.zod", text).Ok());
    // The length 10 is exactly that of the text searched for. Should the format change and the
    // text not be found, replace throws and the test fails instead of passing on an undamaged
    // file.
    text.replace(text.find("\"Layer\":-1"), 10, "\"Layer\":300");
    ASSERT_TRUE(platform::FileHelper::WriteAtomic(Folder() / "2.zod", std::string_view(text)).Ok());
    Open();
    std::vector<std::shared_ptr<SavedDrawing>> opened;
    // Collects what Edit hands over, in place of loading it into the drawing view.
    tab->DrawModule.load = [&opened](std::shared_ptr<SavedDrawing> d) { opened.push_back(std::move(d)); };
    ASSERT_NE(CellOf("1"), nullptr);
    ASSERT_NE(CellOf("2"), nullptr);
    EXPECT_TRUE(CellOf("1")->Drawing->Lines.empty());
    EXPECT_NE(CellOf("1")->LineParent.Get()->texture, nullptr);

    tab->Select(CellOf("1"));
    tab->Edit();
    rt.Frames(9);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]->Lines, SketchFile::Read(Folder() / "1.zod")->Lines);
    EXPECT_FALSE(opened[0]->Lines.empty());

    tab->Select(CellOf("2"));
    tab->Edit();
    tab->Duplicate();
    // Waits as long as the successful Edit above, so that a late load of sketch 2 would be counted
    // too.
    rt.Frames(9);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_NE(log.Text().find("Unable to open sketch 2.zod"), std::string::npos);
    EXPECT_FALSE(fs::exists(Folder() / "3.zod"));
    // The damaged file is left as it was.
    std::string after;
    ASSERT_TRUE(platform::FileHelper::ReadText(Folder() / "2.zod", after).Ok());
    EXPECT_EQ(after, text);
}

TEST_F(SketchesTabScreen, PhoneThumbnailsAreKeptOnlyNearTheView) {
    phone = true;
    for (int i = 1; i <= 30; ++i) Put(i);
    GlobalVars::SetIsMobile(true);
    services.isMobile = [] { return true; };
    // Built here and not through Open, which would already have run two frames; the first frame is
    // counted on its own below.
    tab = &BuildSketchesTab(*canvas, library, services, true);
    auto& m = *static_cast<SBSketchesTab_M*>(tab);
    const auto made = [&m] { return m.ShownThumbnails(); };
    // The first frame: the first screen while the list loads, then the frame's few more.
    rt.Frame();
    // The phone shows rows of four, so 30 sketches take eight rows and two placeholders fill the
    // last one.
    EXPECT_EQ(Titles().size(), 32u);
    EXPECT_TRUE(CellOf("12")->ThumbnailShown());
    EXPECT_EQ(made(), SBSketchesTab_M::kThumbnailsAtOnce + SBSketchesTab_M::kThumbnailsPerFrame);
    // A hidden tab (the other tab chosen) makes none, and goes on when shown again.
    tab->Object().SetActive(false);
    rt.Frames(3);
    EXPECT_EQ(made(), SBSketchesTab_M::kThumbnailsAtOnce + SBSketchesTab_M::kThumbnailsPerFrame);
    tab->Object().SetActive(true);
    rt.Frames(3);
    // Three rows show in the view of 420; three more below it are kept ready. The last
    // two rows are not decoded.
    EXPECT_EQ(made(), 24u);
    // Six rows of four are ready: 24 closes the sixth row and 25 opens the seventh, which still
    // waits.
    EXPECT_TRUE(CellOf("24")->ThumbnailShown());
    EXPECT_TRUE(CellOf("25")->ThumbnailPending());
    EXPECT_FALSE(CellOf("30")->ThumbnailShown());

    // Scrolled to the end: the last rows are made, the top rows let go (ready again).
    auto* scroll = m.Scrollview.Get()->GetComponent<platform::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    scroll->SetVerticalNormalizedPosition(0);
    rt.Frames(3);
    EXPECT_TRUE(CellOf("30")->ThumbnailShown());
    EXPECT_FALSE(CellOf("1")->ThumbnailShown());
    EXPECT_TRUE(CellOf("1")->ThumbnailPending());
    // At the end no rows lie below the view to be kept ready, so the count may be lower than 24,
    // but not higher.
    EXPECT_LE(made(), 24u);
    scroll->SetVerticalNormalizedPosition(1);
    rt.Frames(3);
    EXPECT_TRUE(CellOf("1")->ThumbnailShown());
}

TEST_F(SketchesTabScreen, TheLegacyImportWritesNewSketchesWhenTheTabStarts) {
    Put(4);
    std::vector<bool> saved;
    // Stands in for LegacyImporter::Import, which hands each old drawing to the tab.
    tab = nullptr;
    GlobalVars::SetIsMobile(false);
    services.askText = nullptr;
    auto& built = BuildSketchesTab(*canvas, library, services, false);
    tab = &built;
    // Set after building but before the first frame, because the import runs when the tab starts.
    built.legacyImport = [&saved](LegacySketchHost& host) {
        saved.push_back(host.SaveDuplicate(std::vector<LineInformation>{Stroke(0.2f)}));
    };
    rt.Frames(2);
    // One entry after two frames: the import ran once, and the save succeeded.
    EXPECT_EQ(saved, std::vector<bool>{true});
    EXPECT_TRUE(fs::exists(Folder() / "5.zod"));
    EXPECT_EQ(Titles()[0], "4");
    EXPECT_EQ(Titles()[1], "5");
}

// The tab opens on its last page. At twelve a page, 25 sketches fill two pages and leave one for
// the third; a step to the left shows 13 to 24.
TEST_F(SketchesTabScreen, TheLastPageOfTwentyFiveSketches) {
    for (int i = 1; i <= 25; ++i) Put(i);
    Open();
    auto& desktop = *static_cast<SBSketchesTab*>(tab);
    EXPECT_EQ(desktop.Pagination.Get()->CounterText(), "<b><size=48>3</size></b><size=36>/3</size>");
    EXPECT_EQ(Titles()[0], "25");
    EXPECT_EQ(Titles()[1], "-");
    desktop.Pagination.Get()->Left();
    EXPECT_EQ(Titles().front(), "13");
    EXPECT_EQ(Titles().back(), "24");
}

TEST_F(SketchesTabScreen, PhonePlaceholdersFillTheLastRow) {
    phone = true;
    for (int i = 1; i <= 5; ++i) Put(i);
    Open();
    auto& m = *static_cast<SBSketchesTab_M*>(tab);
    EXPECT_EQ(m.GetEntries().size(), 8u);
    EXPECT_EQ(m.Placeholders(), 3u);
    m.Select(CellOf("5"));
    m.ExecuteDelete();
    // A full empty row remains.
    EXPECT_EQ(m.Placeholders(), 4u);
    EXPECT_EQ(m.GetEntries().size(), 8u);
    EXPECT_FALSE(fs::exists(Folder() / "5.zod"));
    EXPECT_TRUE(m.Scrollview.Get()->ActiveSelf());
    // The grey part must begin right behind the number prefix; without the tag, find returns npos
    // and the check fails.
    EXPECT_EQ(CellOf("1")->InfoText.Get()->Text().find("<color=#808080>"), std::string("<size=18>#1</size>, ").size());
}

TEST_F(SketchesTabScreen, PngAndSvgExportsAndAForbiddenName) {
    Put(1);
    Open();
    auto& desktop = *static_cast<SBSketchesTab*>(tab);
    desktop.Select(CellOf("1"));
    typedName = "my/house";
    desktop.SavePng();
    EXPECT_EQ(infos, std::vector<std::string>{"InvalidChar"});
    typedName = "house";
    desktop.SavePng();
    desktop.SaveSvg();
    const fs::path png = Folder() / "exports" / "Scrivorahouse.png";
    const fs::path svg = Folder() / "exports" / "Scrivorahouse.svg";
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(platform::FileHelper::ReadBytes(png, bytes).Ok());
    const auto image = platform::DecodePng(bytes);
    ASSERT_TRUE(image);
    EXPECT_GT(image->width, 0u);
    // The height is the width at 16:9, rounded up: 1000 gives 562.5 and so 563. The small
    // subtraction keeps a whole result from being pushed up by floating-point noise, so 960 gives
    // 540 and not 541.
    EXPECT_EQ(image->height, static_cast<std::uint32_t>(std::ceil(image->width / (16.0 / 9.0) - 1e-3)));
    std::string text;
    ASSERT_TRUE(platform::FileHelper::ReadText(svg, text).Ok());
    // Gives null when the text is not well-formed XML. The file name only labels the document, and
    // NONET keeps the parser off the network.
    xmlDocPtr doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), "house.svg", nullptr, XML_PARSE_NONET);
    ASSERT_NE(doc, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(xmlDocGetRootElement(doc)->name), "svg");
    xmlFreeDoc(doc);
    // Saving again asks before overwriting.
    desktop.SaveSvg();
    // Exactly one question: the first SVG save asked nothing, as the PNG of the same name has
    // another extension.
    EXPECT_EQ(saveUi.questions, std::vector<std::string>{"FileExists"});
}

TEST_F(SketchesTabScreen, AMatchDrawingAsPngKeepsAnExistingFileAndSvgAsks) {
    services.showInfo = [this](const std::string& key) { infos.push_back(key); };
    services.saveUi = &saveUi;
    services.files = &files;
    auto* matches = platform::SceneObject::Create(rt.runtime, "Matches")->AddComponent<SBMatchesTab>();
    matches->Services = &services;
    const std::vector<LineInformation> lines{Stroke(0.1f)};
    EXPECT_EQ(matches->CheckFileNameBeforeSave("cat", ZoImageExportType::Png, lines), ZoSaveOutcome::Saved);
    EXPECT_EQ(matches->CheckFileNameBeforeSave("cat", ZoImageExportType::Png, lines), ZoSaveOutcome::Dropped);
    EXPECT_TRUE(saveUi.infos.empty());  // silent
    EXPECT_EQ(matches->CheckFileNameBeforeSave("cat", ZoImageExportType::Svg, lines), ZoSaveOutcome::Saved);
    EXPECT_EQ(matches->CheckFileNameBeforeSave("cat", ZoImageExportType::Svg, lines), ZoSaveOutcome::Asked);
    // The question was accepted inside the call, yet the outcome is Asked: it reports that a
    // question was put, not what came of it.
    EXPECT_EQ(saveUi.questions, std::vector<std::string>{"FileExists"});
    EXPECT_EQ(matches->CheckFileNameBeforeSave("c:at", ZoImageExportType::Svg, lines), ZoSaveOutcome::Refused);
    EXPECT_EQ(infos, std::vector<std::string>{"InvalidChar"});
    EXPECT_EQ(matches->CheckFileNameBeforeSavePA("cat", ZoImageExportType::Svg, lines, PNGExport::DefaultPAConfig()),
              ZoSaveOutcome::Failed);
    // This object is not held in tab, so TearDown would not destroy it.
    platform::SceneObject::DestroyImmediate(&matches->Object());
}

}  // namespace
}  // namespace scrivora::testing
