// The match archive's image exports on its worker thread: the automatic export of a
// match in progress and a requested export whose boxes come back through the main thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/GlobalVars.h"
#include "core/ZoIO.h"
#include "match/chain/ChainSummary.h"
#include "platform/codec/ProtoCodec.h"
#include "platform/runtime/AppFolders.h"
#include "platform/runtime/FileHelper.h"
#include "sketchbook/matches/MatchDAO.h"
#include "testsupport/TempDir.h"
#include "testsupport/core/LogCapture.h"
#include "sketchbook/tests/ArchiveTestFixture.h"

namespace scrivora {
namespace {

namespace fs = std::filesystem;
using archive_testing::Stroke;
using platform::FileHelper;
using MatchExportTest = archive_testing::ArchiveTest;

// Records two drawings of one Sync match and exports them with different settings, looking at the
// folder after each run. The exports run on a worker, so each check first waits for it to become
// idle. The second test sends requests directly and finds their boxes only after running the
// actions that the worker queued for the main thread.
TEST_F(MatchExportTest, AutomaticExportWritesOwnOrAllSkipsPresentFilesAndNothingOnPhones) {
    MatchDAO dao(files, Hooks());
    dao.Initialise();
    dao.StartOrSetSync(1, {Stroke(0.1f)}, "Ann", "me", "cat", "W", "", GameSpecialMode::Normal, -1, -1);
    dao.StartOrSetSync(1, {Stroke(0.2f)}, "Bob", "B", "dog", "W", "", GameSpecialMode::Normal, -1, -1);
    const fs::path exports = Folder() / "exports";

    GlobalVars::SetIsMobile(true);
    dao.ExportImagesFromCurrentMatch(MatchImageExport::All);
    ASSERT_TRUE(dao.Exports().WaitIdle(std::chrono::seconds(60)));
    // The folder may have been created, but then it has to be empty.
    EXPECT_FALSE(fs::exists(exports) && !fs::is_empty(exports));
    GlobalVars::SetIsMobile(false);

    dao.ExportImagesFromCurrentMatch(MatchImageExport::Own);
    ASSERT_TRUE(dao.Exports().WaitIdle(std::chrono::seconds(60)));
    std::vector<fs::path> files;
    ASSERT_TRUE(FileHelper::ListFiles(exports, "*.png", files).Ok());
    // Of the two recorded drawings only Ann's is written for Own.
    ASSERT_EQ(files.size(), 1U);
    const std::string own = files[0].filename().string();
    EXPECT_NE(own.find("Ann_-_cat"), std::string::npos) << own;
    EXPECT_EQ(own.find(':'), std::string::npos);
    // A file already there is left as it is.
    ASSERT_TRUE(FileHelper::WriteAtomic(files[0], std::string("kept")).Ok());
    dao.ExportImagesFromCurrentMatch(MatchImageExport::All);
    ASSERT_TRUE(dao.Exports().WaitIdle(std::chrono::seconds(60)));
    files.clear();
    ASSERT_TRUE(FileHelper::ListFiles(exports, "*.png", files).Ok());
    // Bob's drawing is added; Ann's file is still counted once.
    EXPECT_EQ(files.size(), 2U);
    std::string kept;
    ASSERT_TRUE(FileHelper::ReadText(exports / own, kept).Ok());
    EXPECT_EQ(kept, "kept");
    // Silent: no boxes were queued.
    EXPECT_TRUE(mainThread.empty());
}

TEST_F(MatchExportTest, RequestedExportReportsThroughTheMainThread) {
    MatchDAO dao(files, Hooks());
    // This request has no drawings, yet it reports like the one below: two requests, two boxes.
    dao.ExportImagesAsync({}, ZoExportMode::Drop, false);
    DrawingExport record;
    record.DrawerNick = "Ann";
    record.Prompt = "cat";
    record.Lines = {Stroke(0.4f)};
    record.FileName = "one";
    dao.ExportImagesAsync({record}, ZoExportMode::Force, false);
    ASSERT_TRUE(dao.Exports().WaitIdle(std::chrono::seconds(60)));
    std::vector<std::function<void()>> actions;
    {
        // The queue is shared with the worker, so it is emptied under the lock. The actions run
        // after the lock is released, so one that queues more work cannot block on it.
        std::lock_guard lock(mainMutex);
        actions.swap(mainThread);
    }
    for (auto& action : actions) action();
    EXPECT_EQ(boxes, (std::vector<std::string>{"FileImageSaved", "FileImageSaved"}));
}

}  // namespace
}  // namespace scrivora
