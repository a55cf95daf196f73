// Tests the tolerant word comparison over case, blanks, accents and locales.
#include "core/text/FoldingTables.h"
#include "core/text/StringExtensions.h"

#include "platform/text/CaseMapping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>

namespace scrivora {
namespace {

using SE = StringExtensions;

// Sets the current locale for one test and restores it.
class LiberalEqualTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = platform::CurrentLocale();
        platform::SetCurrentLocale("en_US");
    }
    void TearDown() override { platform::SetCurrentLocale(saved_); }

private:
    std::string saved_;
};

struct Pair {
    std::optional<std::string_view> a;
    std::optional<std::string_view> b;
    bool equal;
};

TEST_F(LiberalEqualTest, CascadeOfGuessesAndWords) {
    const Pair pairs[] = {
        // absent and empty texts
        {std::nullopt, std::nullopt, true},
        {std::nullopt, "", false},
        {"", "   ", true},
        // case and white space around the word, never inside it
        {" Apple ", "apple", true},
        {"APPLE\t\n", "apple", true},
        {"\xE3\x80\x80"
         "apple\xC2\xA0",
         "apple", true},  // ideographic and no-break spaces
        {"ice cream", "icecream", false},
        {"ice  cream", "ice cream", false},
        {"apple", "apples", false},
        {"appel", "apple", false},
        // diacritics, ligatures and letters folded to two
        {"\xC3\x84pfel", "aepfel", true},  // Äpfel
        {"\xC3\x84pfel", "apfel", false},
        {"Stra\xC3\x9F"
         "e",
         "strasse", true},
        {"Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
         "e",
         "creme brulee", true},
        {"\xC5\x92uvre", "oeuvre", true},                       // Œuvre
        {"\xEF\xBD\x83\xEF\xBD\x81\xEF\xBD\x94", "cat", true},  // full-width ｃａｔ
        {"e\xCC\x81", "\xC3\xA9", false},                       // e + combining acute is not é
        {"e\xCC\x81", "e", false},                              // and the mark is not removed
        {"\xC3\xA9t\xC3\xA9", "ete", true},
        // kana
        {"\xE3\x83\x8D\xE3\x82\xB3", "\xE3\x81\xAD\xE3\x81\x93", true},  // ネコ / ねこ
        {"\xE3\x81\xAD\xE3\x81\x93", "neko", true},
        {"\xE3\x83\x8D\xE3\x82\xB3", "neko", true},
        {"\xE3\x81\x8D\xE3\x82\x83", "kiya", true},  // きゃ
        {"\xE3\x81\x8D\xE3\x82\x83", "kya", false},
        {"\xE3\x81\x8C\xE3\x81\xA3\xE3\x81\x93\xE3\x81\x86", "gatsukou", true},  // がっこう
        {"\xE3\x83\xA9\xE3\x83\xBC\xE3\x83\xA1\xE3\x83\xB3", "ramen", false},    // ラーメン keeps ー
        {"\xEF\xBE\x88\xEF\xBD\xBA", "neko", false},                             // half-width katakana has no entry
        // emoji and other astral characters compare as they are
        {"\xF0\x9F\x90\xB1", "\xF0\x9F\x90\xB1", true},
        {" \xF0\x9F\x90\xB1 ", "\xF0\x9F\x90\xB1", true},
        {"\xF0\x9F\x90\xB1", "\xF0\x9F\x90\xB6", false},
        {"cat\xF0\x9F\x90\xB1", "CAT\xF0\x9F\x90\xB1", true},
        // malformed bytes become U+FFFD on both sides
        {"a\xFF", "A\xFE", true},
    };
    for (const auto& p : pairs) {
        const std::string label = std::string(p.a.value_or("<absent>")) + " | " + std::string(p.b.value_or("<absent>"));
        EXPECT_EQ(SE::LiberalEqual(p.a, p.b), p.equal) << label;
        EXPECT_EQ(SE::LiberalEqual(p.b, p.a), p.equal) << "reversed: " << label;
    }
}

TEST_F(LiberalEqualTest, LowerCasingFollowsTheCurrentLocale) {
    // Under Turkish rules I lower-cases to the dotless ı, which folds back to i.
    platform::SetCurrentLocale("tr_TR");
    EXPECT_TRUE(SE::LiberalEqual("Istanbul", "istanbul"));
    EXPECT_TRUE(SE::LiberalEqual("\xC4\xB0zmir", "izmir"));  // İzmir
    EXPECT_TRUE(SE::LiberalEqual("KIR", "k\xC4\xB1r"));      // kır
    platform::SetCurrentLocale("en_US");
    EXPECT_TRUE(SE::LiberalEqual("KIR", "k\xC4\xB1r"));  // ı folds to i either way
}

TEST_F(LiberalEqualTest, ContainsVariants) {
    EXPECT_TRUE(SE::LiberalEqualOrContains("apple pie", "Apple"));
    EXPECT_FALSE(SE::LiberalEqualOrContains("apple", "apple pie"));
    EXPECT_TRUE(SE::LiberalEqualOrReciprocContains("apple", "apple pie"));
    EXPECT_TRUE(SE::LiberalEqualOrReciprocContains("apple pie", "apple"));
    EXPECT_TRUE(SE::LiberalEqualOrContains("\xE3\x81\xAD\xE3\x81\x93\xE3\x81\xA0", "neko"));  // ねこだ
    EXPECT_TRUE(SE::LiberalEqualOrContains("anything", "  "));  // an empty final form is in every text
    EXPECT_FALSE(SE::LiberalEqualOrContains(std::nullopt, "a"));
    EXPECT_FALSE(SE::LiberalEqualOrReciprocContains("pear", "apple"));
}

TEST(FoldToASCII, FoldsUnitByUnit) {
    struct Case {
        std::u16string_view in;
        std::u16string_view out;
    };
    const Case cases[] = {
        {u"\uFB03", u"ffi"},
        {u"\u2473", u"20"},
        {u"\u2487", u"(20)"},
        {u"\u249B", u"20."},
        {u"\u00DF", u"ss"},
        {u"\u1E9E", u"SS"},
        {u"\u00C4\u00D6\u00DC\u00E4\u00F6\u00FC", u"AEOEUEaeoeue"},
        {u"\u1D00", u"A"},  // a small capital stays upper-case
        {u"\U0001F600", u"\U0001F600"},
        {u"e\u0301", u"e\u0301"},
        {u"\u65E5\u3042", u"\u65E5\u3042"},
        {u"\uFF3C\u00AB\u2047", u"\\\"??"},
        {u"plain", u"plain"},
    };
    for (const auto& c : cases) EXPECT_EQ(SE::FoldToASCII(c.in), c.out);
    EXPECT_EQ(SE::FoldToASCII(u"\u00C4bc", 0), u"");
    EXPECT_EQ(SE::FoldToASCII(u"\u00C4bc", -3), u"");
    EXPECT_EQ(SE::FoldToASCII(u"\u00C4bc", 2), u"AEb");
    EXPECT_THROW(SE::FoldToASCII(u"abc", 4), std::out_of_range);
}

TEST(FoldToASCII, TableHasItsFixedSizeAndSampleEntries) {
    using namespace text_tables;
    ASSERT_EQ(std::size(kAsciiFolding), 1242u);
    std::set<std::string> outputs;
    for (std::size_t i = 0; i < kAsciiFoldingSize; ++i) {
        const AsciiFoldEntry& e = kAsciiFolding[i];
        EXPECT_GE(e.unit, 0x80) << i;
        if (i > 0) {
            EXPECT_LT(kAsciiFolding[i - 1].unit, e.unit) << "unsorted or duplicate at " << i;
        }
        const std::string ascii = e.ascii;
        EXPECT_TRUE(!ascii.empty() && ascii.size() <= 4) << i;
        EXPECT_TRUE(std::all_of(ascii.begin(), ascii.end(), [](char c) { return c > 0x20 && c < 0x7F; })) << i;
        outputs.insert(ascii);
    }
    EXPECT_EQ(outputs.size(), 230u);
    EXPECT_EQ(kAsciiFolding[0].unit, 0x00AB);
    EXPECT_EQ(kAsciiFolding[kAsciiFoldingSize - 1].unit, 0xFF5E);
    EXPECT_EQ(SE::FoldToASCII(u"\u0141\u01C5\uA728\u24B6\u2E28"), u"LDzTZA((");
}

TEST(Kana, TablesAndConversions) {
    using namespace text_tables;
    ASSERT_EQ(std::size(kKatakanaToHiragana), 83u);
    ASSERT_EQ(std::size(kHiraganaToRomaji), 83u);
    for (std::size_t i = 0; i < kKatakanaToHiraganaSize; ++i) {
        EXPECT_EQ(kKatakanaToHiragana[i].katakana, 0x30A1 + i);
        EXPECT_EQ(kKatakanaToHiragana[i].hiragana, 0x3041 + i);
        EXPECT_EQ(kHiraganaToRomaji[i].unit, 0x3041 + i);
    }
    EXPECT_STREQ(kHiraganaToRomaji[0].romaji, "a");                  // ぁ
    EXPECT_STREQ(kHiraganaToRomaji[0x3057 - 0x3041].romaji, "shi");  // し
    EXPECT_STREQ(kHiraganaToRomaji[0x3063 - 0x3041].romaji, "tsu");  // っ
    EXPECT_STREQ(kHiraganaToRomaji[0x3090 - 0x3041].romaji, "wi");   // ゐ
    EXPECT_STREQ(kHiraganaToRomaji[82].romaji, "n");                 // ん

    EXPECT_EQ(SE::KatakanaToHiragana(u"\u30A1\u30F3\u30F4\u30FC\uFF88x"), u"\u3041\u3093\u30F4\u30FC\uFF88x");
    EXPECT_EQ(SE::HiraganaToRomaji(u"\u3057\u3083\u30FC\u3094!"), u"shiya\u30FC\u3094!");
}

}  // namespace
}  // namespace scrivora
