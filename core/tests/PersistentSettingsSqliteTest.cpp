// Settings written in one "run" and read back in the next, through the real SQLite
// preference store file.
#include <gtest/gtest.h>

#include <cmath>

#include "core/persistence/PersistentCollections.h"
#include "core/persistence/PersistentEnum.h"
#include "core/persistence/PersistentSettings.h"
#include "core/persistence/PersistentVector2.h"
#include "platform/runtime/SqliteKeyValueStore.h"
#include "testsupport/TempDir.h"

namespace scrivora {

// Writes one setting of each type into a SQLite file, reopens the file and reads the values back.
// StartRun stands for a program start and has to be called before the store is used. The settings
// are temporaries built anew for each access, so a value read after the restart comes from the
// file and not from a setting's cache. The raw store entries are compared too, which fixes the
// format on disk.
enum class StoredLanguage : std::int32_t { English = 0, German = 1, Japanese = 7 };
template <>
struct EnumNames<StoredLanguage> {
    // The name is what gets stored. Japanese has the value 7 but sits at index 2, so mixing up
    // number and position would show.
    static constexpr std::array<std::pair<StoredLanguage, std::string_view>, 3> kValues{
        {{StoredLanguage::English, "English"},
         {StoredLanguage::German, "German"},
         {StoredLanguage::Japanese, "Japanese"}}};
};

namespace {

class PersistentSettingsSqliteTest : public ::testing::Test {
protected:
    // Opens the store file as a fresh run would; the previous store is closed first.
    std::shared_ptr<platform::SqliteKeyValueStore> StartRun() {
        // Needed before the next line: a plain assignment would build the new store first and
        // release the old one afterwards, leaving both open on the same file for a moment.
        store_.reset();
        store_ = std::make_shared<platform::SqliteKeyValueStore>(dir_ / "preferences.sqlite");
        // Without a store that persists, the restart checks would prove nothing.
        EXPECT_TRUE(store_->IsPersistent());
        return store_;
    }

    // Declared before the store because members are destroyed in reverse order: the store lets go
    // of its file before the directory goes.
    testsupport::TempDir dir_;
    std::shared_ptr<platform::SqliteKeyValueStore> store_;
};

TEST_F(PersistentSettingsSqliteTest, EveryTypeSurvivesARestart) {
    StartRun();
    PersistentBool(*store_, "b").SetValue(true);
    PersistentInt(*store_, "i", 0).SetValue(-123456);
    PersistentFloat(*store_, "f", 0).SetValue(0.1f);
    // The smallest 64-bit value, written as a subtraction because its digits without the sign do
    // not fit a signed literal.
    PersistentLong(*store_, "l", 0).SetValue(-9223372036854775807LL - 1);
    // The last argument turns trimming on. The read below leaves it off, so the missing outer
    // spaces prove that trimming happened on writing.
    PersistentString(*store_, "s", "", true).SetValue("  Grüße 🎨  ");
    PersistentVector2(*store_, "v", {}).SetValue({-1.5f, 1e30f});
    PersistentEnum<StoredLanguage>(*store_, "e", StoredLanguage::English).SetValue(StoredLanguage::Japanese);
    // The quote inside the first id has to be escaped in the stored JSON.
    PersistentHashSet<std::string>(*store_, "set").SetValue(std::set<std::string>{"id\"1", "id2"});
    PersistentDictionary<std::uint64_t>(*store_, "map")
        .SetValue(std::map<std::string, std::uint64_t>{{"giftHistory", 1735689600000ull}});

    const auto store = StartRun();
    EXPECT_TRUE(PersistentBool(*store_, "b").Value());
    EXPECT_EQ(PersistentInt(*store_, "i", 0).Value(), -123456);
    EXPECT_EQ(PersistentFloat(*store_, "f", 0).Value(), 0.1f);
    EXPECT_EQ(PersistentLong(*store_, "l", 0).Value(), -9223372036854775807LL - 1);
    EXPECT_EQ(PersistentString(*store_, "s", "").Value(), "Grüße 🎨");
    const auto v = PersistentVector2(*store_, "v", {}).Value();
    EXPECT_EQ(v.x, -1.5f);
    EXPECT_EQ(v.y, 1e30f);
    EXPECT_EQ(PersistentEnum<StoredLanguage>(*store_, "e", StoredLanguage::English).Value(), StoredLanguage::Japanese);
    EXPECT_EQ(PersistentHashSet<std::string>(*store_, "set").Value(), (std::set<std::string>{"id\"1", "id2"}));
    EXPECT_EQ(PersistentDictionary<std::uint64_t>(*store_, "map").Value().at("giftHistory"), 1735689600000ull);

    // The store holds the documented encodings.
    EXPECT_EQ(store->GetInt("b"), 1);
    EXPECT_EQ(store->GetString("l"), "-9223372036854775808");
    EXPECT_EQ(store->GetString("e"), "Japanese");
    // A vector has no entry under its own key; x and y are floats under the key plus "x" or "y".
    EXPECT_EQ(store->GetFloat("vx"), -1.5f);
    EXPECT_EQ(store->GetString("set"), R"(["id\"1","id2"])");
    EXPECT_EQ(store->GetString("map"), R"({"giftHistory":1735689600000})");
}

TEST_F(PersistentSettingsSqliteTest, PersistDefaultIfNewWritesOnceOnly) {
    StartRun();
    // Constructing the setting is enough to store 80, since the last argument asks for it and the
    // key is new.
    PersistentInt(*store_, "volume", 80, true);
    PersistentInt(*store_, "volume", 80).SetValue(30);
    StartRun();
    // The key now exists with 30, so the same request leaves it alone.
    EXPECT_EQ(PersistentInt(*store_, "volume", 80, true).Value(), 30);
}

}  // namespace
}  // namespace scrivora
