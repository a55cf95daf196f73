// The Chain drawing screen's final drawing reaches the image archive of the local services
// on 127.0.0.1 while data collection is on: the turn submitted by its button POSTs
// "/submitp" once, stored with the word and the Chain game mode; with data collection off
// nothing is stored.
#include <gtest/gtest.h>

#include <thread>

#include "core/persistence/PersistentSettings.h"
#include "modes/chain/tests/screen/ChainTurnScreenRig.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "testsupport/BoundedWait.h"
#include "testsupport/TempDir.h"
#include "tools/services/ArchiveStore.h"
#include "tools/services/tests/integration/ServicesTestSupport.h"

namespace scrivora {
namespace {

class ChainArchiveLoopbackTest : public ::testing::Test, protected testing::ServicesRig {
protected:
    testsupport::TempDir data;

    void SetUp() override {
        config.databasePath = (data.Path() / "services.db").string();
        StartServices();
    }
    void TearDown() override { services.reset(); }

    // One drawing turn with a stroke, submitted by the button, on a screen whose archive
    // talks to the services.
    void DrawAndSubmit(chain_test::ChainTurnScreenRig& rig, platform::HttpClient& http) {
        ArchiveImage* archive = rig.screens.draw->Archive.Get();
        ASSERT_NE(archive, nullptr);
        archive->Http = &http;
        rig.archiveUrl = services->BaseUrl();
        rig.archiveLanguage = 4;
        rig.HeaderAt(0);
        rig.screens.draw->Screen().SetActive("lighthouse", SyncedTimerState(30, 0), false, true, true);
        rig.Run();
        rig.DragOnCanvas({-300, -100}, {200, 150});
        rig.Click("ChainDraw.Submit");
        ASSERT_EQ(rig.player.finalDrawings.size(), 1u);
    }
};

TEST_F(ChainArchiveLoopbackTest, TheSubmittedDrawingIsArchivedWhileDataCollectionIsOn) {
    chain_test::ChainTurnScreenRig rig;
    platform::HttpClient http{rig.scene.runtime.Queue()};
    DrawAndSubmit(rig, http);
    EXPECT_EQ(rig.screens.draw->Archive->Started(), 1u);

    ArchiveStore stored(config.databasePath);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !stored.All().empty(); },
                                       [&] {
                                           rig.scene.Frame(0.1);
                                           std::this_thread::yield();
                                       }));
    const auto images = stored.All();
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].word, "lighthouse");
    EXPECT_EQ(images[0].gameMode, static_cast<int>(ArchiveGameMode::Chain));
    EXPECT_EQ(images[0].strokes, 1);
    EXPECT_EQ(images[0].language, 4) << "filed in the language the screen was given";
}

TEST_F(ChainArchiveLoopbackTest, NothingLeavesWithDataCollectionOff) {
    chain_test::ChainTurnScreenRig rig;
    PersistentBool(rig.drawingPreferences, "data_collection", true).SetValue(false);
    platform::HttpClient http{rig.scene.runtime.Queue()};
    DrawAndSubmit(rig, http);
    EXPECT_EQ(rig.screens.draw->Archive->Started(), 0u);
    EXPECT_TRUE(ArchiveStore(config.databasePath).All().empty());
}

}  // namespace
}  // namespace scrivora
