/*
 * Gives each archive test its own data folder and a set of store hooks whose ids, time and names
 * are predictable. Hooks() binds the store to the fixture's members, so a test steers it through
 * `autosave` and reads back `mainThread` and `boxes`. The remaining helpers write and read the
 * archive's files directly, which lets a test check the disk without going through the store.
 */
#pragma once
// The archive tests' fixture: a fresh app data folder, the store's hooks with fixed ids and
// clock, and the main-thread queue and boxes recorded (they stand in for the runtime's
// queue and the dialog manager).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "core/GlobalVars.h"
#include "platform/codec/ProtoCodec.h"
#include "core/ZoIO.h"
#include "platform/runtime/FileHelper.h"
#include "sketchbook/matches/MatchDAO.h"
#include "testsupport/TempDir.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora::archive_testing {

namespace fs = std::filesystem;
using platform::FileHelper;

inline constexpr const char* kIdA = "0a1b2c3d-0000-4000-8000-00000000000a";
inline constexpr const char* kIdB = "0a1b2c3d-0000-4000-8000-00000000000b";

class ArchiveTest : public ::testing::Test {
protected:
    testsupport::TempDir data;
    // Built from `data`, so it must stay declared after it: members are initialised in declaration
    // order.
    ZoIO files{data.Path()};
    testsupport::ScopedLogCapture log;
    int nextId = 0;
    // Posted actions are only collected; a test that needs their effect has to run them itself.
    std::vector<std::function<void()>> mainThread;
    std::vector<std::string> boxes;
    MatchImageExport autosave = MatchImageExport::None;

    // The mobile flag is global and would otherwise carry over into later tests.
    void TearDown() override { GlobalVars::SetIsMobile(false); }

    fs::path Folder() const { return data.Path() / "Scrivora"; }
    fs::path MetaPath() const { return Folder() / "matchMetaInfo"; }
    fs::path MatchFile(const std::string& name) const { return Folder() / (name + ".zom"); }

    // The hooks capture the fixture, so whatever holds them must not outlive the test.
    MatchArchiveHooks Hooks() {
        MatchArchiveHooks h;
        h.newId = [this] {
            char id[40];
            // The first id ends in 000000000001. An id is 36 characters plus the terminator, which
            // fits the 40 bytes.
            std::snprintf(id, sizeof id, "00000000-0000-4000-8000-%012d", ++nextId);
            return std::optional<std::string>(id);
        };
        h.localTicks = [] { return std::int64_t{638500000000000000}; };
        // Read at each call, so a test can change `autosave` after the hooks were handed out.
        h.autosaveSetting = [this] { return autosave; };
        h.localPlayerId = [] { return std::string("me"); };
        h.localisedModeName = [](GameMode) { return std::string("Chain"); };
        h.postToMainThread = [this](std::function<void()> action) {
            // Allows posting from a worker thread. Only the push is guarded, so a test reads the
            // queue once the posting is over.
            std::lock_guard lock(mainMutex);
            mainThread.push_back(std::move(action));
        };
        h.showInfo = [this](const std::string& key) { boxes.push_back(key); };
        return h;
    }
    std::mutex mainMutex;

    static void WriteMatch(const fs::path& path, const SavedMatch& match) {
        ASSERT_TRUE(FileHelper::WriteAtomic(path, EncodeSavedMatch(match)).Ok());
    }
    static SavedSyncMatch Sync(const std::string& id, std::int32_t version = 1) {
        SavedSyncMatch m;
        m.Id = id;
        m.GameMode = GameMode::Sync;
        m.Version = version;
        m.Content[1].push_back(SavedSyncMatchMeta{"char", "cat", "Ann", {}, "A", GameSpecialMode::Normal});
        return m;
    }
    MatchMetaInfoTable ReadTable() const {
        std::vector<std::uint8_t> bytes;
        // EXPECT instead of ASSERT, because ASSERT can only be used in functions returning void;
        // after a failed read the decoding still runs.
        EXPECT_TRUE(FileHelper::ReadBytes(MetaPath(), bytes).Ok());
        MatchMetaInfoTable table;
        EXPECT_TRUE(platform::proto::DecodeInto(bytes, table));
        return table;
    }
    std::shared_ptr<SavedMatch> ReadMatch(const std::string& id) const {
        std::vector<std::uint8_t> bytes;
        EXPECT_TRUE(FileHelper::ReadBytes(MatchFile(id), bytes).Ok());
        return DecodeSavedMatch(bytes);
    }
    static std::vector<std::string> Ids(const MatchMetaInfoTable& table) {
        std::vector<std::string> ids;
        for (const auto& e : table.Entries) ids.push_back(e->Id);
        // Sorted so that comparisons do not depend on the order of the table's entries.
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

inline LineInformation Stroke(float x) {
    LineInformation line;
    // Stroke(0.1f) runs from (0.1, 0.1) to (0.3, 0.3); a different `x` makes strokes
    // distinguishable.
    line.Points = {{x, 0.1f}, {x + 0.2f, 0.3f}};
    line.BrushSize = 8;
    return line;
}

}  // namespace scrivora::archive_testing
