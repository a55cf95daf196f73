// Tests the list, enum and flattening helpers on small fixtures.
#include "core/collections/CollectionExtensions.h"

#include <gtest/gtest.h>

#include <map>

#include "core/collections/InsertionOrderedMap.h"
#include "core/tests/RandomTestSupport.h"

namespace scrivora {

// The numbers 3 and 4 have no name, which lets the tests pass 3 as a value unknown to the enum.
enum class TestModifier : std::uint8_t { None = 0, Invisible = 1, Gravity = 2, Pixel = 5 };
// The specialization must stand before the first use of EnumExt with this type, and in the
// namespace of the primary template.
template <>
struct EnumNames<TestModifier> {
    // Deliberately not in numeric order: stepping follows the numbers.
    static constexpr std::array<std::pair<TestModifier, std::string_view>, 4> kValues{{
        {TestModifier::Gravity, "Gravity"},
        {TestModifier::None, "None"},
        {TestModifier::Pixel, "Pixel"},
        {TestModifier::Invisible, "Invisible"},
    }};
};

namespace {

TEST(ListExtensionsTest, DequeueGetRemoveAndHash) {
    std::vector<std::string> list{"A", "B"};
    std::string taken;
    EXPECT_TRUE(ListExtensions::TryDequeue(list, taken));
    EXPECT_EQ(taken, "A");
    EXPECT_EQ(list, std::vector<std::string>{"B"});
    std::vector<std::string> empty;
    // `taken` still holds "A" from the call above, so the next check proves that a failed dequeue
    // clears the output.
    EXPECT_FALSE(ListExtensions::TryDequeue(empty, taken));
    EXPECT_EQ(taken, "");

    std::vector<std::string> ab{"A", "B"};
    std::string found;
    EXPECT_TRUE(ListExtensions::TryGet(
        ab, [](const std::string& s) { return s == "B"; }, found));
    EXPECT_EQ(found, "B");
    EXPECT_FALSE(ListExtensions::TryGet(
        ab, [](const std::string&) { return false; }, found));

    std::vector<int> numbers{1, 2, 3, 4};
    std::vector<int> removedOrder;
    // The callback sees 4 before 2: removal runs from the back, while the survivors keep their
    // order.
    ListExtensions::RemoveAll(
        numbers, [](int v) { return v % 2 == 0; }, [&](std::size_t, int v) { removedOrder.push_back(v); });
    EXPECT_EQ(numbers, (std::vector<int>{1, 3}));
    EXPECT_EQ(removedOrder, (std::vector<int>{4, 2}));

    const std::vector<int> oneTwo{1, 2};
    // Pins the exact number, so any change to the hash formula shows up here. A null list hashes
    // to 0; the cast is needed because a bare nullptr gives no element type to deduce.
    EXPECT_EQ(ListExtensions::GetSequenceHashCode(&oneTwo, [](int v) { return v; }), 468040);
    EXPECT_EQ(ListExtensions::GetSequenceHashCode(static_cast<const std::vector<int>*>(nullptr)), 0);
}

TEST(DictionaryExtensionsTest, MaxValueWithRandomTieBreak) {
    testing::FixedByteSource source;
    InsertionOrderedMap<char, std::int32_t> votes;
    votes.Set('A', 2);
    votes.Set('B', 5);
    votes.Set('C', 5);
    char winner = 0;
    std::int32_t max = 0;
    // B and C tie at 5. The queued 1 picks the second of them in insertion order, which is C; a 0
    // would pick B.
    source.QueueInt(1);
    EXPECT_TRUE(DictionaryExtensions::TryGetRandomWithMaxVal(votes, 'Z', winner, max, &source));
    EXPECT_EQ(winner, 'C');
    EXPECT_EQ(max, 5);
    EXPECT_EQ(source.drawn, 4u);

    // A maximum of 0 is still a maximum: the call succeeds and does not fall back to 'Z'.
    std::map<char, std::int32_t> zero{{'A', 0}};
    EXPECT_TRUE(DictionaryExtensions::TryGetRandomWithMaxVal(zero, 'Z', winner, max));
    EXPECT_EQ(winner, 'A');
    EXPECT_EQ(max, 0);
    std::map<char, std::int32_t> none;
    // On an empty map the outputs are overwritten with the fallback and 0, so `winner` no longer
    // holds 'A'.
    EXPECT_FALSE(DictionaryExtensions::TryGetRandomWithMaxVal(none, 'Z', winner, max));
    EXPECT_EQ(winner, 'Z');
    EXPECT_EQ(max, 0);
}

TEST(SortedSetExtensionsTest, SweepLineNeighbours) {
    // Descending order: 1 when the first value is the smaller.
    auto sweep = [](int a, int b) { return a < b ? 1 : (a > b ? -1 : 0); };
    const std::vector<int> set{9, 7, 4};
    // Lower and Higher go by value, not by position: in this descending set the lower neighbour of
    // 7 comes after it.
    EXPECT_EQ(SortedSetExtensions::Lower(set, 7, sweep), 4);
    EXPECT_EQ(SortedSetExtensions::Higher(set, 7, sweep), 9);
    EXPECT_EQ(SortedSetExtensions::Lower(set, 4, sweep), std::nullopt);
    // Same order, but with results of -2 and 2. Lower then finds nothing although 4 is in the set,
    // so comparators for it must return exactly -1, 0 or 1.
    auto wide = [](int a, int b) { return (a < b ? 1 : (a > b ? -1 : 0)) * 2; };
    EXPECT_EQ(SortedSetExtensions::Lower(set, 7, wide), std::nullopt);
}

TEST(EnumExtTest, SteppingFollowsNumericOrder) {
    // In the table None is followed by Pixel, so this holds only if the stepping sorts by number.
    EXPECT_EQ(EnumExt::NextOrFirst(TestModifier::None), TestModifier::Invisible);
    EXPECT_EQ(EnumExt::NextOrFirst(TestModifier::Pixel), TestModifier::None);
    // At the end NextOrFirst wraps to None while NextOrLast stays put. A value without a name,
    // such as 3, steps to the first element.
    EXPECT_EQ(EnumExt::NextOrLast(TestModifier::Pixel), TestModifier::Pixel);
    EXPECT_EQ(EnumExt::NextOrLast(static_cast<TestModifier>(3)), TestModifier::None);
    EXPECT_EQ(EnumExt::Name(TestModifier::Gravity), "Gravity");
    EXPECT_EQ(EnumExt::Name(static_cast<TestModifier>(3)), std::nullopt);
    testing::FixedByteSource source;
    // Index 3 in numeric order is Pixel; in table order it would be Invisible.
    source.QueueInt(3);
    EXPECT_EQ(EnumExt::RandomElement<TestModifier>(&source), TestModifier::Pixel);
}

TEST(FlattenerTest, DepthFirst) {
    const NestedFloats grid{{1.f, 2.f, 3.f}, {4.f, 5.f, 6.f}};
    EXPECT_EQ(Flattener::Flatten(grid), (std::vector<float>{1, 2, 3, 4, 5, 6}));
    // The inner lists have different depths, and the floats still come out from left to right.
    const NestedFloats jagged{NestedFloats{1.f}, NestedFloats{NestedFloats{2.f, 3.f}}, NestedFloats{4.f}};
    EXPECT_EQ(Flattener::Flatten(jagged), (std::vector<float>{1, 2, 3, 4}));
    EXPECT_TRUE(Flattener::Flatten(NestedFloats(std::vector<NestedFloats>{})).empty());
    NestedFloats deep(1.5f);
    // Wraps the single value in 300 nested lists to exercise deep nesting. The value is moved in
    // with push_back because an initializer list would copy the whole nest at each level.
    for (int i = 0; i < 300; ++i) {
        std::vector<NestedFloats> wrapper;
        wrapper.push_back(std::move(deep));
        deep = NestedFloats(std::move(wrapper));
    }
    EXPECT_EQ(Flattener::Flatten(deep), std::vector<float>{1.5f});
}

}  // namespace
}  // namespace scrivora
