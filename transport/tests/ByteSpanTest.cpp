// Checked spans and their endian helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "transport/ByteSpan.h"

namespace scrivora {
namespace {

// Pins down the byte order, range checks and buffer reuse of ByteSpan, then the clamping and text
// helpers. Wrong constructor ranges throw invalid_argument, while access past the end throws
// out_of_range.
TEST(ByteSpanTest, BigAndLittleEndianFixtures) {
    ByteSpan span = ByteSpan::FromBytes(std::vector<std::uint8_t>(10, 0));
    span.WriteBigEndian16(0x0102, 0);
    span.WriteBigEndian48(0x0A0B0C0D0E0FULL, 2);
    EXPECT_EQ(span.ToString(), "1 2 10 11 12 13 14 15 0 0");
    EXPECT_EQ(span.ReadBigEndian16(0), 0x0102);
    EXPECT_EQ(span.ReadBigEndian48(2), 0x0A0B0C0D0E0FULL);
    // The slice covers the bytes 10, 11, 12, 13, and the first is the lowest when read
    // little-endian.
    EXPECT_EQ(span.Slice(2, 4).ReadLittleEndian32(), 0x0D0C0B0Au);
    EXPECT_THROW(span.WriteBigEndian32(1, 8), std::out_of_range);  // would pass the end
}

TEST(ByteSpanTest, RangesAreValidated) {
    auto array = std::make_shared<std::vector<std::uint8_t>>(4, 0);
    EXPECT_THROW(ByteSpan(nullptr, 1, 0), std::invalid_argument);
    EXPECT_THROW(ByteSpan(nullptr, 0, 1), std::invalid_argument);
    EXPECT_THROW(ByteSpan(array, 5, 0), std::invalid_argument);
    EXPECT_THROW(ByteSpan(array, 0, -1), std::invalid_argument);
    EXPECT_THROW(ByteSpan(array, 2, 3), std::invalid_argument);
    ByteSpan whole(array);
    EXPECT_THROW(whole[4], std::out_of_range);
    // The target has three bytes for four, so nothing may be copied.
    EXPECT_THROW(whole.CopyTo(whole.Slice(1)), std::invalid_argument);
    EXPECT_EQ(whole.ReuseSpanIfPossible(2).GetUnderlyingArray(), array);
    // Eight bytes do not fit in the array of four, so a new one is needed.
    EXPECT_NE(whole.ReuseSpanIfPossible(8).GetUnderlyingArray(), array);
    EXPECT_EQ(ByteSpan::Empty.Length(), 0);
}

TEST(ExtensionsTest, ClampsAndText) {
    EXPECT_EQ(Extensions::ClampToInt(7.9f, 0, 10), 7);
    EXPECT_EQ(Extensions::ClampToInt(-7.9f, -10, 10), -7);
    // Infinity ends at the lower bound, not the upper one as plain clamping would give.
    EXPECT_EQ(Extensions::ClampToInt(std::numeric_limits<float>::infinity(), -5, 5), -5);
    // A factor of 2 is held to 1, which gives the end value.
    EXPECT_FLOAT_EQ(Extensions::Lerp(2.0f, 4.0f, 2.0f), 4.0f);
    const std::vector<std::uint8_t> bytes{1, 2, 3};
    EXPECT_EQ(Extensions::AsString(&bytes, 2), "1,2,");
    EXPECT_EQ(Extensions::AsString(nullptr, 2), "");
}

}  // namespace
}  // namespace scrivora
