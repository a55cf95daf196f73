// Tests character classes across scripts and the Unicode regular expressions.
#include "platform/text/CharClass.h"
#include "platform/text/UnicodeRegex.h"

#include <gtest/gtest.h>

namespace scrivora::platform {
namespace {

// Checks the classification of single code points, then regular expressions over UTF-8 and UTF-16
// text. The classification table puts each code point through the category lookup and the letter,
// digit and space predicates together, so a disagreement between them shows up in one row. The
// regex tests compile patterns with default or changed options and look at matches, positions,
// replacement, error text and the bound on matching work.
TEST(CharClass, ClassifiesAcrossScripts) {
    struct Case {
        char32_t cp;
        GeneralCategory category;
        bool letter, digit, space;
    };
    // Near neighbours are listed on purpose to fix the borders: tab and U+0085 are white space
    // although their category is Control, so white space cannot be derived from the separator
    // categories alone.
    const Case cases[] = {
        {U'a', GeneralCategory::LowercaseLetter, true, false, false},
        {U'\u00C4', GeneralCategory::UppercaseLetter, true, false, false},
        {U'\u3042', GeneralCategory::OtherLetter, true, false, false},
        {U'7', GeneralCategory::DecimalDigit, false, true, false},
        {U'\u0663', GeneralCategory::DecimalDigit, false, true, false},  // Arabic-Indic three
        {U'\u00B2', GeneralCategory::OtherNumber, false, false, false},  // superscript two: no digit
        {U' ', GeneralCategory::SpaceSeparator, false, false, true},
        {U'\u00A0', GeneralCategory::SpaceSeparator, false, false, true},
        {U'\u3000', GeneralCategory::SpaceSeparator, false, false, true},
        {U'\u2028', GeneralCategory::LineSeparator, false, false, true},
        {U'\u0085', GeneralCategory::Control, false, false, true},
        {U'\t', GeneralCategory::Control, false, false, true},
        {U'\u200B', GeneralCategory::Format, false, false, false},  // zero width: no white space
        {U'\u202E', GeneralCategory::Format, false, false, false},
        {U'\u0301', GeneralCategory::NonSpacingMark, false, false, false},
        {U'^', GeneralCategory::ModifierSymbol, false, false, false},
        {U'\u00A9', GeneralCategory::OtherSymbol, false, false, false},
        {U'\U0001F600', GeneralCategory::OtherSymbol, false, false, false},
        {0xD83D, GeneralCategory::Surrogate, false, false, false},
    };
    for (const auto& c : cases) {
        // The cast makes a failure print the code point as a hex number, since char32_t is not
        // meant for a narrow stream.
        EXPECT_EQ(CategoryOf(c.cp), c.category) << std::hex << static_cast<uint32_t>(c.cp);
        EXPECT_EQ(IsLetter(c.cp), c.letter) << std::hex << static_cast<uint32_t>(c.cp);
        EXPECT_EQ(IsDecimalDigit(c.cp), c.digit) << std::hex << static_cast<uint32_t>(c.cp);
        EXPECT_EQ(IsWhiteSpace(c.cp), c.space) << std::hex << static_cast<uint32_t>(c.cp);
    }
    EXPECT_TRUE(IsSurrogate(0xDC00));
    EXPECT_TRUE(IsControl(0x7F));
    EXPECT_TRUE(IsFormat(0x2066));
    EXPECT_TRUE(IsUpperCaseLetter(U'\u00C9'));
    EXPECT_FALSE(IsUpperCaseLetter(U'\u01C5'));  // title case
    EXPECT_TRUE(IsLowerCaseLetter(U'\u00DF'));
}

TEST(UnicodeRegex, MatchesUnicodeClassesAndCountsCodeUnits) {
    const auto letters = UnicodeRegex::Compile("\\p{L}+");
    ASSERT_TRUE(letters);
    EXPECT_TRUE(letters->FullMatch(std::string_view("\xC3\xA9t\xC3\xA9")));
    // The letter a matches but the 1 is left over, so a full match fails where Search would
    // succeed.
    EXPECT_FALSE(letters->FullMatch(std::string_view("a1")));
    EXPECT_TRUE(letters->Search(std::string_view("1a")));

    // Positions count UTF-16 units: the emoji before the word takes two.
    const auto found = letters->FindAll(u"\U0001F600ab cd");
    // Stops the test here if the count is wrong, since the lines below index both entries. The
    // emoji fills units 0 and 1, ab 2 and 3, the space 4, so cd starts at 5.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].start, 2u);
    EXPECT_EQ(found[0].length, 2u);
    EXPECT_EQ(found[1].start, 5u);

    // The replacement is literal: "$0" is not a group reference.
    const auto spaces = UnicodeRegex::Compile("\\s+");
    ASSERT_TRUE(spaces);
    // Space, tab and no-break space form one run and give one replacement; the two later spaces
    // give the second. The literal is split because b is a hex digit and would extend the escape
    // before it.
    EXPECT_EQ(spaces->ReplaceAll(std::string_view("a \t\xC2\xA0"
                                                  "b  c"),
                                 std::string_view("$0")),
              "a$0b$0c");
    EXPECT_EQ(spaces->ReplaceAll(std::string_view("abc"), std::string_view("_")), "abc");
}

TEST(UnicodeRegex, OptionsAndErrors) {
    std::string error;
    EXPECT_FALSE(UnicodeRegex::Compile("(unclosed", {}, &error));
    EXPECT_NE(error.find("offset"), std::string::npos);

    RegexOptions insensitive;
    insensitive.caseInsensitive = true;
    EXPECT_TRUE(UnicodeRegex::Compile("stra\xC3\x9F"
                                      "e",
                                      insensitive)
                    ->FullMatch(std::string_view("STRASSE")));

    // The narrow word class: a letter number (Roman numeral) and a spacing mark are no word
    // characters; letters, non-spacing marks, digits and the underscore are, also in sets.
    RegexOptions narrow;
    narrow.letterMarkDigitWordClass = true;
    const auto word = UnicodeRegex::Compile("\\w+", narrow);
    // Inside brackets the narrow class has to join the other members of the set: a-b matches only
    // if both the letters and the hyphen are accepted.
    const auto wordSet = UnicodeRegex::Compile("[\\w-]+", narrow);
    ASSERT_TRUE(word && wordSet);
    // One character or more of each accepted kind: two letters, a non-spacing mark, the underscore
    // as connector punctuation, and an ASCII and an Arabic-Indic digit.
    EXPECT_TRUE(word->FullMatch(std::u16string_view(u"\u00E9e\u0301_9\u0663")));
    EXPECT_FALSE(word->FullMatch(std::u16string_view(u"\u2160")));
    EXPECT_TRUE(UnicodeRegex::Compile("\\w+")->FullMatch(std::u16string_view(u"\u2160")));
    EXPECT_TRUE(wordSet->FullMatch(std::u16string_view(u"a-b")));
    // The pattern is an escaped backslash followed by a plain w, not the word class, so the narrow
    // option must leave it alone.
    EXPECT_TRUE(UnicodeRegex::Compile("\\\\w", narrow)->FullMatch(std::u16string_view(u"\\w")));
}

TEST(UnicodeRegex, CatastrophicBacktrackingIsBounded) {
    RegexOptions bounded;
    bounded.matchTimeLimitSteps = 50;
    // The nested loops can divide 40 letters among themselves in 2^39 ways, and the closing
    // exclamation mark makes the end anchor fail for each of them. An unbounded backtracking
    // search could try them all.
    const auto nested = UnicodeRegex::Compile("(a+)+$", bounded);
    ASSERT_TRUE(nested);
    const std::string input = std::string(40, 'a') + "!";
    EXPECT_FALSE(nested->Search(std::string_view(input)));  // gives up instead of hanging
}

}  // namespace
}  // namespace scrivora::platform
