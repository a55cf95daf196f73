// GIF export of a saved chain: the step sequence, the file name and the start failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "sketchbook/gif/ChainGifExport.h"
#include "sketchbook/tests/GifTestChains.h"
#include "sketchbook/matches/LocalTicks.h"
#include "testsupport/TempDir.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora {
namespace {

namespace fs = std::filesystem;

using gif_testing::ThreeTurnMatch;

// Checks the GIF export at its two ends, using the shared three-turn chain: the steps and file
// name made from a valid chain, and a start that fails before any output. Neither test renders a
// GIF.
TEST(ChainGifSteps, SequenceAndName) {
    const auto steps = ChainGifExport::CreateStepSequence(*ThreeTurnMatch().FindChain(2, "pa:nter"));
    // One opening prompt plus a drawing and a guess for each of three turns: 1 + 3 * 2 = 7.
    ASSERT_EQ(steps.size(), 7U);
    EXPECT_EQ(steps[0].nick, "System");
    EXPECT_EQ(steps[0].text, "cat");
    EXPECT_TRUE(steps[1].isDrawing);
    EXPECT_EQ(steps[1].nick.find('<'), std::string::npos);  // markup stripped
    EXPECT_EQ(steps[4].text, "dog");                        // empty guess shows the prompt
    EXPECT_TRUE(steps[6].isFinal);
    EXPECT_FALSE(steps[5].isFinal);
    // The colon is dropped from the player's name, and the date 2024-03-05 14:07 becomes
    // 20240305_1407.
    EXPECT_EQ(ChainGifExport::GetGifName("Chain", ThreeTurnMatch().MatchDate, "pa:nter", 2),
              "Scrivora - Chain - 20240305_1407 - panter (2)");
}

TEST(ChainGifExportRun, MissingChainEndsWithTheErrorBoxAndNoFile) {
    testsupport::TempDir folder;
    testsupport::ScopedLogCapture log;
    std::vector<std::string> boxes;
    ChainGifHooks hooks;
    hooks.outputFolder = [&] { return folder.Path(); };
    hooks.showInfo = [&](const std::string& key) { boxes.push_back(key); };
    ChainGifExport gif(hooks);
    // The player exists, but the match holds only round 2, so the lookup for round 3 fails.
    EXPECT_FALSE(gif.LoadMatch(ThreeTurnMatch(), 3, "pa:nter"));
    EXPECT_FALSE(gif.IsProcessing());
    EXPECT_EQ(boxes, std::vector<std::string>{"GifError"});
    EXPECT_NE(log.Text().find("Invalid chain data for player pa:nter in round 3"), std::string::npos);
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

}  // namespace
}  // namespace scrivora
