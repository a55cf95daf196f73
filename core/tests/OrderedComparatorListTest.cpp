// Tests the sorted list's insertion order, ties and range merges.
#include "core/collections/OrderedComparatorList.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace scrivora {
namespace {

// Checks that the list stays sorted through single adds and range merges, and how lookups, removal
// and direct writes treat that order. Items copies the contents out so that a whole list can be
// compared at once.
std::vector<int> Items(const OrderedComparatorList<int>& list) { return list.ToArray(); }

TEST(OrderedComparatorListTest, AddKeepsOrderAndReturnsIndex) {
    OrderedComparatorList<int> list;
    EXPECT_EQ(list.Add(5), 0u);
    EXPECT_EQ(list.Add(1), 0u);
    EXPECT_EQ(list.Add(3), 1u);
    EXPECT_EQ(Items(list), (std::vector<int>{1, 3, 5}));
}

TEST(OrderedComparatorListTest, EqualElementsGoWhereBisectionMeetsThem) {
    // Compared by the key only; the tag shows where each item landed.
    using Item = std::pair<int, char>;
    // The comparator returns a negative, zero or positive difference, not a less-than result.
    OrderedComparatorList<Item> list([](const Item& a, const Item& b) { return a.first - b.first; });
    EXPECT_EQ(list.Add({1, 'a'}), 0u);
    EXPECT_EQ(list.Add({1, 'b'}), 0u);
    EXPECT_EQ(list.Add({1, 'c'}), 0u);
    // Bisection inserts in front of the first equal element it probes. With one or two items that
    // is index 0, giving "cba"; with three it is the middle, index 1, so 'd' lands between 'c' and
    // 'b'.
    EXPECT_EQ(list.Add({1, 'd'}), 1u);
    std::string order;
    for (const auto& item : list) order += item.second;
    EXPECT_EQ(order, "cdba");
}

TEST(OrderedComparatorListTest, AddRangeMerges) {
    struct Case {
        std::vector<int> start, added, expected;
    };
    // The added values need not be sorted. The cases cover interleaving, an empty start, ranges
    // wholly before or after the list, duplicates on both sides and an empty range.
    const Case cases[] = {
        {{1, 3, 5}, {4, 2}, {1, 2, 3, 4, 5}},
        {{}, {4, 2, 9}, {2, 4, 9}},
        {{5, 6}, {1, 2}, {1, 2, 5, 6}},
        {{1, 2}, {7, 8}, {1, 2, 7, 8}},
        {{1, 3, 3, 5}, {3, 0, 6, 3}, {0, 1, 3, 3, 3, 3, 5, 6}},
        {{2}, {2, 2, 1}, {1, 2, 2, 2}},
        {{1, 3}, {}, {1, 3}},
    };
    for (const auto& c : cases) {
        OrderedComparatorList<int> list(c.start);
        list.AddRange(c.added);
        EXPECT_EQ(Items(list), c.expected);
    }
}

TEST(OrderedComparatorListTest, WithinRange) {
    const OrderedComparatorList<int> list(std::vector<int>{1, 2, 2, 3, 4, 4, 5});
    // Both ends are included, with all their duplicates.
    EXPECT_EQ(list.WithinRange(2, 4), (std::vector<int>{2, 2, 3, 4, 4}));
    EXPECT_EQ(list.WithinRange(6, 9), std::vector<int>{});
    EXPECT_EQ(list.WithinRange(0, 0), std::vector<int>{});
    EXPECT_EQ(list.WithinRange(0, 1), std::vector<int>{1});
    EXPECT_EQ(list.WithinRange(5, 5), std::vector<int>{5});
    // Caught by hand because the message is checked as well; FAIL is reached only if nothing was
    // thrown.
    try {
        (void)list.WithinRange(5, 1);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "min must be <= max");
    }
}

TEST(OrderedComparatorListTest, LookupsAndRemoval) {
    // The constructor sorts its input to 2, 2, 4, 8, which the indexes below refer to.
    OrderedComparatorList<int> list(std::vector<int>{4, 2, 2, 8});
    EXPECT_FALSE(list.Contains(3));
    EXPECT_EQ(list.IndexOf(3), -1);
    EXPECT_EQ(list.IndexOf(2), 0);
    EXPECT_EQ(list.LastIndexOf(2), 1);
    EXPECT_TRUE(list.Remove(2));
    EXPECT_FALSE(list.Remove(7));
    // Remove took only one of the two 2s, leaving 2, 4, 8; this takes the other.
    list.RemoveAt(0);
    EXPECT_EQ(Items(list), (std::vector<int>{4, 8}));
    // Two items remain, so 2 is the first index out of range.
    EXPECT_THROW(list.RemoveAt(2), std::out_of_range);
}

TEST(OrderedComparatorListTest, InsertIsAlwaysRefused) {
    OrderedComparatorList<int> list;
    try {
        list.Insert(0, 1);
        FAIL();
    } catch (const NotImplementedError& e) {
        EXPECT_STREQ(e.what(), OrderedComparatorList<int>::kInsertExceptionMsg);
    }
    EXPECT_EQ(list.Count(), 0u);
}

TEST(OrderedComparatorListTest, SetterWritesInPlaceWithoutMoving) {
    OrderedComparatorList<int> list(std::vector<int>{1, 2, 3});
    // Set does not sort again. The 9 stays in front of 2 and 3, so it is up to the caller to write
    // a value that fits the position; Add bisects on that order.
    list.Set(0, 9);
    EXPECT_EQ(Items(list), (std::vector<int>{9, 2, 3}));
}

}  // namespace
}  // namespace scrivora
