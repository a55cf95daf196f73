// Pins the peers' hash with fixtures over UTF-16 units, surrogates and float bit patterns.
#include "core/DeterministicHasher.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace scrivora {
namespace {

// Compares the string hash and the running integer hash with fixed numbers, so that a change in
// either algorithm shows up as a failure. FixedStringHash works on UTF-16 units, and its result is
// what DeterministicHasher mixes in for a text. The hasher starts at 17, and each Add multiplies
// the current value by 31 and adds the new part, wrapping at 32 bits. Values of other types are
// first turned into a 32-bit number, doubles by folding their two halves together.
TEST(FixedStringHashTest, FixturesOverUtf16Units) {
    struct Case {
        // The last case is built with an explicit length, so the text really contains the NUL; the
        // hash stops there and equals that of ab.
        std::u16string text;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {u"", 0x162A16FEu},
        {u"a", 0x162CB7BDu},
        {u"abc", 0x418632AAu},
        {std::u16string(u"ab\0cd", 5), static_cast<std::uint32_t>(FixedStringHash(u"ab"))},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<std::uint32_t>(FixedStringHash(c.text)), c.expected);
    }
    // With no units both halves keep their start value: 5381 + 5381 * 1566083941 leaves 371857150
    // in 32 bits, which is 0x162A16FE.
    EXPECT_EQ(FixedStringHash(std::u16string_view()), 371857150);
}

TEST(FixedStringHashTest, Utf8GoesThroughUtf16IncludingSurrogates) {
    EXPECT_EQ(FixedStringHash(std::string_view("abc")), FixedStringHash(u"abc"));
    // U+1F600 enters as its two surrogate units.
    EXPECT_EQ(FixedStringHash(std::string_view("x\xF0\x9F\x98\x80")), FixedStringHash(u"x\xD83D\xDE00"));
    // Units enter unsigned: a unit above 0x7FFF must not be sign-extended.
    std::uint32_t h1 = 5381u * 33u ^ 0xFFFFu;
    // A single unit changes only the first half, 177573 ^ 0xFFFF = 0x24A5A; the second half is
    // still 5381 when it is multiplied.
    EXPECT_EQ(static_cast<std::uint32_t>(FixedStringHash(u"\xFFFF")), h1 + 5381u * 1566083941u);
}

TEST(DeterministicHasherTest, StartAndMixing) {
    EXPECT_EQ(DeterministicHasher().GetHashCode(), 17);
    EXPECT_EQ(DeterministicHasher().Add(0).GetHashCode(), 527);
    EXPECT_EQ(DeterministicHasher().Add(1).Add(2).GetHashCode(), (17 * 31 + 1) * 31 + 2);
    // Reading does not reset; adding continues from the current value.
    DeterministicHasher hasher;
    hasher.Add(5);
    const auto first = hasher.GetHashCode();
    EXPECT_EQ(hasher.Add(7).GetHashCode(), first * 31 + 7);
}

TEST(DeterministicHasherTest, ValueConversions) {
    // Taking the value by copy turns a literal into const char*, so the literal and the
    // std::string checks below cover different types.
    const auto of = [](auto value) { return DeterministicHasher().Add(value).GetHashCode(); };
    EXPECT_EQ(of(std::uint8_t{200}), of(200));
    EXPECT_EQ(of(std::uint8_t{255}), 17 * 31 + 255);
    EXPECT_EQ(of(nullptr), of(0));
    EXPECT_EQ(of(false), of(0));
    EXPECT_EQ(of(true), of(1));
    EXPECT_EQ(of(0xFFFFFFFFu), of(-1));
    EXPECT_EQ(of("abc"), of(FixedStringHash(u"abc")));
    EXPECT_EQ(of(std::string("abc")), of(FixedStringHash(u"abc")));
    EXPECT_EQ(of(static_cast<const char*>(nullptr)), of(0));
}

TEST(DeterministicHasherTest, DoubleFold) {
    EXPECT_EQ(DeterministicHasher::FoldDouble(1.0), 0x3FF00000u);
    EXPECT_EQ(DeterministicHasher::FoldDouble(0.0), 0u);
    // Without special treatment the sign bit of -0.0 would fold to 0x80000000, and two doubles
    // that compare equal would hash differently.
    EXPECT_EQ(DeterministicHasher::FoldDouble(-0.0), 0u);
    const double nan1 = std::numeric_limits<double>::quiet_NaN();
    const double nan2 = -std::nan("0x1234");
    // The usual quiet NaN pattern would fold to 0x7FF80000; both NaNs are mapped to one value
    // instead, whatever their sign and payload.
    EXPECT_EQ(DeterministicHasher::FoldDouble(nan1), 0x7FF00000u);
    EXPECT_EQ(DeterministicHasher::FoldDouble(nan2), 0x7FF00000u);
    // Infinities keep their pattern.
    EXPECT_EQ(DeterministicHasher::FoldDouble(std::numeric_limits<double>::infinity()), 0x7FF00000u);
    EXPECT_EQ(DeterministicHasher::FoldDouble(-std::numeric_limits<double>::infinity()), 0xFFF00000u);
    // 0.1 = 0x3FB999999999999A
    EXPECT_EQ(DeterministicHasher::FoldDouble(0.1), 0x9999999Au ^ 0x3FB99999u);
    EXPECT_EQ(DeterministicHasher().Add(0.0).GetHashCode(), DeterministicHasher().Add(-0.0).GetHashCode());
}

TEST(DeterministicHasherTest, OverflowWraps) {
    DeterministicHasher hasher;
    // Reach 0x7FFFFFFF: 17 * 31 + v = 0x7FFFFFFF.
    hasher.Add(static_cast<std::int32_t>(0x7FFFFFFF - 17 * 31));
    ASSERT_EQ(hasher.GetHashCode(), 0x7FFFFFFF);
    hasher.Add(0);
    // The product leaves 0x7FFFFFE1. It is computed unsigned because signed overflow is undefined
    // in C++.
    EXPECT_EQ(static_cast<std::uint32_t>(hasher.GetHashCode()), 0x7FFFFFFFu * 31u);
    // 0x40000000 * 31 wraps past the sign bit without any error.
    DeterministicHasher other;
    other.Add(static_cast<std::int32_t>(0x40000000 - 17 * 31)).Add(0);
    EXPECT_EQ(static_cast<std::uint32_t>(other.GetHashCode()), 0xC0000000u);
    EXPECT_LT(other.GetHashCode(), 0);
}

}  // namespace
}  // namespace scrivora
