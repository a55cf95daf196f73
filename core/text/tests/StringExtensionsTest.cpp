// Tests the text helpers: wrappers, colour rounding, cuts around emoji and culture-sensitive
// searches.
#include "core/text/StringExtensions.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace scrivora {
namespace {

using SE = StringExtensions;

// Every expected string is compared exactly, so a changed tag or digit case fails here. Without a
// colour, Colored and Marked return the text bare instead of wrapping it in an empty tag.
TEST(StringExtensions, RichTextWrappers) {
    EXPECT_EQ(SE::Bold("a"), "<b>a</b>");
    EXPECT_EQ(SE::Italic("a"), "<i>a</i>");
    EXPECT_EQ(SE::StruckThrough("a"), "<s>a</s>");
    EXPECT_EQ(SE::NoBreak("a"), "<nobr>a</nobr>");
    EXPECT_EQ(SE::Invisible("a"), "<alpha=#00>a<alpha>");
    EXPECT_EQ(SE::Sized("3/4", 40), "<size=40>3/4</size>");
    EXPECT_EQ(SE::Sized("x", -2), "<size=-2>x</size>");
    EXPECT_EQ(SE::Colored("hi"), "hi");
    EXPECT_EQ(SE::Marked("hi"), "hi");
    EXPECT_EQ(SE::Colored("hi", platform::Color{1, 0, 0, 1}), "<color=#FF0000FF>hi</color>");
    // Half alpha is 0.5 * 255 = 127.5, which rounds to 128 and is written as 80.
    EXPECT_EQ(SE::Marked("hi", platform::Color{0, 0, 1, 0.5f}), "<mark=#0000FF80>hi</mark>");
    EXPECT_EQ(SE::Styled("x", FontStyle::Normal), "x");
    EXPECT_EQ(SE::Styled("x", FontStyle::Bold), "<b>x</b>");
    EXPECT_EQ(SE::Styled("x", FontStyle::Italic), "<i>x</i>");
    // Bold is applied first and italic around it, so the nesting order is part of the expected
    // result.
    EXPECT_EQ(SE::Styled("x", FontStyle::BoldItalic), "<i><b>x</b></i>");
    // The value 4 matches none of the styles above; it has to throw rather than come back as
    // unstyled text.
    EXPECT_THROW(SE::Styled("x", static_cast<FontStyle>(4)), std::out_of_range);
}

TEST(StringExtensions, ColourDigitsRoundHalfToEvenAndClamp) {
    // The products are exactly 127.5, 2.5, 0.5 and 4.5: ties go to the even neighbour.
    EXPECT_EQ(SE::ColorToHex({0.5f, 2.5f / 255.0f, -1.0f, 7.0f}), "800200FF");  // and clamped
    // Here the ties go down: 0.5 becomes 0 and 4.5 becomes 4, where rounding half up would give 01
    // and 05.
    EXPECT_EQ(SE::ColorToHex({0.5f / 255.0f, 4.5f / 255.0f, 1, 0}), "0004FF00");
}

// An opening tag is enough, closed or not, and a closing tag alone does not count. Case matters,
// so "<B>" is plain text.
TEST(StringExtensions, IsTextStyledIsOrdinal) {
    EXPECT_TRUE(SE::IsTextStyled("a <b>b</b>"));
    EXPECT_TRUE(SE::IsTextStyled("<size=20>x"));
    EXPECT_TRUE(SE::IsTextStyled("<alpha=#00>"));
    EXPECT_FALSE(SE::IsTextStyled("</b>"));
    EXPECT_FALSE(SE::IsTextStyled("<B>"));
    EXPECT_FALSE(SE::IsTextStyled(""));
}

TEST(StringExtensions, TruncateCountsUnitsAndKeepsPairsWhole) {
    struct Case {
        std::string_view in;
        int max;
        std::string_view out;
    };
    const Case cases[] = {
        {"abcdef", 3, "abc"},
        {"abcdef", 6, "abcdef"},
        {"abcdef", 10, "abcdef"},
        {"abcdef", 0, ""},
        {"", 0, ""},
        {"\xC3\xA9t\xC3\xA9", 2, "\xC3\xA9t"},  // é counts as one unit, not two bytes
        // "ab😀": the emoji takes units 2 and 3; a cut at 3 would split it and is made at 2.
        {"ab\xF0\x9F\x98\x80", 3, "ab"},
        {"ab\xF0\x9F\x98\x80", 4, "ab\xF0\x9F\x98\x80"},
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 3, "\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases) EXPECT_EQ(SE::Truncate(c.in, c.max), c.out) << c.in << " " << c.max;
    // A negative limit is an error, whereas a limit of 0 yields the empty text.
    EXPECT_THROW(SE::Truncate("abc", -1), std::invalid_argument);
}

// After a match the search resumes behind it: in "aaaa" the match at 0 covers units 0 and 1, so
// the next is at 2 and the one at 1 is not reported.
TEST(StringExtensions, AllIndexesOfCountsUnitsWithoutOverlap) {
    EXPECT_EQ(SE::AllIndexesOf("aaaa", "aa"), (std::vector<int>{0, 2}));
    EXPECT_EQ(SE::AllIndexesOf("ice cream cone", " "), (std::vector<int>{3, 9}));
    EXPECT_EQ(SE::AllIndexesOf("abc", "x"), std::vector<int>{});
    // The emoji takes units 0 and 1 and é takes unit 3, which puts the blanks at 2 and 4. Byte
    // offsets would be 4 and 7.
    EXPECT_EQ(SE::AllIndexesOf("\xF0\x9F\x98\x80 \xC3\xA9 x", " "), (std::vector<int>{2, 4}));
    // Culture-sensitive: a soft hyphen inside a match is ignored, case is not.
    EXPECT_EQ(SE::AllIndexesOf("ab\xC2\xAD"
                               "c abc ABC",
                               "abc"),
              (std::vector<int>{0, 5}));
    // An empty search text must throw. The exception is caught by hand because its message is
    // checked too, as a substring so that other text may surround it.
    try {
        SE::AllIndexesOf("abc", "");
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("the string to find may not be empty"), std::string::npos);
    }
}

TEST(StringExtensions, SmallTextHelpers) {
    EXPECT_EQ(SE::GetValueOrDefault("", "none"), "none");
    // Only the empty text is replaced by the default; a single blank counts as a value.
    EXPECT_EQ(SE::GetValueOrDefault(" ", "none"), " ");
    EXPECT_EQ(SE::GenerateCharString(U'_', 3), "___");
    // The count is in characters, not bytes: two é make four bytes of UTF-8.
    EXPECT_EQ(SE::GenerateCharString(U'\u00E9', 2), "\xC3\xA9\xC3\xA9");
    EXPECT_EQ(SE::GenerateCharString(U'x', 0), "");
    EXPECT_THROW(SE::GenerateCharString(U'x', -1), std::invalid_argument);

    struct Case {
        std::string_view text;
        bool smart;
    };
    // A brace of either kind, a real tab or line feed, or a backslash followed by n or t makes a
    // text smart. A doubled backslash in these literals is one backslash in the text, and one at
    // the very end has nothing after it to form a pair.
    const Case smart[] = {
        {"{0} points", true}, {"a\\nb", true},  {"a\\tb", true}, {"tab\there", true}, {"line\nfeed", true},
        {"x}", true},         {"a\\bc", false}, {"50%", false},  {"", false},         {"ends\\", false},
    };
    for (const auto& c : smart) EXPECT_EQ(SE::ShouldBeSmart(c.text), c.smart) << c.text;
}

TEST(StringExtensions, CharacterClassTests) {
    EXPECT_TRUE(SE::IsSingleASCIIChar("a"));
    EXPECT_FALSE(SE::IsSingleASCIIChar("1"));
    EXPECT_FALSE(SE::IsSingleASCIIChar("ab"));
    EXPECT_FALSE(SE::IsSingleASCIIChar("\xC3\xA9"));
    EXPECT_TRUE(SE::IsSingleASCIICharOrDigit("7"));
    EXPECT_FALSE(SE::IsSingleASCIICharOrDigit("-"));

    // Upper-case letters beyond ASCII pass, while blanks and digits fail. The empty text passes as
    // it holds no offending character, so a true result does not prove there is a letter.
    EXPECT_TRUE(SE::IsOnlyUppercaseRomanLetters("HELLO"));
    EXPECT_FALSE(SE::IsOnlyUppercaseRomanLetters("HELLO WORLD"));
    EXPECT_TRUE(
        SE::IsOnlyUppercaseRomanLetters("\xC3\x89"
                                        "COLE"));  // ÉCOLE
    EXPECT_FALSE(SE::IsOnlyUppercaseRomanLetters("HELLo"));
    EXPECT_FALSE(SE::IsOnlyUppercaseRomanLetters("A1"));
    EXPECT_TRUE(SE::IsOnlyUppercaseRomanLetters(""));

    // The empty text passes here too, so a caller that needs a number must check for emptiness
    // itself.
    EXPECT_TRUE(SE::IsOnlyNumber(""));
    EXPECT_TRUE(SE::IsOnlyNumber("0123"));
    EXPECT_TRUE(SE::IsOnlyNumber("\xD9\xA3\xD9\xA4"));  // Arabic-Indic digits
    EXPECT_FALSE(SE::IsOnlyNumber("12a"));
    EXPECT_FALSE(SE::IsOnlyNumber("\xC2\xB2"));  // superscript two

    EXPECT_TRUE(CharExtensions::IsASCIIChar(u'Z'));
    EXPECT_FALSE(CharExtensions::IsASCIIChar(u'\u00C4'));
    EXPECT_TRUE(CharExtensions::IsASCIICharOrDigit(u'0'));
    EXPECT_TRUE(CharExtensions::IsDigit(u'9'));
    // U+0663 is refused here although IsOnlyNumber accepts it above: this check is limited to
    // ASCII digits.
    EXPECT_FALSE(CharExtensions::IsDigit(u'\u0663'));
}

TEST(StringExtensions, MailAddresses) {
    struct Case {
        std::string_view address;
        bool valid;
    };
    // The refused addresses each probe one limit: brackets around an IP address, an octet above
    // 255, a six-letter top-level domain, a host without a dot, and a local part of only a plus
    // sign. The one ending in a line feed checks that the whole text must match, since "$" in many
    // regex dialects also matches just before a final line feed.
    const Case cases[] = {
        {"a@bc.de", true},
        {"first.last@example.com", true},
        {"ab+c@example.org", true},
        {"name@192.168.0.1", true},
        {"j\xC3\xBCrgen@example.de", true},  // \w takes any letter
        {"name@[192.168.0.1]", false},
        {"name@192.168.0.256", false},
        {"name@example.museum", false},
        {"name@localhost", false},
        {"+@example.com", false},
        {"", false},
        {"a@b.com\n", false},
        {"no-at-sign.com", false},
    };
    for (const auto& c : cases) EXPECT_EQ(SE::IsMailAddress(c.address), c.valid) << c.address;
}

}  // namespace
}  // namespace scrivora
