// Tests the strong random integers against fixed bytes, empty ranges and a failing source.
#include "core/StrongRandom.h"

#include <gtest/gtest.h>

#include <list>
#include <set>

#include "core/collections/ArrayExtensions.h"
#include "core/tests/RandomTestSupport.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora {
namespace {

using testing::FixedByteSource;

// Feeds known bytes into the integer range logic and the collection helpers built on it, so
// expected values can be worked out by hand. A FixedByteSource is queued with bytes or an int,
// passed in, and then checked through `drawn`, the running total of bytes taken. That total is not
// reset within a test, so later checks compare sums. The platform generator gives unpredictable
// numbers, so its test checks bounds and coverage instead.
TEST(StrongRandomTest, RandIntAgainstFixedBytes) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        std::int32_t min, max, expected;
    };
    // The four bytes form a signed 32-bit number, whose magnitude is taken modulo max - min and
    // added to min. The fifth row reads 256, the width is 5 - (-5) = 10, and -5 + 6 gives 1.
    // INT32_MIN has no positive counterpart in 32 bits, so it has to map to INT32_MAX before the
    // modulo.
    const Case cases[] = {
        {{0x00, 0x00, 0x00, 0x80}, 0, 2147483647, 0},  // INT32_MIN -> 2^31 - 1, mod (2^31 - 1)
        {{0x00, 0x00, 0x00, 0x80}, 0, 1000, 2147483647 % 1000},
        {{0xFF, 0xFF, 0xFF, 0xFF}, 0, 10, 1},  // -1 -> 1
        {{0x0A, 0x00, 0x00, 0x00}, 0, 3, 1},   // little-endian 10
        {{0x00, 0x01, 0x00, 0x00}, -5, 5, -5 + 256 % 10},
        {{0x39, 0x30, 0x00, 0x00}, 100, 200, 100 + 12345 % 100},
        {{0x00, 0x00, 0x00, 0x00}, 0, 1, 0},
    };
    for (const auto& c : cases) {
        FixedByteSource source;
        source.bytes.assign(c.bytes.begin(), c.bytes.end());
        EXPECT_EQ(StrongRandom::RandInt(source, c.min, c.max), c.expected);
        EXPECT_EQ(source.drawn, 4u);
    }
}

TEST(StrongRandomTest, EmptyOrWrappedRangeReturnsMinWithoutDrawing) {
    FixedByteSource source;
    EXPECT_EQ(StrongRandom::RandInt(source, 5, 5), 5);
    EXPECT_EQ(StrongRandom::RandInt(source, 5, 3), 5);
    // In 32-bit arithmetic the width INT32_MAX - INT32_MIN wraps to -1, so the full range is
    // treated like an empty one.
    EXPECT_EQ(StrongRandom::RandInt(source, -2147483647 - 1, 2147483647), -2147483647 - 1);
    EXPECT_EQ(source.drawn, 0u);
    EXPECT_EQ(StrongRandom::RandInt(5, 5), 5);  // the cryptographic source: same rule
}

// The failure ends inside RandInt: the caller gets min and one error line that carries the
// source's message.
TEST(StrongRandomTest, FailingSourceLogsAndReturnsMin) {
    FixedByteSource source;
    testsupport::ScopedLogCapture capture;
    source.fail = true;
    EXPECT_EQ(StrongRandom::RandInt(source, 3, 9), 3);
    ASSERT_EQ(capture.recorder->lines.size(), 1u);
    EXPECT_EQ(capture.recorder->lines[0],
              "[09:05:03.007][Zo][Error] Error when getting strong random number: source broken");
}

TEST(StrongRandomTest, PlatformSourceStaysInRange) {
    // Without a source and with a null one, both the system's generator.
    for (const bool viaNull : {false, true}) {
        // A new set for each variant, so both must reach all seven values from -3 to 3 on their
        // own. With 400 even draws the chance of missing one is about 1 in 10^26.
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) {
            const int value = viaNull ? StrongRandom::RandInt(nullptr, -3, 4) : StrongRandom::RandInt(-3, 4);
            ASSERT_GE(value, -3);
            ASSERT_LT(value, 4);
            seen.insert(value);
        }
        EXPECT_EQ(seen.size(), 7u);
    }
}

TEST(StrongRandomTest, AHandedSourceIsDrawnOnlyWhenGiven) {
    FixedByteSource source;
    source.QueueInt(7);
    // 7 modulo the width 5 is 2.
    EXPECT_EQ(StrongRandom::RandInt(&source, 0, 5), 2);
    EXPECT_EQ(source.drawn, 4u);
    StrongRandom::RandInt(0, 5);  // the system's source, never the handed one
    EXPECT_EQ(source.drawn, 4u);
}

TEST(ArrayExtensionsTest, ShuffleFromTheEnd) {
    FixedByteSource source;  // every draw 0
    std::vector<char> items{'A', 'B', 'C'};
    // With draws of 0 the last open place is swapped with index 0: ABC becomes CBA, then BCA.
    ArrayExtensions::Shuffle(items, &source);
    EXPECT_EQ(items, (std::vector<char>{'B', 'C', 'A'}));
    EXPECT_EQ(source.drawn, 8u);  // n - 1 draws
    std::vector<char> one{'A'};
    ArrayExtensions::Shuffle(one, &source);
    EXPECT_EQ(source.drawn, 8u);
}

TEST(ArrayExtensionsTest, RandomPicks) {
    FixedByteSource source;
    source.QueueInt(4);  // 4 mod 3 = 1
    EXPECT_EQ(ArrayExtensions::RandomElement(std::vector<std::string>{"a", "b", "c"}, &source), "b");
    EXPECT_EQ(ArrayExtensions::RandomElement(std::vector<const char*>{}, &source), nullptr);
    EXPECT_EQ(ArrayExtensions::RandomEnumerableStruct(std::vector<int>{}, 7, &source), 7);
    source.QueueInt(2);
    EXPECT_EQ(ArrayExtensions::RandomEnumerable(std::list<int>{10, 20, 30}, &source), 30);  // unsized range copied
    // Starts at 0 so that the 9 below proves the default is written even though the call returns
    // false.
    std::uint8_t out = 0;
    EXPECT_FALSE(
        ArrayExtensions::TryGetRandomEnumerableStruct(std::vector<std::uint8_t>{}, std::uint8_t{9}, out, &source));
    EXPECT_EQ(out, 9);
    EXPECT_EQ(source.drawn, 8u);  // the empty ones drew nothing
}

TEST(ArrayExtensionsTest, SmallListOperations) {
    std::vector<int> list{1, 2, 3, 2};
    // Only the first 2 is replaced; the one at the end stays.
    ArrayExtensions::Replace(list, 2, 9);
    EXPECT_EQ(list, (std::vector<int>{1, 9, 3, 2}));
    ArrayExtensions::Replace(list, 7, 0);
    EXPECT_EQ(list, (std::vector<int>{1, 9, 3, 2}));
    ArrayExtensions::Replace(static_cast<std::vector<int>*>(nullptr), 1, 2);

    std::set<int> set{1};
    ArrayExtensions::AddRange(set, std::vector<int>{1, 2, 2});
    EXPECT_EQ(set, (std::set<int>{1, 2}));
    EXPECT_EQ(ArrayExtensions::AddArrayElem(std::vector<int>{1}, 2), (std::vector<int>{1, 2}));

    std::string a = "A", b = "B";
    std::vector<const std::string*> withNull{&a, nullptr, &b};
    std::string visited;
    // The callback dereferences its argument, so the null entry has to be skipped before the call.
    ArrayExtensions::ForEach(withNull, [&](const std::string* s) { visited += *s; });
    EXPECT_EQ(visited, "AB");
    testsupport::ScopedLogCapture capture;
    ArrayExtensions::ForEach(static_cast<const std::vector<int>*>(nullptr), [](int) {});
    ASSERT_EQ(capture.recorder->lines.size(), 1u);
    EXPECT_NE(capture.recorder->lines[0].find("Called ForEach on a null collection!"), std::string::npos);

    const std::vector<std::string> fruit{"apple", "pear"};
    EXPECT_EQ(ArrayExtensions::GetIndexContaining(fruit, "ea"), 1);
    EXPECT_EQ(ArrayExtensions::GetIndexContaining(fruit, "x"), -1);
    // An index past the end falls back to element 0, which an empty vector does not have, hence
    // the exception below.
    EXPECT_EQ(ArrayExtensions::GetIndexOrFirst(fruit, 5), "apple");
    EXPECT_THROW(ArrayExtensions::GetIndexOrFirst(std::vector<int>{}, 0), std::out_of_range);
}

}  // namespace
}  // namespace scrivora
