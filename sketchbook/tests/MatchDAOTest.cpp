// The match archive on a real folder: start-up checks and rebuilds of the meta table,
// migration and moving of files, the records the modes hand over and deletion.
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
using archive_testing::kIdA;
using archive_testing::kIdB;
using archive_testing::Stroke;
using platform::FileHelper;
using MatchDAOTest = archive_testing::ArchiveTest;

// FilesParsed counts the match files an instance has decoded, which tells a table read from disk
// from one rebuilt out of the files. The first start finds no table, parses both files and writes
// one; the second takes its two entries from there.
TEST_F(MatchDAOTest, FirstStartBuildsTheTableAndTheSecondParsesNothing) {
    fs::create_directories(Folder());
    WriteMatch(MatchFile(kIdA), Sync(kIdA));
    WriteMatch(MatchFile(kIdB), Sync(kIdB));
    {
        MatchDAO dao(files, Hooks());
        dao.Initialise();
        EXPECT_EQ(dao.FilesParsed(), 2U);
        EXPECT_EQ(Ids(dao.LoadedMatchMetaInfo()), (std::vector<std::string>{kIdA, kIdB}));
        EXPECT_EQ(Ids(ReadTable()), (std::vector<std::string>{kIdA, kIdB}));
    }
    MatchDAO again(files, Hooks());
    again.Initialise();
    EXPECT_EQ(again.FilesParsed(), 0U);
    ASSERT_EQ(again.LoadedMatchMetaInfo().Entries.size(), 2U);
    // Loading a row parses its file once.
    auto& entry = *again.LoadedMatchMetaInfo().Entries[0];
    // The entry came from the table without its record, so the first Get parses the file and the
    // second is answered without another parse: the count ends at 1, not 2.
    ASSERT_NE(again.Get(entry), nullptr);
    again.Get(entry);
    EXPECT_EQ(again.FilesParsed(), 1U);
}

TEST_F(MatchDAOTest, OutdatedOrDamagedTablesAreRebuilt) {
    fs::create_directories(Folder());
    WriteMatch(MatchFile(kIdA), Sync(kIdA));
    MatchDAO(files, Hooks()).Initialise();

    // A file added while the game was closed: the count differs.
    WriteMatch(MatchFile(kIdB), Sync(kIdB));
    {
        MatchDAO dao(files, Hooks());
        dao.Initialise();
        // The rebuild is whole, not a top-up: kIdA already had an entry, yet it is parsed again
        // along with the new kIdB, which makes 2.
        EXPECT_EQ(dao.FilesParsed(), 2U);
        EXPECT_EQ(Ids(ReadTable()).size(), 2U);
    }
    // A file deleted and another one added: same count, but an entry's file is missing.
    fs::remove(MatchFile(kIdA));
    // The table now lists kIdA and kIdB while the folder holds kIdB and idC. Both sides count 2,
    // so only looking for the file of each entry reveals the difference.
    const std::string idC = "0a1b2c3d-0000-4000-8000-00000000000c";
    WriteMatch(MatchFile(idC), Sync(idC));
    {
        MatchDAO dao(files, Hooks());
        dao.Initialise();
        EXPECT_EQ(dao.FilesParsed(), 2U);
        EXPECT_EQ(Ids(ReadTable()), (std::vector<std::string>{kIdB, idC}));
    }
    // An undecodable table.
    ASSERT_TRUE(FileHelper::WriteAtomic(MetaPath(), std::string("\xFF\xFF\xFF")).Ok());
    // Each 0xFF byte has the varint continuation bit set, so the three bytes just written never
    // complete a field key. A table that reads but does not decode is rebuilt from the files.
    MatchDAO dao(files, Hooks());
    dao.Initialise();
    EXPECT_EQ(dao.FilesParsed(), 2U);
    EXPECT_EQ(Ids(ReadTable()), (std::vector<std::string>{kIdB, idC}));
}

// A failed read is not treated like a damaged table: the content may be intact but out of reach,
// so nothing is rebuilt over it. Start-up logs the path, lists nothing and leaves the match file
// in the folder unparsed.
TEST_F(MatchDAOTest, UnreadableTableLeavesAnEmptyTableAndTheFileAlone) {
    fs::create_directories(MetaPath());  // a folder where the file should be: reading fails
    WriteMatch(MatchFile(kIdA), Sync(kIdA));
    MatchDAO dao(files, Hooks());
    dao.Initialise();
    EXPECT_TRUE(dao.LoadedMatchMetaInfo().Entries.empty());
    EXPECT_EQ(dao.FilesParsed(), 0U);
    EXPECT_TRUE(fs::is_directory(MetaPath()));
    EXPECT_NE(log.Text().find("Unable to access " + MetaPath().string()), std::string::npos);
}

TEST_F(MatchDAOTest, VersionZeroChainIsMigratedOnceAndOneWithoutModifiersIsNeverListed) {
    fs::create_directories(Folder());
    // No Version is set, so the record counts as version 0. In that form the drawing mode sits in
    // the match-wide Modifiers while the steps still say Normal; migration copies it into each
    // step and trims spaces and tabs from the characters.
    SavedChainMatch old;
    old.Id = kIdA;
    old.Modifiers = {GameSpecialMode::Invisible};
    SavedChainMatchMeta step;
    step.DrawerChar = "  fox ";
    step.GuessChar = "\towl";
    step.DrawMode = GameSpecialMode::Normal;
    old.Chains[1].push_back(SavedChain{"Ann", {step, step}});
    WriteMatch(MatchFile(kIdA), old);
    SavedSyncMatch noModifiers = Sync(kIdB, 0);
    WriteMatch(MatchFile(kIdB), noModifiers);

    MatchDAO dao(files, Hooks());
    dao.Initialise();
    // kIdB has no modifier to copy into its drawings, so it gets no entry. Its failure is logged
    // under the file name and does not keep the other file from being migrated.
    EXPECT_EQ(Ids(dao.LoadedMatchMetaInfo()), std::vector<std::string>{kIdA});
    EXPECT_NE(log.Text().find("[" + std::string(kIdB) +
                              ".zom] Unable to migrate match file to latest version: No modifiers in old file"),
              std::string::npos);
    auto migrated = std::dynamic_pointer_cast<SavedChainMatch>(ReadMatch(kIdA));
    ASSERT_NE(migrated, nullptr);
    EXPECT_EQ(migrated->Version, 1);
    for (const auto& s : migrated->Chains.find_value(1)->front().Steps) {
        EXPECT_EQ(s.DrawMode, GameSpecialMode::Invisible);
        EXPECT_EQ(s.DrawerChar, "fox");
        EXPECT_EQ(s.GuessChar, "owl");
    }
    EXPECT_EQ(Ids(ReadTable()), std::vector<std::string>{kIdA});
    // The old file stays and is skipped again next time.
    EXPECT_TRUE(fs::exists(MatchFile(kIdB)));
}

// All four files exist before Initialise, so the result does not depend on the order in which the
// folder is walked. The name kIdA is free and "renamed" moves there, the name kIdB is taken and
// "copy" stays, and an id with path separators is not used as a file name.
TEST_F(MatchDAOTest, FileIsMovedToItsIdUnlessThatNameIsTakenAndBadIdsMoveNothing) {
    fs::create_directories(Folder());
    WriteMatch(MatchFile("renamed"), Sync(kIdA));
    WriteMatch(MatchFile("copy"), Sync(kIdB));
    WriteMatch(MatchFile(kIdB), Sync(kIdB));
    WriteMatch(MatchFile("evil"), Sync("../../outside"));
    MatchDAO dao(files, Hooks());
    dao.Initialise();
    EXPECT_TRUE(fs::exists(MatchFile(kIdA)));
    EXPECT_FALSE(fs::exists(MatchFile("renamed")));
    EXPECT_TRUE(fs::exists(MatchFile("copy")));
    EXPECT_TRUE(fs::exists(MatchFile("evil")));
    // An id can occur twice: "copy" and the file named kIdB hold the same one and both are listed.
    // The record with the path-like id gets no entry.
    EXPECT_EQ(Ids(dao.LoadedMatchMetaInfo()), (std::vector<std::string>{kIdA, kIdB, kIdB}));
    dao.DeleteFromDisk("../../outside");
    EXPECT_TRUE(fs::exists(MatchFile("evil")));
    // On disk deletion goes by file name, in the table by id: the file named kIdB is removed and
    // "copy" stays, but both kIdB rows disappear.
    dao.DeleteFromDisk(kIdB);
    EXPECT_FALSE(fs::exists(MatchFile(kIdB)));
    EXPECT_TRUE(fs::exists(MatchFile("copy")));
    EXPECT_EQ(Ids(ReadTable()), std::vector<std::string>{kIdA});
}

// The players and drawings of a Chain round, as the round manager would give them.
struct FakeRound {
    // A chain's starter is looked up by id and the players in its segments by index, so a starter
    // who also draws needs an entry in both maps.
    std::map<std::string, ArchivedPlayer> byId;
    std::map<std::uint8_t, ArchivedPlayer> byIndex;
    std::map<std::int32_t, std::vector<LineInformation>> drawings;

    // The lambdas keep a pointer to this object, so the FakeRound has to outlive the lookups, and
    // later changes to its maps show through them.
    ChainRoundLookups Lookups() {
        ChainRoundLookups l;
        l.playerById = [this](const std::string& id) -> std::optional<ArchivedPlayer> {
            auto it = byId.find(id);
            return it == byId.end() ? std::nullopt : std::optional(it->second);
        };
        l.playerByIndex = [this](std::uint8_t idx) -> std::optional<ArchivedPlayer> {
            auto it = byIndex.find(idx);
            return it == byIndex.end() ? std::nullopt : std::optional(it->second);
        };
        l.drawingLines = [this](std::int32_t id) -> std::optional<std::vector<LineInformation>> {
            auto it = drawings.find(id);
            return it == drawings.end() ? std::nullopt : std::optional(it->second);
        };
        return l;
    }
};

std::shared_ptr<ChainSummary> Summary(const std::string& starterId, std::uint8_t starterIdx, const std::string& start,
                                      std::vector<GameChainPart> parts) {
    auto s = std::make_shared<ChainSummary>();
    s->ChainStarterId = starterId;
    s->ChainStarterIdx = starterIdx;
    s->StartInfo.ChainStartWord = start;
    s->DrawingMode = GameSpecialMode::Weight;
    *s->ChainSegments = std::move(parts);
    return s;
}


TEST_F(MatchDAOTest, ChainRoundsGrowOneFileAndReplaceARoundGivenAgain) {
    MatchDAO dao(files, Hooks());
    dao.Initialise();
    FakeRound round;
    round.byId["pA"] = {"Ann", "A", "fox"};
    round.byIndex[0] = {"Ann", "A", "fox"};
    round.byIndex[1] = {"Bob", "B", "owl"};
    round.drawings[7] = {Stroke(0.1f)};

    // No summaries: the record exists, nothing is written.
    dao.StartOrSetChain(1, "Animals", {}, -1, -1, false, round.Lookups());
    ASSERT_NE(dao.Current(), nullptr);
    EXPECT_FALSE(fs::exists(MatchFile(dao.Current()->Id)));

    dao.StartOrSetChain(1, "Animals", {Summary("pA", 0, "cat", {{0, 7, 1, false, "dog"}, {1, 99, 5, false, "cow"}})},
                        -1, -1, false, round.Lookups());
    const std::string id = dao.Current()->Id;
    auto saved = std::dynamic_pointer_cast<SavedChainMatch>(ReadMatch(id));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->Wordlist, "Animals");
    EXPECT_EQ(saved->PixelArtCanvasWidth, -1);
    const auto* chain = saved->FindChain(1, "Ann");
    ASSERT_NE(chain, nullptr);
    ASSERT_EQ(chain->size(), 2U);
    // Prompts are chained: the first step takes the start word "cat" and the next one the guess
    // before it, so "dog" is both the guess of step 0 and the prompt of step 1.
    EXPECT_EQ((*chain)[0].Prompt, "cat");
    EXPECT_EQ((*chain)[0].Guess, "dog");
    EXPECT_EQ((*chain)[0].GuessNick, "Bob");
    EXPECT_EQ((*chain)[0].DrawerChar, "fox");
    EXPECT_EQ((*chain)[0].Drawing.size(), 1U);
    EXPECT_EQ((*chain)[0].DrawMode, GameSpecialMode::Weight);
    EXPECT_EQ((*chain)[1].Prompt, "dog");
    EXPECT_EQ((*chain)[1].GuessNick, "???");  // guesser 5 left
    EXPECT_EQ((*chain)[1].GuessChar, "");
    // Drawing 99 is not in the round, which leaves the step without strokes but does not drop it.
    EXPECT_TRUE((*chain)[1].Drawing.empty());
    EXPECT_NE(log.Text().find("[Sketchbook][1][0][1] Unable to retrieve playerData from guesser!"), std::string::npos);

    // The same round again replaces it; an unknown starter is keyed by its id.
    dao.StartOrSetChain(1, "Animals", {Summary("pX", 3, "sun", {})}, -1, -1, false, round.Lookups());
    dao.StartOrSetChain(2, "Animals", {Summary("pA", 0, "owl", {{1, 7, 0, false, "bird"}})}, 44, 22, false,
                        round.Lookups());
    saved = std::dynamic_pointer_cast<SavedChainMatch>(ReadMatch(id));
    ASSERT_NE(saved, nullptr);
    // Three calls with summaries leave two rounds, because the second call for round 1 took the
    // place of the first. The whole round is replaced: Ann's chain is gone although the new
    // summary is for another starter.
    EXPECT_EQ(saved->Chains.size(), 2U);
    EXPECT_EQ(saved->FindChain(1, "Ann"), nullptr);
    EXPECT_NE(saved->FindChain(1, "pX"), nullptr);
    EXPECT_EQ(saved->PixelArtCanvasWidth, 44);
    EXPECT_EQ(Ids(ReadTable()), std::vector<std::string>{id});

    // A Sync match right after starts its own record; back in the lobby a new Chain match
    // starts a new one too.
    dao.StartOrSetSync(1, {Stroke(0.2f)}, "Ann", "A", "cat", "Animals", "fox", GameSpecialMode::Normal, -1, -1);
    EXPECT_NE(dao.Current()->Id, id);
    EXPECT_EQ(dao.Current()->GameMode, GameMode::Sync);
    const std::string syncId = dao.Current()->Id;
    // Sync drawings add up within a round where Chain rounds are replaced: the second call for
    // round 1 gives two entries, not one.
    dao.StartOrSetSync(1, {Stroke(0.3f)}, "Bob", "B", "dog", "Animals", "owl", GameSpecialMode::Normal, -1, -1);
    auto sync = std::dynamic_pointer_cast<SavedSyncMatch>(ReadMatch(syncId));
    ASSERT_NE(sync, nullptr);
    EXPECT_EQ(sync->Content.find_value(1)->size(), 2U);
    // Entering the lobby only lets go of the current record; the Chain and Sync entries stay in
    // the list.
    dao.OnActiveScene(GlobalVars::SCENE_ACTIVE_PLATFORM_LOBBY());
    EXPECT_EQ(dao.Current(), nullptr);
    EXPECT_EQ(Ids(dao.LoadedMatchMetaInfo()).size(), 2U);
}

TEST_F(MatchDAOTest, MLRecordAndTestClientsWriteNothing) {
    MatchDAO dao(files, Hooks());
    dao.Initialise();
    // The wordlist name "Nothing" is saved as an empty string.
    dao.StartOrSetML(2, {Stroke(0.1f)}, "Ann", "A", "Nothing", "fox", true, GameSpecialMode::Invisible, 0.75f, false);
    auto ml = std::dynamic_pointer_cast<SavedMLMatch>(ReadMatch(dao.Current()->Id));
    ASSERT_NE(ml, nullptr);
    EXPECT_EQ(ml->Wordlist, "");
    EXPECT_EQ(ml->PixelArtCanvasWidth, 0);
    const auto& meta = ml->Content.find_value(2)->front();
    EXPECT_TRUE(meta.Correct);
    EXPECT_FLOAT_EQ(meta.Confidence, 0.75f);
    EXPECT_EQ(meta.DrawMode, GameSpecialMode::Invisible);

    MatchArchiveHooks hooks = Hooks();
    hooks.isTestClient = [] { return true; };
    // For a test client the record is still made in memory, so Current can be used as usual; the
    // hook only keeps the file from being written.
    MatchDAO testClient(files, hooks);
    testClient.StartOrSetML(1, {}, "Ann", "A", "x", "", false, GameSpecialMode::Normal, 0.1f, false);
    EXPECT_FALSE(fs::exists(MatchFile(testClient.Current()->Id)));
}

}  // namespace
}  // namespace scrivora
