// GIF export of a saved chain end to end: frames staged one per update, encoded on the
// export's own thread, and the file read back with giflib.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "sketchbook/gif/ChainGifExport.h"
#include "sketchbook/tests/GifTestChains.h"
#include "sketchbook/matches/LocalTicks.h"
#include "testsupport/TempDir.h"
#include "testsupport/core/LogCapture.h"
#include "testsupport/platform/SteppedRuntime.h"

namespace scrivora {
namespace {

namespace fs = std::filesystem;

using gif_testing::ThreeTurnMatch;

// Drives one export by hand, alternating its Update with a frame of the scene, and then decodes
// the finished file. The hooks write into local lists and counters, so the boxes, the closing of
// the wait box and the share can be checked once the export is over. The order is fixed: load,
// seven staging rounds, one update that starts the encoding, a wait for the encoder, and a last
// update that ends the export.
TEST(ChainGifExportRun, ThreeTurnChainGivesEightFramesOfTwoSeconds) {
    testsupport::SteppedRuntime scene;
    testsupport::TempDir folder;
    testsupport::ScopedLogCapture log;
    std::vector<std::string> boxes;
    std::vector<fs::path> shared;
    int waitsClosed = 0;
    ChainGifHooks hooks;
    hooks.runtime = &scene.runtime;
    hooks.outputFolder = [&] { return folder.Path(); };
    hooks.showInfo = [&](const std::string& key) { boxes.push_back(key); };
    hooks.showWait = [&](const std::string& key) {
        boxes.push_back(key);
        return std::function<void()>([&] { ++waitsClosed; });
    };
    // Stands in for the platform share sheet: records what was shared.
    hooks.share = [&](const fs::path& file, const std::string& text, const std::string&) {
        shared.push_back(file);
        EXPECT_EQ(text, "Recorded in Scrivora");
    };
    hooks.promptOpenFolder = [&](const std::string& key, const fs::path&) { boxes.push_back(key); };
    ChainGifExport gif(hooks);

    const SavedChainMatch match = ThreeTurnMatch();
    ASSERT_TRUE(gif.LoadMatch(match, 2, "pa:nter"));
    // The first export is still running, so the second request is refused and logged.
    EXPECT_FALSE(gif.LoadMatch(match, 2, "pa:nter"));
    EXPECT_NE(log.Text().find("Already processing a GIF export"), std::string::npos);
    // One step staged per update, captured at the next one; then the encoding starts.
    for (int i = 0; i < 7; ++i) {
        gif.Update();
        scene.Frame(1.0 / 60);
        // The count lags one behind the updates: the first update only stages, so it leaves 0, and
        // the seventh leaves 6. The eighth, after the loop, takes the last frame.
        EXPECT_EQ(gif.FrameCount(), i);
    }
    gif.Update();
    EXPECT_EQ(gif.FrameCount(), 7);
    EXPECT_TRUE(gif.IsSaving());
    ASSERT_TRUE(gif.WaitForEncoding(std::chrono::seconds(120)));
    gif.Update();
    ASSERT_FALSE(gif.IsProcessing());
    ASSERT_TRUE(gif.LastSavedFile());
    const fs::path file = *gif.LastSavedFile();
    // The colon of the nick is dropped from the file name.
    EXPECT_EQ(file.filename().string(), "Scrivora - Chain - 20240305_1407 - panter (2).gif");
    EXPECT_EQ(shared, std::vector<fs::path>{file});
    EXPECT_EQ(waitsClosed, 1);
    EXPECT_EQ(boxes, (std::vector<std::string>{"GifExport", "GifSaved"}));

    int status = 0;
    GifFileType* in = DGifOpenFileName(file.c_str(), &status);
    ASSERT_NE(in, nullptr);
    ASSERT_EQ(DGifSlurp(in), GIF_OK);
    EXPECT_EQ(in->SWidth, 800);
    EXPECT_EQ(in->SHeight, 450);
    ASSERT_EQ(in->ImageCount, 8);
    for (int i = 0; i < in->ImageCount; ++i) {
        GraphicsControlBlock control{};
        ASSERT_EQ(DGifSavedExtensionToGCB(in, i, &control), GIF_OK);
        // GIF delays count hundredths of a second, so 200 is two seconds.
        EXPECT_EQ(control.DelayTime, 200);
    }
    DGifCloseFile(in, &status);
}

}  // namespace
}  // namespace scrivora
