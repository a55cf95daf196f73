// The composition root's wiring of the match archive to the modes: the Chain player's
// guessing-turn hook and the presentation's hook both record the round in the archive, and
// the Sync player's hook records each turn's drawing; exports are named with the mode's
// name in the client's language.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "client/MatchArchiveRoot.h"
#include "client/tests/ClientRig.h"
#include "cosmetics/tables/SceneLookupTables.h"
#include "drawing/DrawingContainerLookup.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "sketchbook/matches/LocalTicks.h"
#include "match/chain/ChainSummary.h"
#include "modes/chain/ChainMatchScene.h"
#include "modes/chain/ChainMatchSceneScreens.h"
#include "modes/ai/ml/screens/MLMatchScene.h"
#include "modes/chain/presentation/ChainPresentationServices.h"
#include "modes/sync/screens/SyncMatchScene.h"
#include "core/persistence/PersistentEnum.h"
#include "menus/settings/MenuGameSettingValues.h"
#include "platform/runtime/AppFolders.h"
#include "core/ZoIO.h"
#include "testsupport/TempDir.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora {
namespace {

namespace fs = std::filesystem;

// Each fixture test hands a MatchDAO to a Connect function, takes the hooks it installed in a
// scene config, calls them as a mode would with hand-made rounds, and then reads the result back
// through the archive's current match. The same call must also leave a .zom file under the
// Scrivora folder of the temporary directory. No match runs here, so names and ids come from the
// test's own arguments. The last test leaves the fixture aside and uses a whole client, because
// export names depend on its language.
class MatchArchiveRootTest : public ::testing::Test {
protected:
    testsupport::TempDir data;
    // Built from the path of data, so data has to stay declared first; members are initialised in
    // declaration order and destroyed in reverse.
    ZoIO files{data.Path()};
    testsupport::ScopedLogCapture log;

    static MatchArchiveHooks Hooks() {
        MatchArchiveHooks hooks;
        // The id is the same on every call, so two matches made by one archive could not be told
        // apart by Id.
        hooks.newId = [] { return std::optional<std::string>("00000000-0000-4000-8000-000000000070"); };
        return hooks;
    }
    // A round with a single chain, filed under starter-id, the key the tests later pass to
    // FindChain.
    static std::vector<std::shared_ptr<ChainSummary>> OneChain(const std::string& start) {
        auto summary = std::make_shared<ChainSummary>();
        summary->ChainStarterId = "starter-id";
        summary->StartInfo.ChainStartWord = start;
        summary->ChainSegments->push_back(GameChainPart{0, 5, 1, false, "dog"});
        return {summary};
    }
};

TEST_F(MatchArchiveRootTest, TurnAndPresentationHooksRecordTheRound) {
    MatchDAO archive(files, Hooks());
    MatchContext idle;
    DrawingContainerLookup noDrawings;
    platform::MemoryKeyValueStore preferences;
    ChainMatchSceneConfig chain;
    ConnectChainArchive(archive, idle, noDrawings, preferences, chain);
    ASSERT_TRUE(chain.playerHooks);
    const ChainPlayerHooks hooks = chain.playerHooks();
    ASSERT_TRUE(hooks.startOrSetChain);
    ASSERT_TRUE(hooks.exportOwnImages);
    // The automatic export's choice is read from the store handed in.
    EXPECT_EQ(hooks.autosaveSetting(), ChainAutosave::Off);
    // Writes through a temporary into the same store the hooks were connected with. The hooks
    // object was fetched before this write and still reports the new value, so the setting is read
    // at each call and not captured once.
    PersistentEnum<AutoSaveImage>(preferences, MenuGameSettingKeys::AutosaveImage, AutoSaveImage::None)
        .SetValue(AutoSaveImage::All);
    EXPECT_EQ(hooks.autosaveSetting(), ChainAutosave::All);
    // No match is running here: the players are unknown and the starter is keyed by id.
    hooks.startOrSetChain(1, "Animals", OneChain("cat"), -1, -1);
    // Current hands out the general match type; the cast also proves that the chain hook opened a
    // chain match.
    auto match = std::dynamic_pointer_cast<SavedChainMatch>(archive.Current());
    ASSERT_NE(match, nullptr);
    const auto* steps = match->FindChain(1, "starter-id");
    ASSERT_NE(steps, nullptr);
    // One step is expected although the summary carries both a start word and a segment: the
    // step's prompt is the start word cat, and the segment's dog adds no step of its own.
    ASSERT_EQ(steps->size(), 1U);
    EXPECT_EQ((*steps)[0].DrawerNick, "???");
    EXPECT_EQ((*steps)[0].Prompt, "cat");
    // Nothing asks for a save in between, so the hook call itself has to write the file.
    EXPECT_TRUE(fs::exists(data.Path() / "Scrivora" / (match->Id + ".zom")));

    ChainSceneScreenSources sources;
    ConnectChainArchive(archive, idle, noDrawings, sources);
    ASSERT_TRUE(sources.extendPresentation);
    ChainPresentationServices presentation;
    // The extension fills in a services object owned by the caller, so the hook is looked for in
    // presentation afterwards.
    sources.extendPresentation(presentation);
    ASSERT_TRUE(presentation.startOrSetChain);
    presentation.startOrSetChain(2, "Animals", OneChain("sun"), -1, -1, true);
    // Looked up through the pointer taken after round 1, so round 2 must have been added to that
    // same object.
    EXPECT_NE(match->FindChain(2, "starter-id"), nullptr);
    // Compares the pointers because the fixed id would hide a second match started by the
    // presentation hook.
    EXPECT_EQ(archive.Current(), match);
}

TEST_F(MatchArchiveRootTest, SyncTurnHookRecordsTheDrawing) {
    MatchDAO archive(files, Hooks());
    SyncMatchSceneConfig sync;
    ConnectSyncArchive(archive, sync);
    ASSERT_TRUE(sync.playerHooks);
    const SyncPlayerHooks hooks = sync.playerHooks();
    ASSERT_TRUE(hooks.startOrSetSync);
    LineInformation line;
    line.Points = {{0.1f, 0.2f}, {0.3f, 0.4f}};
    hooks.startOrSetSync(1, {line}, "ann", "ann-id", "ice cream", "Food", "char-1", GameSpecialMode::Normal, -1, -1);
    auto match = std::dynamic_pointer_cast<SavedSyncMatch>(archive.Current());
    ASSERT_NE(match, nullptr);
    // Asked before indexing, so that the lines below read a round the hook recorded.
    ASSERT_TRUE(match->Content.contains(1));
    ASSERT_EQ(match->Content[1].size(), 1U);
    EXPECT_EQ(match->Content[1][0].Prompt, "ice cream");
    EXPECT_EQ(match->Content[1][0].DrawerNick, "ann");
    // Counts the lines of the drawing: one was passed in.
    EXPECT_EQ(match->Content[1][0].Drawing.size(), 1U);
    EXPECT_TRUE(fs::exists(data.Path() / "Scrivora" / (match->Id + ".zom")));
}

TEST_F(MatchArchiveRootTest, MLVerdictHookRecordsEachDrawing) {
    MatchDAO archive(files, Hooks());
    MLMatchSceneConfig ml;
    ConnectMLArchive(archive, ml);
    ASSERT_TRUE(ml.playerHooks);
    const MLPlayerHooks hooks = ml.playerHooks();
    ASSERT_TRUE(hooks.startOrSetML);
    LineInformation line;
    line.Points = {{0.1f, 0.2f}, {0.3f, 0.4f}};
    hooks.startOrSetML(2, {line}, "ann", "ann-id", "cat", "char-1", true, GameSpecialMode::Normal, 0.93f, false);
    // Same round number as the call before, with another player and two lines instead of one. The
    // round must then hold both entries in call order, ann at 0 and bob at 1, with the second
    // adding to the first and not replacing it.
    hooks.startOrSetML(2, {line, line}, "bob", "bob-id", "Nothing", "char-2", false, GameSpecialMode::Normal, 1.0f,
                       true);
    auto match = std::dynamic_pointer_cast<SavedMLMatch>(archive.Current());
    ASSERT_NE(match, nullptr);
    const auto* round = match->Content.find_value(2);
    ASSERT_NE(round, nullptr);
    ASSERT_EQ(round->size(), 2U);
    EXPECT_EQ((*round)[0].Prompt, "cat");
    EXPECT_TRUE((*round)[0].Correct);
    EXPECT_FLOAT_EQ((*round)[0].Confidence, 0.93f);
    EXPECT_EQ((*round)[1].DrawerNick, "bob");
    EXPECT_EQ((*round)[1].Drawing.size(), 2U);
    EXPECT_TRUE(fs::exists(data.Path() / "Scrivora" / (match->Id + ".zom")));
}

TEST(MatchArchiveNames, ExportsOfAChainMatchAreNamedInTheClientsLanguage) {
    testsupport::TempDir folder;
    testing::MatchClientRig rig(folder.Path());
    const auto tables = LoadSceneTables(DefaultSceneTablesFile(testing::kAssets));
    ASSERT_NE(tables, nullptr);
    rig.app->Loc().SetLanguage(Language::German);
    // The sketchbook's GIF of a chain.
    const ChainGifHooks gif = MakeChainGifHooks(rig.runtime, *rig.app, nullptr, testing::kAssets, tables);
    ASSERT_TRUE(gif.localisedChainName);
    EXPECT_EQ(gif.localisedChainName(), "Kette");
    EXPECT_EQ(gif.files, &rig.app->Client().Files());  // the client's export folder
    // The match's images.
    MatchArchiveHooks hooks;
    // Only the naming hook is set; this test records no match and just asks for a file name.
    hooks.localisedModeName = LocalisedModeNames(*rig.app, tables);
    const MatchDAO archive(rig.app->Client().Files(), std::move(hooks));
    SavedChainMatch match;
    // The 59 seconds show that the time is cut to the minute, not rounded: 18:07:59 becomes 18-07
    // in the name.
    match.MatchDate = LocalTicks::FromDateTime({2024, 5, 1, 18, 7, 59});
    DrawingExport record;
    record.DrawerNick = "Ann";
    record.Prompt = "cat";
    record.ImgNumInChain = 2;
    // The parts run mode, date and time, drawer, image number, prompt. The number appears as
    // stored, so ImgNumInChain 2 gives 2.
    EXPECT_EQ(archive.ExportFileName(match, record), "Kette - 2024-05-01 18-07 - Ann - 2 - cat");
    // The language is read at each export.
    rig.app->Loc().SetLanguage(Language::English);
    // The same gif object answered Kette before the switch, so the hook must not keep the name it
    // first looked up.
    EXPECT_EQ(gif.localisedChainName(), "Chain");
}

}  // namespace
}  // namespace scrivora
