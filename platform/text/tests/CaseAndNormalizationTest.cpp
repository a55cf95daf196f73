// Tests case mapping by locale and normalisation forms.
#include "platform/text/CaseMapping.h"
#include "platform/text/Normalization.h"

#include <gtest/gtest.h>

namespace scrivora::platform {
namespace {

// Checks case mapping and normalisation against written-out results, mostly in tables whose rows
// all go through the same assertions. Non-ASCII text is spelled in escapes, and a literal is split
// where the next letter, such as e, would be read as part of the hex escape. One test changes the
// current locale and puts it back at its end.
TEST(CaseMapping, FollowsTheLocaleRules) {
    struct Case {
        std::string_view text, locale, lower, upper;
    };
    const Case cases[] = {
        {"Istanbul", "en_US", "istanbul", "ISTANBUL"},
        {"Istanbul", "tr", "\xC4\xB1stanbul", "ISTANBUL"},     // dotless ı
        {"istanbul", "tr_TR", "istanbul", "\xC4\xB0STANBUL"},  // dotted İ
        {"Stra\xC3\x9F"
         "e",
         "de",
         "stra\xC3\x9F"
         "e",
         "STRASSE"},  // ß upper-cases to SS
        {"\xC3\x84PFEL", "de", "\xC3\xA4pfel", "\xC3\x84PFEL"},
        {"\xCE\x9F\xCE\xA3", "el", "\xCE\xBF\xCF\x82", "\xCE\x9F\xCE\xA3"},  // final sigma
        {"", "en", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToLower(c.text, c.locale), c.lower) << c.text << " " << c.locale;
        EXPECT_EQ(ToUpper(c.text, c.locale), c.upper) << c.text << " " << c.locale;
    }
}

TEST(CaseMapping, EmptyLocaleMeansTheCurrentOne) {
    const std::string saved = CurrentLocale();
    SetCurrentLocale("tr_TR");
    EXPECT_EQ(ToLower(std::u16string_view(u"I")), u"\u0131");
    SetCurrentLocale("en_GB");
    EXPECT_EQ(CurrentLocale(), "en_GB");
    EXPECT_EQ(ToLower(std::u16string_view(u"I")), u"i");
    // This is reached even after a failed check, because EXPECT_EQ carries on where ASSERT_EQ
    // would return.
    SetCurrentLocale(saved);
}

TEST(Normalization, FormsAndDiacriticRemoval) {
    EXPECT_EQ(Normalize(std::u16string_view(u"e\u0301"), NormalizationForm::NFC), u"\u00E9");
    EXPECT_EQ(Normalize(std::u16string_view(u"\u00E9"), NormalizationForm::NFD), u"e\u0301");
    // The compatibility forms also replace lookalikes: the fullwidth c becomes c and the single
    // ffi ligature becomes three letters. NFC would keep both.
    EXPECT_EQ(Normalize(std::u16string_view(u"\uFF43\uFB03"), NormalizationForm::NFKC), u"cffi");
    EXPECT_EQ(Normalize(std::u16string_view(u"\u2460"), NormalizationForm::NFKD), u"1");

    struct Case {
        std::u16string_view in, out;
    };
    const Case cases[] = {
        {u"Cr\u00E8me br\u00FBl\u00E9e", u"Creme brulee"},
        {u"e\u0301", u"e"},
        {u"\u00F8\u0142\u00DF", u"\u00F8\u0142\u00DF"},  // no decomposition: kept
        {u"\u1EC7", u"e"},                               // two stacked marks
        {u"\U0001F600\u0301", u"\U0001F600"},            // a mark after an astral character
    };
    for (const auto& c : cases) EXPECT_EQ(RemoveDiacritics(c.in), c.out);
    EXPECT_EQ(RemoveDiacritics(std::string_view("\xC3\x89"
                                                "cole")),
              "Ecole");
}

}  // namespace
}  // namespace scrivora::platform
