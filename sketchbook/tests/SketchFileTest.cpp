// Sketch files on a real folder: the ".zod" byte form, refusal of malformed files, the
// title that never chooses a path, the numbering of the list, and the pager's ranges.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/ZoIO.h"
#include "platform/runtime/FileHelper.h"
#include "sketchbook/book/SBPagination.h"
#include "sketchbook/sketches/SketchFile.h"
#include "sketchbook/sketches/SketchLibrary.h"
#include "testsupport/TempDir.h"
#include "testsupport/core/LogCapture.h"
#include "testsupport/platform/SteppedRuntime.h"

namespace scrivora {
namespace {

namespace fs = std::filesystem;
using platform::FileHelper;

// The byte form of a one-stroke sketch with a four-byte thumbnail.
constexpr const char* kNormalSketch =
    R"({"Lines":[{"DrawElementType":0,"Points":[{"x":0.1,"y":0.25},{"x":0.5,"y":0.75}],"BrushSize":3,)"
    R"("Color":16711680,"Ident":7,"Owner":null,"SortingOrder":4,"Layer":1,"IsNormalized":true,)"
    R"("AspectRatio":1.7777778,"ScaleFactorWidth":1.0,"IsMobileLine":false}],"DateTicks":639000000000000000,)"
    R"("Title":"3","PngThumbnail":[137,80,78,71],"IsPixelArt":false,"PixelArtCanvasWidth":0,)"
    R"("PixelArtCanvasHeight":0,"Granularity":0})";

SavedDrawing NormalSketch() {
    SavedDrawing d;
    LineInformation line;
    line.Points = {{0.1f, 0.25f}, {0.5f, 0.75f}};
    line.BrushSize = 3;
    line.Color = 0xFF0000;
    line.Ident = 7;
    line.SortingOrder = 4;
    line.Layer = 1;
    line.IsNormalized = true;
    d.Lines = {line};
    d.DateTicks = 639'000'000'000'000'000;
    d.Title = "3";
    d.PngThumbnail = {137, 80, 78, 71};
    return d;
}

class SketchFileTest : public ::testing::Test {
protected:
    testsupport::TempDir data;
    ZoIO files{data.Path()};
    testsupport::ScopedLogCapture log;
    fs::path Folder() const { return data.Path() / "Scrivora"; }
    void Put(const std::string& name, const std::string& text) {
        fs::create_directories(Folder());
        ASSERT_TRUE(FileHelper::WriteAtomic(Folder() / name, std::string_view(text)).Ok());
    }
};

TEST_F(SketchFileTest, ByteFormInKeyOrderAndBack) {
    EXPECT_EQ(SketchFile::Encode(NormalSketch()), kNormalSketch);
    const auto back = SketchFile::Decode(kNormalSketch);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Lines, NormalSketch().Lines);
    EXPECT_EQ(back->PngThumbnail, NormalSketch().PngThumbnail);
    EXPECT_EQ(back->DateTicks, 639'000'000'000'000'000);

    // A pixel-art sketch: one PixelArt element per cell, an owner that is empty, not absent.
    SavedDrawing pixel;
    pixel.Title = "12";
    pixel.IsPixelArt = true;
    pixel.PixelArtCanvasWidth = 44;
    pixel.PixelArtCanvasHeight = 22;
    pixel.Granularity = 1;
    LineInformation cell;
    cell.DrawElementType = DrawElementT::PixelArt;
    cell.Points = {{6, 1}};
    cell.Color = 0x0000FF;
    cell.Ident = 50;
    cell.Owner = "";
    pixel.Lines = {cell};
    pixel.DateTicks = 1;
    EXPECT_EQ(SketchFile::Encode(pixel),
              R"({"Lines":[{"DrawElementType":4,"Points":[{"x":6.0,"y":1.0}],"BrushSize":0,"Color":255,"Ident":50,)"
              R"("Owner":"","SortingOrder":0,"Layer":-1,"IsNormalized":false,"AspectRatio":1.7777778,)"
              R"("ScaleFactorWidth":1.0,"IsMobileLine":false}],"DateTicks":1,"Title":"12","PngThumbnail":[],)"
              R"("IsPixelArt":true,"PixelArtCanvasWidth":44,"PixelArtCanvasHeight":22,"Granularity":1})");
    const auto pixelBack = SketchFile::Decode(SketchFile::Encode(pixel));
    ASSERT_TRUE(pixelBack);
    EXPECT_EQ(pixelBack->Lines, pixel.Lines);
    EXPECT_EQ(pixelBack->Granularity, 1);
}

TEST_F(SketchFileTest, MalformedFilesAreRefusedWithAReason) {
    const char* bad[] = {"",
                         "[]",
                         "{\"Lines\":3}",
                         "{\"PngThumbnail\":[256]}",
                         "{\"PngThumbnail\":[-1]}",
                         "{\"PngThumbnail\":[1.5]}",
                         "{\"Title\":7}",
                         "{\"DateTicks\":\"x\"}",
                         "{\"Lines\":[{\"Layer\":300}]}",
                         "{\"IsPixelArt\":1}",
                         "{\"Granularity\":99999999999}"};
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(SketchFile::Decode(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    // Absent keys keep their defaults.
    const auto empty = SketchFile::Decode("{}");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->Lines.empty());
    EXPECT_FALSE(empty->IsPixelArt);
}

TEST_F(SketchFileTest, TheSummaryHasEveryFieldButTheStrokes) {
    // Equal to the whole decoding, strokes aside, for the byte form and a pixel-art file.
    std::string pixelArt = kNormalSketch;
    const std::string normalKind = R"("IsPixelArt":false,"PixelArtCanvasWidth":0,"PixelArtCanvasHeight":0)";
    pixelArt.replace(pixelArt.find(normalKind), normalKind.size(),
                     R"("IsPixelArt":true,"PixelArtCanvasWidth":44,"PixelArtCanvasHeight":22)");
    for (const std::string& text : {std::string(kNormalSketch), pixelArt}) {
        const auto whole = SketchFile::Decode(text);
        std::string error;
        const auto summary = SketchFile::DecodeSummary(text, &error);
        ASSERT_TRUE(whole && summary) << error;
        EXPECT_TRUE(summary->Lines.empty());
        EXPECT_EQ(summary->Title, whole->Title);
        EXPECT_EQ(summary->DateTicks, whole->DateTicks);
        EXPECT_EQ(summary->PngThumbnail, whole->PngThumbnail);
        EXPECT_EQ(summary->IsPixelArt, whole->IsPixelArt);
        EXPECT_EQ(summary->PixelArtCanvasWidth, whole->PixelArtCanvasWidth);
        EXPECT_EQ(summary->PixelArtCanvasHeight, whole->PixelArtCanvasHeight);
    }
    // Cases where the stepping over could go wrong; each as the whole decoding has it.
    struct Case {
        const char* text;
        bool ok;
        const char* title;
    };
    const Case cases[] = {
        {R"( {"Lines" : [ {"Owner":"a]}\"{"} ] , "Title" : "7" } )", true, "7"},  // brackets inside strings
        {R"({"Title":"a","Title":"b"})", true, "b"},                              // the last repeated key counts
        {R"({"Lines":null,"Title":"2"})", true, "2"},
        {R"({"Lin\u0065s":3})", false, ""},  // an escaped "Lines" is still the strokes
        {R"({"Titl\u0065":"4"})", true, "4"},
        {R"({"Lines":[[[]]],"Extra":{"a":[1,{"b":2}]},"Title":"5"})", true, "5"},  // unknown keys are kept out
        {"{\"Lines\":", false, ""},
        {R"({"Lines":[}],"Title":"1"})", false, ""},
        {R"({"Lines":[],"Title":"1"}x)", false, ""},
        {R"({"Lines":[],"Title":"1",})", false, ""},
        {R"({"Lines":[],"Title":1})", false, ""},
        {R"({"Lines":[] "Title":"1"})", false, ""},
        {R"({"Lines":nul,"Title":"1"})", false, ""},
        {R"({"Lines":[],"DateTicks":01})", false, ""},
        {R"({"Lines":[],"PngThumbnail":[1,256]})", false, ""},
        {"[]", false, ""},
        {"", false, ""},
        {"{}", true, ""},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto summary = SketchFile::DecodeSummary(c.text, &error);
        EXPECT_EQ(summary.has_value(), c.ok) << c.text;
        if (summary) {
            EXPECT_EQ(summary->Title, c.title) << c.text;
            EXPECT_TRUE(summary->Lines.empty()) << c.text;
        } else {
            EXPECT_FALSE(error.empty()) << c.text;
        }
        if (const auto whole = SketchFile::Decode(c.text)) {
            EXPECT_TRUE(summary) << "the summary refuses what the whole decoding accepts: " << c.text;
            if (summary) {
                EXPECT_EQ(summary->Title, whole->Title) << c.text;
            }
        }
    }
    // The JSON parser takes a NUL byte after the object for the end of the text; so does this.
    using namespace std::string_view_literals;
    EXPECT_TRUE(SketchFile::Decode("{\"Title\":\"1\"} \0x\xB8"sv));
    EXPECT_TRUE(SketchFile::DecodeSummary("{\"Title\":\"1\"} \0x\xB8"sv));
    // Strokes of the wrong form are not looked at here; opening the sketch refuses them.
    constexpr const char* kBadStroke = R"({"Lines":[{"Layer":300}],"Title":"8","PngThumbnail":[1]})";
    EXPECT_TRUE(SketchFile::DecodeSummary(kBadStroke));
    EXPECT_FALSE(SketchFile::Decode(kBadStroke));
    // Read from a file, the title is its name, as for the whole reading.
    Put("9.zod", kNormalSketch);
    const auto read = SketchFile::ReadSummary(Folder() / "9.zod");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Title, "9");
    EXPECT_EQ(read->PngThumbnail, NormalSketch().PngThumbnail);
}

TEST_F(SketchFileTest, TheTitleInsideNeverChoosesThePath) {
    // A crafted title pointing elsewhere: the sketch is read and written under its own name.
    std::string crafted = kNormalSketch;
    crafted.replace(crafted.find("\"Title\":\"3\""), 11, "\"Title\":\"../../x\"");
    Put("5.zod", crafted);
    const auto read = SketchFile::Read(Folder() / "5.zod");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Title, "5");
    EXPECT_NE(log.Text().find("kept under its file name"), std::string::npos);
    EXPECT_FALSE(SketchLibrary(files).NewSketchPath("../../x"));

    std::string error;
    EXPECT_FALSE(SketchFile::Read(Folder() / "missing.zod", &error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
    // Writing replaces the file whole.
    ASSERT_TRUE(SketchFile::Write(NormalSketch(), Folder() / "3.zod"));
    std::string text;
    ASSERT_TRUE(FileHelper::ReadText(Folder() / "3.zod", text).Ok());
    EXPECT_EQ(text, kNormalSketch);
}

TEST_F(SketchFileTest, NumberingFollowsTheFolder) {
    for (const char* name : {"10.zod", "2.zod", "notes.zod", "1.zod"}) Put(name, kNormalSketch);
    Put("7.zop", "{}");  // another kind of file
    SketchLibrary library{files};
    library.Initialise();
    std::vector<std::string> names;
    for (const auto& path : library.LoadedPaths()) names.push_back(path.filename().string());
    EXPECT_EQ(names, (std::vector<std::string>{"notes.zod", "1.zod", "2.zod", "10.zod"}));
    EXPECT_EQ(library.MaxNum(), 10);

    // 1, 2 and 10 give 11 next; deleting 10 makes the next one 3 (a drawn number is skipped).
    std::filesystem::path written;
    const auto copy = WriteDuplicateSketch(library, NormalSketch().Lines, false, 0, 0, 0, true, &written);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Title, "11");
    EXPECT_EQ(written.filename(), "11.zod");
    EXPECT_EQ(copy->Lines.front().Layer, 1);
    EXPECT_FALSE(copy->PngThumbnail.empty());
    EXPECT_EQ(library.LoadedPaths().size(), 5u);
    ASSERT_TRUE(library.Delete(Folder() / "11.zod"));
    ASSERT_TRUE(library.Delete(Folder() / "10.zod"));
    EXPECT_FALSE(fs::exists(Folder() / "10.zod"));
    EXPECT_EQ(library.NextNumber(), 3);
    EXPECT_EQ(library.NextNumber(), 4);
    library.Initialise();
    EXPECT_EQ(library.NextNumber(), 3);
    // Only listed sketches are deleted.
    EXPECT_FALSE(library.Delete(Folder() / "7.zop"));
    EXPECT_TRUE(fs::exists(Folder() / "7.zop"));
}

TEST(SBPaginationTest, RangesCounterAndButtons) {
    testsupport::SteppedRuntime rt;
    auto* object = platform::SceneObject::Create("pager");
    auto* pager = object->AddComponent<SBPagination>();
    auto* left = platform::SceneObject::Create("left", object);
    auto* right = platform::SceneObject::Create("right", object);
    pager->LeftButton = left;
    pager->RightButton = right;
    std::vector<std::pair<int, int>> calls;
    auto record = [&](int first, int end) { calls.emplace_back(first, end); };

    struct Case {
        int entries;
        int page;  // SetPage after the set-up; -1 for none
        std::pair<int, int> range;
        const char* counter;
    };
    const Case cases[] = {{0, -1, {0, 0}, "<b><size=48>1</size></b><size=36>/1</size>"},
                          {24, 1, {12, 24}, "<b><size=48>2</size></b><size=36>/2</size>"},
                          {25, 2, {24, 25}, "<b><size=48>3</size></b><size=36>/3</size>"},
                          {25, 7, {24, 25}, "<b><size=48>3</size></b><size=36>/3</size>"},
                          {5, -1, {0, 5}, "<b><size=48>1</size></b><size=36>/1</size>"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        auto* fresh = platform::SceneObject::Create("pager")->AddComponent<SBPagination>();
        calls.clear();
        fresh->SetUp(c.entries, record);
        ASSERT_EQ(calls.size(), 1u);  // the first set-up goes to page 0
        if (c.page >= 0) fresh->SetPage(c.page);
        EXPECT_EQ(calls.back(), c.range);
        EXPECT_EQ(fresh->CounterText(), c.counter);
    }

    // 25 entries: on the last page only the left button shows; deleting the only entry of
    // the last page moves to the page before it at the next set-up, without a call back.
    pager->SetUp(25, record);
    pager->LastPage();
    EXPECT_TRUE(left->ActiveSelf());
    EXPECT_FALSE(right->ActiveSelf());
    calls.clear();
    pager->SetUp(24, record);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(pager->CurrentPage(), 1);
    pager->ReloadCurrentPage();
    EXPECT_EQ(calls.back(), (std::pair{12, 24}));
    pager->Right();  // no page beyond
    EXPECT_EQ(calls.size(), 1u);
    pager->Left();
    EXPECT_EQ(calls.back(), (std::pair{0, 12}));
    EXPECT_FALSE(left->ActiveSelf());
    EXPECT_TRUE(right->ActiveSelf());
    pager->SetUp(0, record);
    EXPECT_EQ(calls.back(), (std::pair{0, 0}));
    EXPECT_FALSE(left->ActiveSelf());
    EXPECT_FALSE(right->ActiveSelf());
}

}  // namespace
}  // namespace scrivora
