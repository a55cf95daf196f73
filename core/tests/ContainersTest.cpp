// Tests the two-way dictionary, the ordered containers and the weighted table.
#include <gtest/gtest.h>

#include <string>
#include <typeindex>

#include "core/collections/BidirectionalDictionary.h"
#include "core/collections/DropoutList.h"
#include "core/collections/MultiValueDictionary.h"
#include "core/collections/Ring.h"
#include "core/collections/UDictionary.h"
#include "core/collections/WeightedTable.h"

namespace scrivora {
namespace {

using TwoWay = BidirectionalDictionary<int, std::string>;

// Drives six containers through short sequences of calls and compares what they hold with lists
// written out by hand. Pairs copies a two-way map into a vector in iteration order, so one
// comparison covers both content and order. The table-driven dictionary tests build a new map for
// each case, because earlier insertions decide what a later one pushes out. The weighted table
// becomes repeatable by taking a draw function whose result the test sets.
std::vector<std::pair<int, std::string>> Pairs(const TwoWay& map) {
    std::vector<std::pair<int, std::string>> out;
    for (const auto& [first, second] : map) out.emplace_back(first, second);
    return out;
}

TEST(BidirectionalDictionaryTest, EmptyMap) {
    TwoWay map;
    EXPECT_EQ(map.Count(), 0u);
    EXPECT_THROW(map.Get(1), KeyNotFoundError);
    EXPECT_THROW(map.Get(std::string("x")), KeyNotFoundError);
    // A non-default start value makes the reset visible: on a miss TryGetValue clears the out
    // value instead of leaving it alone.
    std::string second = "unchanged";
    EXPECT_FALSE(map.TryGetValue(1, second));
    EXPECT_EQ(second, "");
    map.Remove(1);
    EXPECT_TRUE(Pairs(map).empty());
}

// Both sides are unique, so setting a pair drops any pair that holds either value. In the crossing
// case the map has 1-x and 2-y; setting 1-y drops both and leaves one entry.
TEST(BidirectionalDictionaryTest, RePairingRemovesEarlierPairsOfBothSides) {
    struct Step {
        int first;
        const char* second;
        bool bySecond;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::pair<int, std::string>> expected;
    };
    const Case cases[] = {
        {"same first, new second", {{1, "x", false}, {1, "y", false}}, {{1, "y"}}},
        {"new first, same second", {{1, "x", false}, {2, "x", false}}, {{2, "x"}}},
        {"by second, same second", {{1, "x", true}, {2, "x", true}}, {{2, "x"}}},
        {"crossing pairs", {{1, "x", false}, {2, "y", false}, {1, "y", false}}, {{1, "y"}}},
        {"independent pairs keep their order", {{1, "en", false}, {2, "de", true}}, {{1, "en"}, {2, "de"}}},
    };
    for (const auto& c : cases) {
        TwoWay map;
        for (const auto& step : c.steps) {
            if (step.bySecond) map.Set(std::string(step.second), step.first);
            else
                map.Set(step.first, std::string(step.second));
        }
        EXPECT_EQ(Pairs(map), c.expected) << c.name;
        // Every entry stands in both directions.
        EXPECT_EQ(map.Count(), c.expected.size()) << c.name;
        // Walks the reverse side itself, so that a stale entry there is counted even if the
        // forward pairs look right.
        std::size_t reverseCount = 0;
        for ([[maybe_unused]] const auto& second : map.SecondTypes()) ++reverseCount;
        EXPECT_EQ(reverseCount, map.Count()) << c.name;
        for (const auto& [first, second] : c.expected) {
            EXPECT_EQ(map.Get(first), second) << c.name;
            EXPECT_EQ(map.Get(second), first) << c.name;
        }
    }
}

TEST(BidirectionalDictionaryTest, RemoveNeverOrphansAnEntry) {
    TwoWay map;
    map.Add(1, std::string("x"));
    map.Add(2, std::string("x"));  // takes x over from 1
    map.Remove(1);                 // 1 is gone already: nothing happens
    EXPECT_EQ(map.Get(2), "x");
    EXPECT_EQ(map.Get(std::string("x")), 2);
    map.Remove(std::string("x"));
    EXPECT_EQ(map.Count(), 0u);
    EXPECT_FALSE(map.Contains(2));
}

TEST(BidirectionalDictionaryTest, OrderOfViews) {
    TwoWay map;
    map.Add(1, std::string("en"));
    map.Add(2, std::string("de"));
    // FirstTypes() is called twice, so both calls must give iterators into the same sequence; a
    // fresh copy per call would make the range invalid.
    std::vector<int> firsts(map.FirstTypes().begin(), map.FirstTypes().end());
    std::vector<std::string> seconds(map.SecondTypes().begin(), map.SecondTypes().end());
    EXPECT_EQ(firsts, (std::vector<int>{1, 2}));
    EXPECT_EQ(seconds, (std::vector<std::string>{"en", "de"}));
}

TEST(BidirectionalDictionaryTest, SideWithoutDefaultValue) {
    // The party-message header table pairs message classes with header bytes.
    BidirectionalDictionary<std::type_index, std::uint8_t> headers;
    headers.Add(std::type_index(typeid(int)), std::uint8_t{26});
    headers.Add(std::uint8_t{26}, std::type_index(typeid(float)));
    // std::type_index has no default constructor, so the out value needs some start value; void is
    // neither of the types paired here.
    std::type_index found(typeid(void));
    EXPECT_TRUE(headers.TryGetValue(std::uint8_t{26}, found));
    EXPECT_EQ(found, std::type_index(typeid(float)));
    EXPECT_FALSE(headers.Contains(std::type_index(typeid(int))));
    EXPECT_FALSE(headers.TryGetValue(std::uint8_t{7}, found));
    headers.Remove(std::type_index(typeid(float)));
    EXPECT_EQ(headers.Count(), 0u);
}

TEST(MultiValueDictionaryTest, ListsAreLiveAndKeysStayUntilRemoved) {
    MultiValueDictionary<std::string, int> map;
    EXPECT_FALSE(map.ContainsKey("k"));
    EXPECT_EQ(map.TryGetValue("k"), nullptr);
    // Unlike std::map, operator[] throws for a missing key instead of inserting it.
    EXPECT_THROW(map["k"], KeyNotFoundError);
    EXPECT_THROW(map.RemoveEntry("k", 1), KeyNotFoundError);

    map.Add("k", 1);
    map.Add("k", 2);
    map.Add("k", 1);
    map.Add("j", 5);
    map.Add("a", 6);
    EXPECT_EQ(map.Count(), 3u);
    EXPECT_EQ(map["k"], (std::vector<int>{1, 2, 1}));
    // Only the first match goes: {1, 2, 1} becomes {2, 1}, not {1, 2} or {2}.
    EXPECT_TRUE(map.RemoveEntry("k", 1));
    EXPECT_EQ(map["k"], (std::vector<int>{2, 1}));
    EXPECT_FALSE(map.RemoveEntry("k", 3));

    map.TryGetValue("j")->push_back(7);  // the caller's change is the map's
    EXPECT_EQ(map["j"], (std::vector<int>{5, 7}));

    // Taking out the last value leaves the key with an empty list, so Count() stays at 3 until
    // Remove drops the key.
    EXPECT_TRUE(map.RemoveEntry("a", 6));
    EXPECT_TRUE(map.ContainsKey("a"));
    EXPECT_EQ(map.Count(), 3u);
    std::vector<std::string> keys(map.Keys().begin(), map.Keys().end());
    EXPECT_EQ(keys, (std::vector<std::string>{"k", "j", "a"}));
    EXPECT_TRUE(map.Remove("a"));
    EXPECT_FALSE(map.Remove("a"));
    EXPECT_EQ(map.Count(), 2u);
}

// Flip reverses the direction, so one flipped step right from A gives C. Zero steps return the
// origin without requiring it to be in the ring: X comes back, while one step from X throws.
TEST(RingTest, Neighbours) {
    const Ring<char> ring(std::vector<char>{'A', 'B', 'C'});
    struct Case {
        char origin;
        // Unsigned, so going left needs care: from B at index 1, four steps left is -3, which
        // wraps to index 0 and A. Plain 32-bit subtraction would give 4294967293, which is 1
        // modulo 3, and so B.
        std::uint32_t steps;
        bool right, flip;
        char expected;
    };
    const Case cases[] = {
        {'C', 1, true, false, 'A'},  {'A', 1, false, false, 'C'}, {'A', 1, true, true, 'C'},
        {'B', 4, false, false, 'A'}, {'B', 0, true, false, 'B'},  {'X', 0, true, false, 'X'},
        {'A', 7, true, false, 'B'},  {'B', 7, false, false, 'A'},
    };
    for (const auto& c : cases) {
        const char got = c.right ? ring.GetRight(c.origin, c.steps, c.flip) : ring.GetLeft(c.origin, c.steps, c.flip);
        EXPECT_EQ(got, c.expected) << c.origin << " " << c.steps << (c.right ? " right" : " left");
    }
    EXPECT_THROW(ring.GetRight('X', 1), KeyNotFoundError);

    const Ring<char> duplicates(std::vector<char>{'A', 'B', 'A'});
    // The first A, at index 0, counts as the origin; starting from index 2 would give A on the
    // right.
    EXPECT_EQ(duplicates.GetRight('A', 1), 'B');
    EXPECT_EQ(duplicates.GetLeft('A', 1), 'A');
}

TEST(RingTest, HoldsCopies) {
    std::vector<int> source{1, 2, 3};
    Ring<int> ring;
    ring.ReplaceAll(source);
    source[0] = 9;
    auto data = ring.Data();
    data[1] = 8;
    EXPECT_EQ(ring.Data(), (std::vector<int>{1, 2, 3}));
    ring.Replace(2, 5);
    ring.Remove(1);
    ring.Remove(42);
    EXPECT_EQ(ring.Data(), (std::vector<int>{5, 3}));
}

// The draw is scaled by the sum of the weights and falls into one option's range: a covers 0 up to
// but not including 1, b has no width, c covers the rest up to 4. So 0.2499 becomes 0.9996 and
// picks a, while 0.25 becomes exactly 1 and passes over b to c.
TEST(WeightedTableTest, WalkAndEdgeCases) {
    float nextDraw = 0;
    int draws = 0;
    auto fixed = [&] {
        ++draws;
        return nextDraw;
    };
    WeightedTable<char> table(fixed);
    table.Add('a', 1);
    table.Add('b', 0);
    table.Add('c', 3);
    struct Case {
        float unitDraw;  // times the sum 4
        char expected;
    };
    const Case cases[] = {{0.0f, 'a'}, {0.2499f, 'a'}, {0.25f, 'c'}, {0.99999f, 'c'}};
    for (const auto& c : cases) {
        nextDraw = c.unitDraw;
        EXPECT_EQ(table.Select(), c.expected) << c.unitDraw;
    }
    // A draw at the very end of the range (float drift) falls back to the last positive option.
    nextDraw = 1.0f;
    EXPECT_EQ(table.Select(), 'c');

    WeightedTable<char> single(fixed);
    single.Add('z', 0);
    draws = 0;
    // A single option is returned even with weight 0, and no number is drawn for it.
    EXPECT_EQ(single.Select(), 'z');
    EXPECT_EQ(draws, 0);

    WeightedTable<char> empty(fixed);
    EXPECT_EQ(empty.Select(), std::nullopt);
    // With nothing to pick, SelectIdx returns the number of options, one past the last index: 0
    // here and 2 for the two zero weights below. It must be checked against Count() before it is
    // used as an index.
    EXPECT_EQ(empty.SelectIdx(), 0u);
    WeightedTable<char> zeros(fixed);
    zeros.Add('x', 0);
    zeros.Add('y', 0);
    EXPECT_EQ(zeros.Select(), std::nullopt);
    EXPECT_EQ(zeros.SelectIdx(), 2u);

    WeightedTable<char> sum(fixed);
    sum.Add('p', 2);
    sum.Add('q', 3);
    sum.Remove('p');
    EXPECT_EQ(sum.SumOfWeights(), 3.0f);
    EXPECT_THROW(sum.Remove('p'), std::out_of_range);
    EXPECT_EQ(sum.Count(), 1u);
}

// The default draw is not fixed by the test, so only a rule that holds for any draw is checked: a
// zero weight is not picked.
TEST(WeightedTableTest, DefaultDrawPicksOnlyPositiveWeights) {
    WeightedTable<int> table;
    table.Add(1, 1.0f);
    table.Add(2, 0.0f);
    table.Add(3, 2.0f);
    for (int i = 0; i < 200; ++i) {
        const auto picked = table.Select();
        ASSERT_TRUE(picked);
        EXPECT_NE(*picked, 2);
    }
}

TEST(DropoutListTest, KeepsTheNewestEntries) {
    DropoutList<int> list(3);
    // The fourth entry pushes out 1, the oldest, and index 0 then refers to 2.
    for (int i = 1; i <= 4; ++i) list.Add(i);
    EXPECT_EQ(list.GetEntriesAsList(), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(list[0], 2);
    EXPECT_THROW(list[3], std::out_of_range);
    DropoutList<int> one(1);
    one.Add(1);
    one.Add(2);
    EXPECT_EQ(one.GetEntriesAsList(), std::vector<int>{2});
    try {
        DropoutList<int> none(0);
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Capacity must at least be 1");
    }
}

// Keys and values are paired by index. A repeated key takes the later value and surplus values are
// ignored. Too few values throw only when the gap is reached, so the pairs before it are already
// in the map.
TEST(UDictionaryTest, RefillFromStoredLists) {
    using Map = UDictionary<std::string, std::string>;
    struct Case {
        std::vector<std::string> keys, values;
        std::vector<std::pair<std::string, std::string>> expected;
        bool throws;
    };
    const Case cases[] = {
        {{"English", "German"}, {"a", "b"}, {{"English", "a"}, {"German", "b"}}, false},
        {{"English", "English"}, {"a", "b"}, {{"English", "b"}}, false},
        {{"English", "German"}, {"a"}, {{"English", "a"}}, true},
        {{"English"}, {"a", "b"}, {{"English", "a"}}, false},
    };
    for (const auto& c : cases) {
        Map map;
        map.m_keys = c.keys;
        map.m_values = c.values;
        if (c.throws) {
            EXPECT_THROW(map.OnAfterDeserialize(), std::out_of_range);
            // The lists are released only by a complete refill; after the exception the keys are
            // still there.
            EXPECT_TRUE(map.m_keys.has_value());
        } else {
            map.OnAfterDeserialize();
            EXPECT_FALSE(map.m_keys.has_value());
        }
        std::vector<std::pair<std::string, std::string>> got(map.begin(), map.end());
        EXPECT_EQ(got, c.expected);
    }
}

TEST(UDictionaryTest, SerialiseKeepsExistingListsAndRefillSkipsAFilledMap) {
    UDictionary<std::string, int> map;
    map.Set("b", 2);
    map.Set("a", 1);
    map.OnBeforeSerialize();
    EXPECT_EQ(*map.m_keys, (std::vector<std::string>{"b", "a"}));
    map.Set("c", 3);
    map.OnBeforeSerialize();
    // Existing lists are not rebuilt, so c is in the map but not in the stored keys.
    EXPECT_EQ(map.m_keys->size(), 2u);
    map.OnAfterDeserialize();  // the map holds entries: nothing changes
    EXPECT_EQ(map.Count(), 3u);
    EXPECT_TRUE(map.m_keys.has_value());
}

}  // namespace
}  // namespace scrivora
