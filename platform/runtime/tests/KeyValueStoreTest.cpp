// Runs one contract over the memory and SQLite stores, and tests that SQLite values persist across
// a reopen.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/FileHelper.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/runtime/SqliteKeyValueStore.h"
#include "testsupport/TempDir.h"

namespace scrivora::platform {
namespace {

// The same contract for both stores.
class StoreContractTest : public ::testing::TestWithParam<bool> {
protected:
    // Declared before the store and so destroyed after it: the store is gone before its directory
    // object.
    testsupport::TempDir dir;
    std::unique_ptr<KeyValueStore> store;

    void SetUp() override {
        // The parameter picks the store, true for SQLite. Its file lies in a subfolder that the
        // test does not create itself.
        if (GetParam()) {
            store = std::make_unique<SqliteKeyValueStore>(dir / "prefs" / "preferences.sqlite");
        } else {
            store = std::make_unique<MemoryKeyValueStore>();
        }
    }
};

TEST_P(StoreContractTest, RoundTripsEachTypeAndKeepsTypesApart) {
    store->SetInt("volume", -7);
    store->SetInt("max", std::numeric_limits<std::int32_t>::max());
    store->SetFloat("scale", 0.1f);
    store->SetFloat("inf", std::numeric_limits<float>::infinity());
    // The length is given because the text holds a zero byte: built from the bare literal, the
    // string would end after 5 of its 10 bytes. The two bytes before the first space are one UTF-8
    // character.
    store->SetString("name", std::string("Zo\xC3\xAB \0 end", 10));
    store->SetString("empty", "");
    EXPECT_EQ(store->GetInt("volume"), -7);
    EXPECT_EQ(store->GetInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store->GetFloat("scale"), 0.1f);  // exactly the float given
    EXPECT_EQ(store->GetFloat("inf"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(store->GetString("name"), std::string("Zo\xC3\xAB \0 end", 10));
    EXPECT_EQ(store->GetString("empty"), "");
    // A value of another type reads as absent; the fallback applies.
    EXPECT_EQ(store->GetFloat("volume"), std::nullopt);
    EXPECT_EQ(store->GetString("scale"), std::nullopt);
    EXPECT_EQ(store->GetInt("name", 5), 5);
    // Overwriting changes the type.
    store->SetString("volume", "loud");
    EXPECT_EQ(store->GetInt("volume"), std::nullopt);
    EXPECT_EQ(store->GetString("volume"), "loud");
}

TEST_P(StoreContractTest, HasDeleteAndDeleteAll) {
    store->SetInt("a", 1);
    store->SetString("b", "x");
    EXPECT_TRUE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("missing"));
    store->DeleteKey("a");
    // Deleting a key that was never set must pass without an error.
    store->DeleteKey("missing");
    EXPECT_FALSE(store->HasKey("a"));
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("b"));
    store->Save();
}

// Runs each contract test twice, and the lambda turns the parameter into a readable suffix of the
// test name.
INSTANTIATE_TEST_SUITE_P(Stores, StoreContractTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Sqlite" : "Memory"; });

TEST(SqliteKeyValueStoreTest, ValuesPersistAcrossReopen) {
    testsupport::TempDir dir;
    const auto file = dir / "preferences.sqlite";
    {
        // The inner scope destroys this store before the next one opens the file. Save is not
        // called, so closing alone has to keep the values.
        SqliteKeyValueStore store(file);
        // A store that had fallen back to memory would otherwise show up only later, as missing
        // values.
        ASSERT_TRUE(store.IsPersistent());
        store.SetInt("games", 12);
        store.SetFloat("music", 0.75f);
        store.SetString("nick", "Quill");
        store.SetInt("gone", 1);
        store.DeleteKey("gone");
    }
    SqliteKeyValueStore reopened(file);
    EXPECT_EQ(reopened.GetInt("games"), 12);
    EXPECT_EQ(reopened.GetFloat("music"), 0.75f);
    EXPECT_EQ(reopened.GetString("nick"), "Quill");
    EXPECT_FALSE(reopened.HasKey("gone"));
}

TEST(SqliteKeyValueStoreTest, TheFileAndItsJournalAreTheUsersOnly) {
    testsupport::TempDir dir;
    const auto file = dir / "preferences.sqlite";
    {
        std::ofstream loose(file);  // a file left readable by an older version
    }
    // The file already exists with read access for others, so the 0600 expected below shows that
    // opening it tightens the rights and not only that new files are made private.
    std::filesystem::permissions(file, std::filesystem::perms::others_read | std::filesystem::perms::owner_all);
    SqliteKeyValueStore store(file);
    store.SetString("scrivora_deviceId", "0123456789abcdef0123456789abcdef");
    // The write-ahead log holds the written values too and needs the same rights. It is checked
    // while the store is open, because SQLite normally removes it when the last connection closes.
    for (const auto& path : {file, std::filesystem::path(file.string() + "-wal")}) {
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u) << path;
    }
}

constexpr const char* kDeviceKey = "scrivora_deviceId";
constexpr const char* kDeviceId = "0123456789abcdef0123456789abcdef";

std::string Bytes(const std::filesystem::path& file) {
    std::string text;
    // EXPECT and not ASSERT, because a failing ASSERT returns without a value and cannot be used
    // in a function that returns a string.
    EXPECT_TRUE(FileHelper::ReadText(file, text).Ok()) << file;
    return text;
}

// The preference files next to `file` that were set aside.
std::vector<std::filesystem::path> SetAsideBeside(const std::filesystem::path& file) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
        const std::string name = entry.path().filename().string();
        // rfind from position 0 is a prefix test. Names with -wal or -shm are SQLite's side files;
        // leaving them out makes the count one per database set aside.
        if (name.rfind(file.filename().string() + ".damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos)
            found.push_back(entry.path());
    }
    return found;
}

// A store's file with the device id and many rows after it, whose last page is overwritten:
// the damage shows only when that page is read.
void BreakTheLastPage(const std::filesystem::path& file) {
    {
        // Closed at the end of this scope, so that the rows are in the main file and not in the
        // write-ahead log when its bytes are changed.
        SqliteKeyValueStore store(file);
        store.SetString(kDeviceKey, kDeviceId);
        // The numbers run from 1000 to 1199, so the keys have equal length and sort after the
        // device key. 200 values of 200 bytes make 40000 bytes, more than the 8 * 4096 = 32768
        // required below.
        for (int i = 0; i < 200; ++i) store.SetString("zz-filler-" + std::to_string(1000 + i), std::string(200, 'f'));
        store.Save();
    }
    const auto size = std::filesystem::file_size(file);
    ASSERT_GT(size, 8u * 4096u);
    // Opening for both reading and writing keeps the content; for writing alone, the file would be
    // emptied.
    std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
    // 4096 bytes is SQLite's default page size, so exactly the final page is overwritten and the
    // file keeps its length.
    out.seekp(static_cast<std::streamoff>(size - 4096));
    const std::string noise(4096, '\x5a');
    out.write(noise.data(), static_cast<std::streamsize>(noise.size()));
}

// Another program's table under our name: no key constraint, so our writes cannot run.
void WriteATableOfAnotherShape(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The value column has no declared type, so SQLite keeps each value as given: a text, a real
    // number and an integer, one for each type the store knows.
    const std::string sql =
        std::string("CREATE TABLE preferences (key TEXT, value); INSERT INTO preferences VALUES ('") + kDeviceKey +
        "', '" + kDeviceId + "'), ('volume', 0.5), ('games', 7);";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// A file that cannot be used is renamed with the reason and kept byte for byte; a fresh
// file takes its place with every preference still readable (the device id that logs the
// player in among them), and the next start finds nothing to set aside.
TEST(SqliteKeyValueStoreTest, AnUnusableFileIsSetAsideAndAFreshOneKeepsWhatCouldBeRead) {
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
        const char* reason;
        // False for the garbage file, which holds no rows at all; true where the device row lies
        // outside the broken page or the table can still be read.
        bool deviceKept;
    } cases[] = {
        {"garbage", [](const auto& f) { ASSERT_TRUE(FileHelper::WriteAtomic(f, std::string(4096, 'x')).Ok()); },
         "not-a-database", false},
        {"a broken page", BreakTheLastPage, "corrupt", true},
        {"a table of another shape", WriteATableOfAnotherShape, "wrong-table", true},
    };
    for (const auto& c : cases) {
        testsupport::TempDir dir;
        const auto file = dir / "preferences.sqlite";
        c.damage(file);
        // Taken before a store opens the file, to compare with the file set aside.
        const std::string damaged = Bytes(file);
        {
            SqliteKeyValueStore store(file);
            EXPECT_TRUE(store.IsPersistent()) << c.name;
            // ASSERT, because the result is dereferenced in the lines that follow.
            ASSERT_TRUE(store.SetAside()) << c.name;
            EXPECT_EQ(store.SetAside()->reason, c.reason) << c.name;
            const auto aside = SetAsideBeside(file);
            ASSERT_EQ(aside.size(), 1u) << c.name;
            EXPECT_EQ(aside[0], store.SetAside()->path) << c.name;
            EXPECT_NE(aside[0].filename().string().find(c.reason), std::string::npos) << c.name;
            EXPECT_EQ(Bytes(aside[0]), damaged) << c.name;
            EXPECT_EQ(store.GetString(kDeviceKey), c.deviceKept ? std::optional<std::string>(kDeviceId) : std::nullopt)
                << c.name;
            // Read back by the next store, which shows that the fresh file really takes writes.
            store.SetInt("after", 1);
        }
        SqliteKeyValueStore next(file);
        EXPECT_FALSE(next.SetAside()) << c.name;
        EXPECT_EQ(next.GetInt("after"), 1) << c.name;
        EXPECT_EQ(next.GetString(kDeviceKey).has_value(), c.deviceKept) << c.name;
        // Still one: the second start neither set the fresh file aside nor removed the damaged
        // one.
        EXPECT_EQ(SetAsideBeside(file).size(), 1u) << c.name;
    }
    // Values of each type come over from a readable table.
    testsupport::TempDir dir;
    WriteATableOfAnotherShape(dir / "preferences.sqlite");
    SqliteKeyValueStore store(dir / "preferences.sqlite");
    EXPECT_EQ(store.GetFloat("volume"), 0.5f);
    EXPECT_EQ(store.GetInt("games"), 7);
    // The three rows are the device id, volume and games.
    EXPECT_EQ(store.SetAside()->keptPreferences, 3u);
}

TEST(SqliteKeyValueStoreTest, AnUnusableLocationFallsBackToMemory) {
    testsupport::TempDir dir;
    // A plain file stands where a folder is needed, so the path cannot be opened by any user;
    // permission bits would not stop root.
    ASSERT_TRUE(FileHelper::WriteAtomic(dir / "file", "in the way").Ok());
    SqliteKeyValueStore store(dir / "file" / "preferences.sqlite");
    EXPECT_FALSE(store.IsPersistent());
    store.SetString("k", "v");
    EXPECT_EQ(store.GetString("k"), "v");
}

}  // namespace
}  // namespace scrivora::platform
