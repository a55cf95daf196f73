// Tests the typed settings over a real store: defaults, caching, notification and enums.
#include "core/persistence/PersistentSettings.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/persistence/PersistentCollections.h"
#include "core/persistence/PersistentEnum.h"
#include "core/persistence/PersistentVector2.h"
#include "core/TrueFalseNotSet.h"
#include "core/tests/SettingsTestSupport.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora {

// Exercises each setting type against a key-value store, checking both what a setting returns and
// what the store then holds. A setting caches its value, so tests build a second one over the same
// key when they want to read the stored form. The counting store's write counter shows whether
// SetValue reached the store, and subscribed listeners show whether it notified. TestRegion and
// its name table serve the enum cases, including a value with a blank name.
enum class TestRegion : std::uint8_t { Auto = 0, Europe = 1, America = 2, Asia = 3, Unnamed = 9 };
template <>
struct EnumNames<TestRegion> {
    // These texts are the stored form. A stored text that is neither listed here nor a known
    // number reads as the setting's default.
    static constexpr std::array<std::pair<TestRegion, std::string_view>, 5> kValues{{
        {TestRegion::Auto, "Auto"},
        {TestRegion::Europe, "Europe"},
        {TestRegion::America, "America"},
        {TestRegion::Asia, "Asia"},
        {TestRegion::Unnamed, ""},  // defined but nameless: stored as its number
    }};
};

namespace {

using testing::CountingKeyValueStore;

TEST(PersistentSettingsTest, PersistDefaultIfNewWritesWithoutTellingTheListener) {
    CountingKeyValueStore store;
    int calls = 0;
    // The two trues are the default and the request to store it. The key is new, so the
    // constructor itself writes it, as 1.
    PersistentBool flag(
        store, "flag", [&] { ++calls; }, true, true);
    EXPECT_EQ(store.GetInt("flag"), 1);
    EXPECT_EQ(calls, 0);
    PersistentInt plain(store, "plain", 7);
    EXPECT_EQ(plain.Value(), 7);
    // Without that request the default only answers reads and the key stays absent.
    EXPECT_FALSE(store.HasKey("plain"));
}

// Two clients' settings over one key: each reads and writes only the store it was made over.
TEST(PersistentSettingsTest, ASettingKeepsToTheStoreItWasMadeOver) {
    platform::MemoryKeyValueStore mine;
    platform::MemoryKeyValueStore theirs;
    PersistentBool(mine, "b").SetValue(true);
    PersistentInt(mine, "i", 0).SetValue(4);
    PersistentFloat(mine, "f", 0).SetValue(0.5f);
    PersistentLong(mine, "l", 0).SetValue(9);
    PersistentString(mine, "t", "").SetValue("x");
    PersistentEnum<TestRegion>(mine, "e", TestRegion::Auto).SetValue(TestRegion::Asia);
    PersistentVector2(mine, "v", {}).SetValue({1, 2});
    PersistentHashSet<std::string> set(mine, "s");
    set.SetValue(std::set<std::string>{"a"});

    EXPECT_TRUE(PersistentBool(mine, "b").Value());
    EXPECT_EQ(PersistentInt(mine, "i", 0).Value(), 4);
    EXPECT_EQ(PersistentEnum<TestRegion>(mine, "e", TestRegion::Auto).Value(), TestRegion::Asia);
    EXPECT_EQ(PersistentHashSet<std::string>(mine, "s").Value().size(), 1u);
    EXPECT_FALSE(PersistentBool(theirs, "b").Value());
    EXPECT_EQ(PersistentString(theirs, "t", "none").Value(), "none");
    // The vector appears as "vx" and "vy", the two keys it is stored under.
    for (const char* key : {"b", "i", "f", "l", "t", "e", "vx", "vy", "s"}) EXPECT_FALSE(theirs.HasKey(key)) << key;
}

TEST(PersistentSettingsTest, WriteSkipAndNotificationPerType) {
    CountingKeyValueStore store;
    // One table line per setting type. The write function runs twice, and as the functions ignore
    // their argument, the second run repeats the same value; the expected counts cover both runs
    // together.
    struct Row {
        const char* name;
        std::function<void(int)> write;  // write value i
        PersistentWithNotification* setting;
        int expectedWrites;
        int expectedNotifications;
    };
    PersistentBool b(store, "b");
    PersistentInt i(store, "i", 0);
    PersistentEnum<TestRegion> e(store, "e", TestRegion::Auto);
    PersistentFloat f(store, "f", 0);
    PersistentLong l(store, "l", 0);
    PersistentString t(store, "t", "");
    PersistentVector2 v(store, "v", {});
    // The types differ on a repeated value. Bool, int and enum skip the second write but still
    // notify, giving 1 write and 2 notifications; float, long, string and vector do neither.
    Row rows[] = {
        {"bool", [&](int) { b.SetValue(true); }, &b, 1, 2},
        {"int", [&](int) { i.SetValue(5); }, &i, 1, 2},
        {"enum", [&](int) { e.SetValue(TestRegion::Asia); }, &e, 1, 2},
        {"float", [&](int) { f.SetValue(1.5f); }, &f, 1, 1},
        {"long", [&](int) { l.SetValue(0); }, &l, 1, 1},  // first write of 0 is stored though 0 is the default
        {"string", [&](int) { t.SetValue("x"); }, &t, 1, 1},
        {"vector",
         [&](int) {
             v.SetValue({1, 2});
         },
         &v, 2, 1},  // two float keys
    };
    for (auto& row : rows) {
        int notified = 0;
        // The listener refers to a counter that lives for one pass only, so a setting must not be
        // written again after its pass.
        row.setting->SubscribeOnValueChanged([&] { ++notified; });
        // The counter belongs to the store all rows share, so only the difference counts.
        const int before = store.writes;
        row.write(0);
        row.write(1);
        EXPECT_EQ(store.writes - before, row.expectedWrites) << row.name;
        EXPECT_EQ(notified, row.expectedNotifications) << row.name;
    }
    EXPECT_EQ(store.GetString("l"), "0");
    EXPECT_EQ(store.GetFloat("vx"), 1.0f);
    EXPECT_EQ(store.GetFloat("vy"), 2.0f);
    EXPECT_EQ(store.GetString("e"), "Asia");
}

TEST(PersistentSettingsTest, ApproximateFloatAndVectorWritesAreIgnored) {
    CountingKeyValueStore store;
    PersistentFloat f(store, "f", 0);
    f.SetValue(1.0f);
    // A different float from 1.0f, but within the tolerance. Reading back exactly 1.0f shows the
    // write was dropped, while the step to 1.01f is large enough to be stored.
    f.SetValue(1.0000005f);
    EXPECT_EQ(f.Value(), 1.0f);
    f.SetValue(1.01f);
    EXPECT_EQ(f.Value(), 1.01f);
    PersistentVector2 v(store, "v", {});
    v.SetValue({3, 4});
    v.SetValue({3.000001f, 4});
    EXPECT_EQ(v.Value().x, 3.0f);
}

TEST(PersistentSettingsTest, StoredEncodingsReadBack) {
    CountingKeyValueStore store;
    // These entries are written straight to the store, so each read below has to cope with text or
    // numbers no setting produced in this test.
    store.SetInt("b2", 2);  // only exactly 1 is true
    store.SetInt("b1", 1);
    // The magnitude is 2^53 + 1, which a double cannot hold, so a detour through floating point
    // would change the last digit.
    store.SetString("l", "-9007199254740993");
    store.SetString("lbad", "12abc");
    store.SetFloat("vx", 5.0f);  // "vy" missing
    store.SetString("e1", "Europe");
    store.SetString("e2", "Removed");
    store.SetString("e3", "3");
    store.SetString("e4", "  ");
    store.SetString("e5", "9");
    EXPECT_FALSE(PersistentBool(store, "b2", true).Value());
    EXPECT_TRUE(PersistentBool(store, "b1").Value());
    EXPECT_EQ(PersistentLong(store, "l", 1).Value(), -9007199254740993LL);
    // Text that only begins with digits is not read as 12; the default is used.
    EXPECT_EQ(PersistentLong(store, "lbad", 42).Value(), 42);
    // Each component falls back by itself: x comes from the store and y from the default.
    const auto vector = PersistentVector2(store, "v", {1, 7}).Value();
    EXPECT_EQ(vector.x, 5.0f);
    EXPECT_EQ(vector.y, 7.0f);
    EXPECT_EQ(PersistentEnum<TestRegion>(store, "e1", TestRegion::Auto).Value(), TestRegion::Europe);
    // An unknown name gives the default. Asia is chosen here, and America for the blank text
    // below, so that a fallback cannot be confused with the zero value Auto.
    EXPECT_EQ(PersistentEnum<TestRegion>(store, "e2", TestRegion::Asia).Value(), TestRegion::Asia);
    // A number in text form is accepted as well: "3" is Asia.
    EXPECT_EQ(PersistentEnum<TestRegion>(store, "e3", TestRegion::Auto).Value(), TestRegion::Asia);
    EXPECT_EQ(PersistentEnum<TestRegion>(store, "e4", TestRegion::America).Value(), TestRegion::America);
    EXPECT_EQ(PersistentEnum<TestRegion>(store, "e5", TestRegion::Auto).Value(), TestRegion::Unnamed);
    PersistentEnum<TestRegion> nameless(store, "e6", TestRegion::Auto);
    // A blank name could not be read back, so the number is stored, in the form the "e5" case has
    // just read.
    nameless.SetValue(TestRegion::Unnamed);
    EXPECT_EQ(store.GetString("e6"), "9");
}

TEST(PersistentSettingsTest, EnumAllowedValuesAlwaysAllowTheDefault) {
    CountingKeyValueStore store;
    // A defined region, but not among the allowed ones, so the read below gives Auto. Auto is
    // missing from the list too and is accepted because it is the default.
    store.SetString("r", "Asia");
    PersistentEnum<TestRegion> region(store, "r", TestRegion::Auto,
                                      std::vector<TestRegion>{TestRegion::Europe, TestRegion::America});
    EXPECT_EQ(region.Value(), TestRegion::Auto);
    region.SetValue(TestRegion::Europe);
    EXPECT_EQ(region.Value(), TestRegion::Europe);
    EXPECT_EQ(region.AllowedOrDefault(TestRegion::Auto), TestRegion::Auto);
    EXPECT_TRUE(region.HasStoredValue());
}

TEST(PersistentSettingsTest, IntSanitizesOnReadOnly) {
    CountingKeyValueStore store;
    // The clamp runs when the value is read. The store keeps the raw 99 while Value gives 35.
    PersistentInt brush(store, "brushsize", 10, [](std::int32_t v) { return std::clamp(v, 2, 35); });
    brush.SetValue(99);
    EXPECT_EQ(store.GetInt("brushsize"), 99);
    EXPECT_EQ(brush.Value(), 35);
    // Adds to the clamped value: 35 + 1 = 36 is stored, not 100.
    brush.AddOne();
    EXPECT_EQ(store.GetInt("brushsize"), 36);
    // Again from the clamped value: the stored 36 reads as 35, and 35 - 30 = 5. Counting from the
    // raw number would give 6.
    brush.Add(-30);
    EXPECT_EQ(brush.Value(), 5);
}

TEST(PersistentSettingsTest, AutoTrimStoresTrimmedButCachesAsGiven) {
    CountingKeyValueStore store;
    {
        PersistentString name(store, "nick", "", true);
        // The no-break space and the tab are trimmed like plain spaces, but only in the store;
        // this setting goes on returning the text as it was given.
        name.SetValue(" \u00A0Mara\t ");
        EXPECT_EQ(name.Value(), " \u00A0Mara\t ");
    }
    EXPECT_EQ(store.GetString("nick"), "Mara");
    EXPECT_EQ(PersistentString(store, "nick", "", true).Value(), "Mara");  // after a "restart"
}

TEST(PersistentSettingsTest, CollectionsAreJsonAndCacheWhatTheyReturn) {
    CountingKeyValueStore store;
    PersistentHashSet<std::string> muted(store, "muted_users");
    muted.Value().insert("B2");  // filled without assigning back: kept for the run
    muted.Value().insert("A1");
    EXPECT_EQ(muted.Value().size(), 2u);
    // The inserts changed only the cached set, which Value returns by reference. Save is what
    // writes it, in the set's sorted order and not in the order of insertion.
    muted.Save();
    EXPECT_EQ(store.GetString("muted_users"), R"(["A1","B2"])");
    // An empty set removes the key instead of storing "[]".
    muted.SetValue(std::set<std::string>{});
    EXPECT_FALSE(store.HasKey("muted_users"));

    PersistentDictionary<std::uint64_t> gifts(store, "gifts");
    // The largest unsigned 64-bit value, which neither a signed 64-bit integer nor a double could
    // carry through unchanged.
    gifts.SetValue(std::map<std::string, std::uint64_t>{{"x", 18446744073709551615ull}});
    EXPECT_EQ(store.GetString("gifts"), R"({"x":18446744073709551615})");
    EXPECT_EQ(PersistentDictionary<std::uint64_t>(store, "gifts").Value().at("x"), 18446744073709551615ull);
    // Assigning no value removes the key as well.
    gifts.SetValue(std::nullopt);
    EXPECT_FALSE(store.HasKey("gifts"));
}

TEST(PersistentSettingsTest, UnreadableCollectionLogsAndKeepsTheStoredText) {
    CountingKeyValueStore store;
    testsupport::ScopedLogCapture capture;
    // The first text is JSON that breaks off; the second is valid JSON but an array where a
    // dictionary needs an object.
    store.SetString("set", "[1,");
    store.SetString("map", "[\"not a map\"]");
    PersistentHashSet<std::string> set(store, "set");
    PersistentDictionary<int> map(store, "map");
    EXPECT_TRUE(set.Value().empty());
    EXPECT_TRUE(map.Value().empty());
    // One line per failed read; the caller gets an empty collection and no exception.
    ASSERT_EQ(capture.recorder->lines.size(), 2u);
    EXPECT_EQ(capture.recorder->lines[0].rfind(
                  "[09:05:03.007][Zo][Error] Failed to read value from stored HashSet 'set': ", 0),
              0u);
    EXPECT_EQ(capture.recorder->lines[1].rfind(
                  "[09:05:03.007][Zo][Error] Failed to read value from stored Dictionary 'map': ", 0),
              0u);
    // The failed read did not write the empty set back, so the old text is still there.
    EXPECT_EQ(store.GetString("set"), "[1,");
}

TEST(PersistentSettingsTest, StoredNumbersOutOfRangeAreUnreadable) {
    CountingKeyValueStore store;
    testsupport::ScopedLogCapture capture;
    // Too large, negative, fractional and quoted. Cut down to 64 bits, the first would pass as
    // 100, so it has to be refused and not wrapped.
    const char* texts[] = {R"({"x":18446744073709551716})", R"({"x":-1})", R"({"x":1.5})", R"({"x":"7"})"};
    for (const char* text : texts) {
        store.SetString("gifts", text);
        // A new setting on each pass, because an earlier one would answer from its cache.
        EXPECT_TRUE(PersistentDictionary<std::uint64_t>(store, "gifts").Value().empty()) << text;
    }
    EXPECT_EQ(capture.recorder->lines.size(), 4u);
    // One above the largest int32. A single bad element discards the whole set, including the
    // valid 1.
    store.SetString("ints", "[1,2147483648]");
    EXPECT_TRUE(PersistentHashSet<std::int32_t>(store, "ints").Value().empty());
    store.SetString("ints", "[1,-2147483648]");
    EXPECT_EQ(PersistentHashSet<std::int32_t>(store, "ints").Value(), (std::set<std::int32_t>{1, -2147483647 - 1}));
}

TEST(PersistentSettingsTest, TrueFalseNotSet) {
    // While unset, both == and != give false for either bool, much like NaN. Code therefore cannot
    // replace flag != true by !(flag == true).
    TrueFalseNotSet flag;
    EXPECT_FALSE(flag == true);
    EXPECT_FALSE(flag == false);
    EXPECT_FALSE(flag != true);
    EXPECT_FALSE(flag != false);
    // The bool may also stand on the left, with the same result.
    EXPECT_FALSE(true != flag);
    flag.Set(true);
    EXPECT_TRUE(flag == true);
    EXPECT_TRUE(flag != false);
    EXPECT_TRUE(false != flag);
    EXPECT_FALSE(flag != true);
}

TEST(PersistentSettingsTest, ListenersSubscribeFromAnyThread) {
    CountingKeyValueStore store;
    PersistentBool flag(store, "f");
    std::atomic<int> calls{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int n = 0; n < 50; ++n) {
                const auto id = flag.SubscribeOnValueChanged([&] { ++calls; });
                // Drops the listener for even n, 25 of 50 in each thread, which leaves 8 * 25 =
                // 200.
                if (n % 2 == 0) flag.UnsubscribeOnValueChanged(id);
            }
        });
    }
    // All threads must have ended before the count is taken, or it could still change.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(flag.ListenerCount(), 200u);
    flag.SetValue(true);
    // A single change calls each remaining listener once.
    EXPECT_EQ(calls.load(), 200);
}

}  // namespace
}  // namespace scrivora
