// Tests the file places and the save flow with a scripted save UI in a temporary folder.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "core/GlobalVars.h"
#include "core/ZoIO.h"
#include "platform/runtime/FileHelper.h"
#include "testsupport/TempDir.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora {
namespace {

namespace fs = std::filesystem;

// Stands in for the dialog manager, the sketchbook counter and the sounds: it records what
// the save flow shows and keeps the prompts so a test can answer them.
class ScriptedSaveUi final : public IZoSaveUi {
public:
    void ShowInfo(std::string_view key) override { shown.emplace_back(key); }
    // Keeps the callback without running it, so the save stays undecided until a test calls it.
    void Ask(std::string_view key, std::function<void()> onAccept) override {
        shown.emplace_back(key);
        prompts.push_back(std::move(onAccept));
    }
    void ShowSaveFailed(std::string_view path) override { failed.emplace_back(path); }
    void PlaySaveSound() override { ++sounds; }
    // Counts before returning, so the first sketch is 1; setting sketchNumber back to 0 makes it
    // hand out 1 again.
    int NextSketchNumber() override { return ++sketchNumber; }

    std::vector<std::string> shown;
    std::vector<std::string> failed;
    std::vector<std::function<void()>> prompts;
    int sounds = 0;
    int sketchNumber = 0;
};

// Members are built in order, so the folder has to come before `files`, which takes its path. The
// default writers add the paths they get to `written` in call order, including writes that a
// prompt starts later.
class ZoIOTest : public ::testing::Test {
protected:
    testsupport::TempDir data;
    ZoIO files{data.Path()};
    testsupport::ScopedLogCapture log;
    ScriptedSaveUi ui;
    std::vector<fs::path> written;
    ZoSaveWriters writers;

    void SetUp() override {
        // A fixed stamp makes names built from the time predictable. The hook is static, so
        // TearDown clears it to keep it from later tests.
        ZoIO::SetLocalTimeStampForTesting([] { return std::string("20260102_030405"); });
        // Records the path and then really creates the file, because the later Drop and Ask cases
        // depend on finding it on disk. It captures the fixture, so the writers must not outlive
        // the test.
        auto write = [this](const fs::path& p) {
            written.push_back(p);
            return ZoIO::WriteAtomic(p, "content").Ok();
        };
        writers.png = write;
        writers.svg = write;
        writers.sketchbook = write;
    }
    void TearDown() override { ZoIO::SetLocalTimeStampForTesting({}); }
    fs::path Product() const { return data.Path() / "Scrivora"; }
};

TEST_F(ZoIOTest, OneProductFolderHoldsEveryKindOfFile) {
    // Starts true so that the false below comes from the call.
    bool exists = true;
    EXPECT_EQ(files.PalettePath("warm", exists), Product() / "warm.zop");
    EXPECT_FALSE(exists);
    // Asking for a path has already created the product folder.
    EXPECT_TRUE(fs::is_directory(Product()));
    EXPECT_EQ(files.WordlistPath("animals", exists), Product() / "animals.zowl");
    EXPECT_EQ(files.MatchPath("m1", exists), Product() / "m1.zom");
    EXPECT_EQ(files.DrawingPath("3", exists), Product() / "3.zod");
    EXPECT_EQ(files.MatchMetaPath(exists), Product() / "matchMetaInfo");
    EXPECT_EQ(files.GetCachedWordlistPath("AbC123xyz9"), Product() / "cached" / "AbC123xyz9.zowl");
    // The blank becomes _ while the colon and slash become -; an empty name takes the time stamp
    // instead.
    EXPECT_EQ(ZoIO::ImagePath("png", "a b:c/d"), "Scrivoraa_b-c-d.png");
    EXPECT_EQ(ZoIO::ImagePath("svg", ""), "Scrivora20260102_030405.svg");
    EXPECT_EQ(ZoIO::GetFileExtensionByType(ZoImageExportType::Sketchbook), "zod");

    ASSERT_TRUE(ZoIO::WriteAtomic(Product() / "own.zowl", "{}").Ok());
    ASSERT_TRUE(ZoIO::WriteAtomic(Product() / "cached" / "Q1.zowl", "{}").Ok());
    ASSERT_TRUE(ZoIO::WriteAtomic(Product() / "p.zop", "{}").Ok());
    // The list in the cached subfolder is left out, and the palette is kept apart by its
    // extension.
    EXPECT_EQ(files.GetAllWordlists(), (std::vector<fs::path>{Product() / "own.zowl"}));
    EXPECT_EQ(files.GetAllPaletteFiles(), (std::vector<fs::path>{Product() / "p.zop"}));
    EXPECT_TRUE(files.DirsWithoutAccess().empty());
}

// A desktop reads the old image folder on every start: only a phone reports it missing.
TEST_F(ZoIOTest, TheImageFolderIsAnErrorOnlyOnAPhone) {
    EXPECT_EQ(files.GetImageFolder(), Product());
    EXPECT_EQ(log.recorder->Single(), "");
    // The flag is global, so it is set for this one call and cleared straight after.
    GlobalVars::SetIsMobile(true);
    files.GetImageFolder();
    GlobalVars::SetIsMobile(false);
    EXPECT_EQ(log.recorder->Single(), "E:We currently do not support mobile for image paths!");
}

TEST_F(ZoIOTest, NamesAndIdsFromOutsideCannotLeaveTheirFolder) {
    // Ten characters pass elsewhere, as in AbC123xyz9, but the eleven here are refused. The last
    // id needs its length of 4 given, since a plain literal would end at the zero byte as "ab".
    const std::vector<std::string> badIds{"../../x",     "..", "/etc/passwd", "a/b",   "a\\b",
                                          "ABCDEFGHIJK", "",   "id.zowl",     "aa bb", std::string("ab\0c", 4)};
    for (const auto& id : badIds) {
        EXPECT_FALSE(files.GetCachedWordlistPath(id).has_value()) << id;
        // A refused id must leave the output path as it was.
        fs::path path("untouched");
        EXPECT_FALSE(files.TryGetCachedWordlistPath(id, path)) << id;
        EXPECT_EQ(path, fs::path("untouched"));
    }
    const std::vector<std::string> badNames{"../secret",           "..",       ".", "/tmp/x", "sub/name", "a\\b", "",
                                            std::string(201, 'n'), "tab\tname"};
    bool exists = false;
    for (const auto& name : badNames) {
        EXPECT_FALSE(files.WordlistPath(name, exists).has_value()) << name;
        EXPECT_FALSE(files.MatchPath(name, exists).has_value()) << name;
        EXPECT_FALSE(files.PalettePath(name, exists).has_value()) << name;
    }
    // A refused call logs one line: 10 ids with two calls and 9 names with three make 20 + 27 =
    // 47.
    EXPECT_EQ(log.recorder->lines.size(), badIds.size() * 2 + badNames.size() * 3);
    // Ordinary names with points and blanks are fine.
    EXPECT_TRUE(files.WordlistPath("my list v1.2", exists).has_value());
}

TEST_F(ZoIOTest, CachedWordListsExpireAfterThirtyWholeDays) {
    const fs::path fresh = *files.GetCachedWordlistPath("fresh00001");
    const fs::path old = *files.GetCachedWordlistPath("old0000001");
    ASSERT_TRUE(ZoIO::WriteAtomic(fresh, "{}").Ok());
    ASSERT_TRUE(ZoIO::WriteAtomic(old, "{}").Ok());
    // Taken before the lookups, so the old file is at least 30 days old when its age is measured.
    const auto now = fs::file_time_type::clock::now();
    // 29 days and 23 hours are 29 whole days, so the file still counts as fresh.
    fs::last_write_time(fresh, now - std::chrono::hours(29 * 24 + 23));
    fs::last_write_time(old, now - std::chrono::hours(30 * 24));
    fs::path path;
    EXPECT_TRUE(files.TryGetCachedWordlistPath("fresh00001", path));
    EXPECT_EQ(path, fresh);
    // An expired list is deleted, and the path is set even though the call returns false.
    EXPECT_FALSE(files.TryGetCachedWordlistPath("old0000001", path));
    EXPECT_EQ(path, old);
    EXPECT_FALSE(fs::exists(old));
    EXPECT_FALSE(files.TryGetCachedWordlistPath("missing001", path));
}

TEST_F(ZoIOTest, SaveFlowForExistingFilesForcesDropsOrAsks) {
    // A PNG name with a slash, a colon and a blank lands in the export folder.
    EXPECT_EQ(files.GenericSave(ZoImageExportType::Png, "my/pic: one", ZoExportMode::Force, writers, ui, false),
              ZoSaveOutcome::Saved);
    ASSERT_EQ(written.size(), 1u);
    // Here the slash and colon are dropped, where ImagePath turns them into -; the blank becomes _
    // in both.
    EXPECT_EQ(written[0], Product() / "exports" / "Scrivoramypic_one.png");
    EXPECT_EQ(ui.shown, (std::vector<std::string>{"FileImageSaved"}));
    EXPECT_EQ(ui.sounds, 1);

    // Drop finds the file from the save above and returns without calling the writer, so the count
    // of two below comes from the Force saves.
    EXPECT_EQ(files.GenericSave(ZoImageExportType::Png, "my/pic: one", ZoExportMode::Drop, writers, ui, false),
              ZoSaveOutcome::Dropped);
    EXPECT_EQ(files.GenericSave(ZoImageExportType::Png, "my/pic: one", ZoExportMode::Force, writers, ui, true),
              ZoSaveOutcome::Saved);
    EXPECT_EQ(written.size(), 2u);
    EXPECT_EQ(ui.sounds, 1);  // silent

    // Ask: nothing is written until the player accepts.
    ui.shown.clear();
    EXPECT_EQ(files.GenericSave(ZoImageExportType::Svg, "x", ZoExportMode::Ask, writers, ui, false),
              ZoSaveOutcome::Saved);  // no file yet: no question
    EXPECT_EQ(files.GenericSave(ZoImageExportType::Svg, "x", ZoExportMode::Ask, writers, ui, false),
              ZoSaveOutcome::Asked);
    EXPECT_EQ(written.size(), 3u);
    ASSERT_EQ(ui.prompts.size(), 1u);
    EXPECT_EQ(ui.shown, (std::vector<std::string>{"FileImageSaved", "FileExists"}));
    // Accepting runs the write after GenericSave has returned, so the callback must still have all
    // it needs by then.
    ui.prompts[0]();
    EXPECT_EQ(written.size(), 4u);
    EXPECT_EQ(written.back(), Product() / "exports" / "Scrivorax.svg");
}

TEST_F(ZoIOTest, SketchesAreNamedByNumberAndAskBeforeReplacing) {
    // Sketches ignore the name passed in and take the next number; they go to the product folder
    // itself, not to exports.
    EXPECT_EQ(files.GenericSave(ZoImageExportType::Sketchbook, "ignored", ZoExportMode::Ask, writers, ui, false),
              ZoSaveOutcome::Saved);
    EXPECT_EQ(written.back(), Product() / "1.zod");
    ui.sketchNumber = 0;  // the counter hands out 1 again: the file exists
    EXPECT_EQ(files.GenericSave(ZoImageExportType::Sketchbook, "", ZoExportMode::Ask, writers, ui, false),
              ZoSaveOutcome::Asked);
    EXPECT_EQ(written.size(), 1u);
    ui.prompts.at(0)();
    EXPECT_EQ(written.size(), 2u);
}

TEST_F(ZoIOTest, EmptyNamesAndFailingWritersAreReportedToThePlayer) {
    // A name of blanks counts as empty and is refused before a writer runs, even with Force.
    EXPECT_EQ(files.GenericSave(ZoImageExportType::Png, "  ", ZoExportMode::Force, writers, ui, false),
              ZoSaveOutcome::Refused);
    EXPECT_EQ(ui.shown, (std::vector<std::string>{"FileEnterName"}));
    EXPECT_TRUE(written.empty());
    ASSERT_FALSE(log.recorder->lines.empty());
    EXPECT_NE(log.recorder->lines.back().find("Unable to export file with empty title!"), std::string::npos);

    // The exception stops inside GenericSave: it becomes the outcome Failed and one ShowSaveFailed
    // call.
    writers.svg = [](const fs::path&) -> bool { throw std::runtime_error("disk full"); };
    EXPECT_EQ(files.GenericSave(ZoImageExportType::Svg, "s", ZoExportMode::Force, writers, ui, false),
              ZoSaveOutcome::Failed);
    EXPECT_EQ(ui.failed.size(), 1u);
    writers.png = [](const fs::path&) { return false; };  // PNG writers log their own failures
    EXPECT_EQ(files.GenericSave(ZoImageExportType::Png, "p", ZoExportMode::Force, writers, ui, false),
              ZoSaveOutcome::Failed);
    // Still the one from the SVG: a PNG writer that returns false adds no dialog.
    EXPECT_EQ(ui.failed.size(), 1u);
    EXPECT_EQ(ui.sounds, 0);
}

TEST_F(ZoIOTest, AFolderThatCannotBeCreatedIsRecordedAndNothingThrows) {
    // A plain file where the product folder should be.
    ASSERT_TRUE(platform::FileHelper::WriteAtomic(data.Path() / "blocker", std::string_view("x")).Ok());
    ZoIO blocked(data.Path() / "blocker");
    bool exists = false;
    // The product folder would have to lie below a plain file, which is impossible; the calls
    // return normally and the problem is logged.
    EXPECT_NO_THROW(blocked.PalettePath("p", exists));
    EXPECT_NO_THROW(blocked.GetAllMatchFiles());
    EXPECT_FALSE(log.recorder->lines.empty());
}

TEST_F(ZoIOTest, EachLayoutKeepsItsOwnFolderAndNoAccessList) {
    // Two instances side by side share neither the folder nor the list of unreachable places, so a
    // failure in `other` leaves `files` untouched.
    ZoIO other(data.Path() / "other");
    bool exists = false;
    EXPECT_EQ(other.MatchPath("m1", exists), data.Path() / "other" / "Scrivora" / "m1.zom");
    EXPECT_EQ(files.MatchPath("m1", exists), Product() / "m1.zom");

    const fs::path missing = data.Path() / "missing";
    // A missing folder gives an empty result and is remembered until ClearDirsWithoutAccess
    // forgets it.
    EXPECT_TRUE(other.TryEnumerateFiles(missing, "*.zo").empty());
    EXPECT_EQ(other.DirsWithoutAccess(), (std::vector<std::string>{missing.string()}));
    EXPECT_TRUE(files.DirsWithoutAccess().empty());
    other.ClearDirsWithoutAccess();
    EXPECT_TRUE(other.DirsWithoutAccess().empty());
}

}  // namespace
}  // namespace scrivora
