#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>

#include "platform/runtime/FileHelper.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/runtime/SqliteKeyValueStore.h"
#include "testsupport/TempDir.h"

namespace scrivora::platform {
namespace {

// The same contract for both stores.
class StoreContractTest : public ::testing::TestWithParam<bool> {
protected:
    testsupport::TempDir dir;
    std::unique_ptr<KeyValueStore> store;

    void SetUp() override {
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
    store->DeleteKey("missing");
    EXPECT_FALSE(store->HasKey("a"));
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("b"));
    store->Save();
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreContractTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Sqlite" : "Memory"; });

TEST(SqliteKeyValueStoreTest, ValuesPersistAcrossReopen) {
    testsupport::TempDir dir;
    const auto file = dir / "preferences.sqlite";
    {
        SqliteKeyValueStore store(file);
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
    std::filesystem::permissions(file, std::filesystem::perms::others_read | std::filesystem::perms::owner_all);
    SqliteKeyValueStore store(file);
    store.SetString("scrivora_deviceId", "0123456789abcdef0123456789abcdef");
    for (const auto& path : {file, std::filesystem::path(file.string() + "-wal")}) {
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u) << path;
    }
}

TEST(SqliteKeyValueStoreTest, ADamagedFileIsReportedLeftAloneAndTheStoreWorksInMemory) {
    testsupport::TempDir dir;
    const auto file = dir / "preferences.sqlite";
    const std::string garbage(4096, 'x');
    ASSERT_TRUE(FileHelper::WriteAtomic(file, garbage).Ok());
    SqliteKeyValueStore store(file);
    EXPECT_FALSE(store.IsPersistent());
    store.SetInt("a", 3);
    EXPECT_EQ(store.GetInt("a"), 3);
    store.Save();
    std::string after;
    ASSERT_TRUE(FileHelper::ReadText(file, after).Ok());
    EXPECT_EQ(after, garbage);
}

TEST(SqliteKeyValueStoreTest, AnUnusableLocationFallsBackToMemory) {
    testsupport::TempDir dir;
    ASSERT_TRUE(FileHelper::WriteAtomic(dir / "file", "in the way").Ok());
    SqliteKeyValueStore store(dir / "file" / "preferences.sqlite");
    EXPECT_FALSE(store.IsPersistent());
    store.SetString("k", "v");
    EXPECT_EQ(store.GetString("k"), "v");
}

}  // namespace
}  // namespace scrivora::platform
