// Tests UTF round trips, malformed input and truncation around surrogate pairs.
#include "platform/text/Utf.h"

#include <gtest/gtest.h>

namespace scrivora::platform {
namespace {

TEST(Utf, RoundTripsAcrossPlanes) {
    const std::string text = "a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80";  // a é 日 😀
    const std::u16string units = Utf8ToUtf16(text);
    ASSERT_EQ(units.size(), 5u);
    EXPECT_EQ(units[3], 0xD83D);
    EXPECT_EQ(units[4], 0xDE00);
    EXPECT_EQ(Utf16ToUtf8(units), text);
    EXPECT_EQ(Utf16Length(text), 5u);
}

TEST(Utf, MalformedInputBecomesReplacement) {
    struct Case {
        std::string in;
        std::u16string out;
    };
    const Case cases[] = {
        {"\xC3", u"\uFFFD"},                      // truncated
        {"\xE6\x97", u"\uFFFD\uFFFD"},            // truncated, then a lone continuation byte
        {"\xC0\xAF", u"\uFFFD\uFFFD"},            // overlong
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
        {"\xFF", u"\uFFFD"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8ToUtf16(c.in), c.out) << c.in.size();
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

TEST(Utf, TruncationNeverSplitsASurrogatePair) {
    const std::u16string text = u"ab\U0001F600c";  // a b 😀 c: 5 units
    struct Case {
        std::size_t max;
        std::u16string_view kept;
    };
    const Case cases[] = {
        {0, u""}, {2, u"ab"}, {3, u"ab"}, {4, u"ab\U0001F600"}, {5, text}, {99, text},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TruncateUtf16(text, c.max), c.kept) << c.max;
        EXPECT_EQ(TruncateUtf8ToUtf16Units(Utf16ToUtf8(text), c.max), Utf16ToUtf8(std::u16string(c.kept))) << c.max;
    }
    // A lone high surrogate at the cut is not half of a pair and is kept.
    const std::u16string lone = {u'a', char16_t(0xD83D), u'b'};
    EXPECT_EQ(TruncateUtf16(lone, 2).size(), 2u);
    // Malformed bytes count as one unit each and come out as U+FFFD.
    EXPECT_EQ(TruncateUtf8ToUtf16Units("\xFFxy", 2), "\xEF\xBF\xBDx");
}

}  // namespace
}  // namespace scrivora::platform
