// Tests culture-sensitive matching at full strength.
#include "platform/text/CultureSearch.h"

#include <gtest/gtest.h>

namespace scrivora::platform {
namespace {

TEST(CultureSearch, MatchesByCollationAtFullStrength) {
    struct Case {
        std::u16string_view text, pattern;
        std::size_t from;
        bool found;
        std::size_t start, length;
    };
    const Case cases[] = {
        {u"aaaa", u"aa", 0, true, 0, 2},         {u"aaaa", u"aa", 2, true, 2, 2},      {u"aaaa", u"aa", 3, false, 0, 0},
        {u"ice cream", u" ", 0, true, 3, 1},     {u"Apple", u"apple", 0, false, 0, 0},  // case counts
        {u"caf\u00E9", u"cafe", 0, false, 0, 0},                                        // accents count
        {u"e\u0301", u"e", 0, false, 0, 0},      // no match inside a combining sequence
        {u"e\u0301", u"\u00E9", 0, true, 0, 2},  // canonically equal
        {u"ab\u00ADc", u"abc", 0, true, 0, 4},   // a soft hyphen is ignorable
        {u"\U0001F600 x", u"x", 0, true, 3, 1},  // positions count code units
        {u"abc", u"", 0, false, 0, 0},
    };
    for (const auto& c : cases) {
        const auto match = CultureFindFirst(c.text, c.pattern, c.from, "en_US");
        ASSERT_EQ(match.has_value(), c.found) << c.from;
        if (match) {
            EXPECT_EQ(match->start, c.start);
            EXPECT_EQ(match->length, c.length);
        }
    }
}

}  // namespace
}  // namespace scrivora::platform
