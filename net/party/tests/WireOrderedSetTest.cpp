// The insertion-ordered set of the shared records: membership and order on both sides of
// the point where it starts an index, removal, copies, and a settings body whose banned
// list repeats ids.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "net/party/GameSpecRecord.h"
#include "net/party/WireOrderedCollections.h"
#include "net/party/tests/PartyTestSupport.h"

namespace scrivora::party_test {
namespace {

template <class T>
std::vector<T> Items(const WireOrderedSet<T>& set) {
    return {set.begin(), set.end()};
}

TEST(WireOrderedSetTest, KeepsFirstPlaceAndRefusesRepeatsAtEverySize) {
    for (int count : {1, 7, 8, 9, 16, 17, 33, 300}) {
        WireOrderedSet<std::string> set;
        std::vector<std::string> expected;
        for (int i = 0; i < count; ++i) {
            const std::string id = "player-" + std::to_string(i * 7919 % 1000);
            ASSERT_TRUE(set.insert(id)) << count << " " << id;
            expected.push_back(id);
            ASSERT_FALSE(set.insert(expected[static_cast<std::size_t>(i) / 2])) << count;
        }
        EXPECT_EQ(set.size(), static_cast<std::size_t>(count));
        EXPECT_EQ(Items(set), expected) << count;
        for (const std::string& id : expected) EXPECT_TRUE(set.contains(id)) << count << " " << id;
        EXPECT_FALSE(set.contains("player-")) << count;
    }
}

TEST(WireOrderedSetTest, EraseKeepsTheRestFindableAndInOrder) {
    WireOrderedSet<std::int32_t> set;
    for (std::int32_t i = 0; i < 40; ++i) set.insert(i * 4096);  // one pattern in the low bits
    for (std::int32_t i = 0; i < 40; i += 3) EXPECT_TRUE(set.erase(i * 4096));
    EXPECT_FALSE(set.erase(0));
    std::vector<std::int32_t> expected;
    for (std::int32_t i = 0; i < 40; ++i) {
        if (i % 3 != 0) expected.push_back(i * 4096);
        EXPECT_EQ(set.contains(i * 4096), i % 3 != 0) << i;
    }
    EXPECT_EQ(Items(set), expected);
    EXPECT_TRUE(set.insert(0));  // back, at the end
    expected.push_back(0);
    EXPECT_EQ(Items(set), expected);

    while (set.size() > 3) set.erase(*set.begin());  // down into the small form
    EXPECT_TRUE(set.contains(0));
    EXPECT_FALSE(set.insert(0));

    const WireOrderedSet<std::int32_t> copy = set;
    set.clear();
    EXPECT_TRUE(set.empty());
    EXPECT_FALSE(set.contains(0));
    EXPECT_TRUE(copy.contains(0));
}

TEST(WireOrderedSetTest, RepeatedBannedIdsDecodeOnceInFirstOrder) {
    DeclareAllForTests();
    GameSpec spec;
    for (int i = 0; i < 20; ++i) spec.BannedPlayerIds.insert("banned-" + std::to_string(i));
    Bytes payload = PayloadOf(spec);
    // The same twenty ids again behind the first record: a second field 14 run.
    GameSpec again;
    for (int i = 19; i >= 0; --i) again.BannedPlayerIds.insert("banned-" + std::to_string(i));
    const Bytes second = PayloadOf(again);
    payload.insert(payload.end(), second.begin() + 1, second.end());

    auto [back, result] = DecodePayload<GameSpec>(payload);
    ASSERT_TRUE(result.Ok()) << result.Error();
    EXPECT_EQ(Items(back->BannedPlayerIds), Items(spec.BannedPlayerIds));
    EXPECT_EQ(Hex(PayloadOf(*back)), Hex(PayloadOf(spec)));
}

}  // namespace
}  // namespace scrivora::party_test
