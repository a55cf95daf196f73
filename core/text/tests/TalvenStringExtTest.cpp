// Tests nickname, chat and word sanitising, including inputs that once kept live tags.
#include "core/text/FilterEmojiInput.h"
#include "core/text/LangUtils.h"
#include "core/text/RandomStringGen.h"
#include "core/text/TalvenStringExt.h"

#include <gtest/gtest.h>

namespace scrivora {
namespace {

using TSE = TalvenStringExt;

struct Case {
    std::string_view in;
    std::string_view out;
};

TEST(TalvenStringExt, SanitizeNick) {
    const Case cases[] = {
        {"<b>Nick</b>", "Nick"},
        {"abcdefghijklmnopqrst", "abcdefghijkl"},
        {"\xE2\x80\x8D\xE2\x80\x8D\xE2\x80\x8D", ""},  // only zero-width joiners
        {"Ev\xE2\x80\xAEil", "Evil"},                  // right-to-left override
        {"<color=#F00></color>", ""},
        {"  spaced   out  ", "spaced out"},
        {"abcdefghijk lmn", "abcdefghijk "},  // the cut comes last and may end in a blank
        // 11 letters and an emoji: a cut at 12 would split the pair, so it is made at 11.
        {"abcdefghijk\xF0\x9F\x98\x80", "abcdefghijk"},
        {"abcdefghij\xF0\x9F\x98\x80", "abcdefghij\xF0\x9F\x98\x80"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(TSE::SanitizeNick(c.in), c.out) << c.in;
}

TEST(TalvenStringExt, SanitizeChatAndWord) {
    const Case chat[] = {
        {"two   \t\xC2\xA0words", "two words"},
        {"a\xE2\x80\x8B b", "a b"},    // zero-width removed before the run is folded
        {"a \xE2\x80\x8E b", "a  b"},  // a removed direction mark leaves both blanks
        {"1 < 2", "1 < 2"},            // a "<" without a later ">" stays
        {"line\none", "line one"},
        {"\xE2\x80\x83\xE3\x80\x80x\xE2\x80\xA8", "x"},  // em space, ideographic space, line separator
        {"keep\x10\x1F", "keep\x10\x1F"},
    };
    for (const auto& c : chat) EXPECT_EQ(TSE::SanitizeChat(c.in), c.out) << c.in;
    EXPECT_EQ(TSE::SanitizeWord("\x10word\x1F"), "\x10word\x1F");
    EXPECT_EQ(TSE::SanitizeWord(" <i>Apple</i> "), "Apple");
}

TEST(TalvenStringExt, MarkupInjectionCannotSurvive) {
    // Each of these kept a live tag when tags were stripped before the text was folded.
    const Case attempts[] = {
        {"<b\n>bold</b>", "bold"},  // tag split by a line feed
        {"<size=\n200>big", "big"},
        {"<color=#F00\xE2\x80\xA8>red", "red"},  // split by a line separator
        {"<<b>b>x", "b>x"},                      // nested opening: the rest has no "<"
        {"<\xE2\x80\x8B"
         "b>x",
         "x"},              // zero-width inside the tag
        {"<\x01s>x", "x"},  // control character inside the tag
        {"<mark=#FF0\r\n0>x", "x"},
        {"a<\n<b>\n>c", "a >c"},
    };
    for (const auto& c : attempts) {
        const std::string cleaned = TSE::SanitizeChat(c.in);
        EXPECT_EQ(cleaned, c.out) << c.in;
        const std::size_t open = cleaned.find('<');
        EXPECT_TRUE(open == std::string::npos || cleaned.find('>', open) == std::string::npos) << c.in;
    }
}

TEST(TalvenStringExt, BuildingBlocks) {
    EXPECT_EQ(TSE::RemoveHTMLTags("<b>x</b><i"), "x<i");
    EXPECT_EQ(TSE::RemoveHTMLTags("<b\n>x"), "<b\n>x");  // on its own the tag pattern stays on one line
    EXPECT_EQ(TSE::ReplaceSpaces("a\t\t b\xE2\x80\x8B\xE2\x80\x8B"), "a b");
    EXPECT_EQ(TSE::RemoveControlChars(std::string_view("a\0b\x7F\xC2\x9F\xD8\x9C\t\n\r", 11)), "ab\t\n\r");
    EXPECT_EQ(TSE::RemoveControlChars("\xE2\x81\xA6x\xE2\x81\xAF\xE2\x81\xA1"), "x");  // isolates, U+2061
}

TEST(TalvenStringExt, LongHostileTextIsHandledInOnePass) {
    // A chat line of many "<" and no ">" once took a scan to its end for every "<".
    // (Compared with EXPECT_TRUE: gtest's diff of two long texts would itself be slow.)
    const std::string opens(200000, '<');
    EXPECT_TRUE(TSE::SanitizeChat(opens) == opens);
    std::string lines;
    for (int i = 0; i < 50000; ++i) lines += "<a\n";
    EXPECT_TRUE(TSE::RemoveHTMLTags(lines + ">") == lines + ">");
    EXPECT_TRUE(TSE::SanitizeChat(lines + ">") == "");  // folded into one line: one long tag
}

TEST(TalvenStringExt, SplitOnLinebreakKeepsEmptyParts) {
    EXPECT_EQ(TSE::SplitOnLinebreak("one\r\ntwo"), (std::vector<std::string>{"one", "", "two"}));
    EXPECT_EQ(TSE::SplitOnLinebreak("a\vb\n"), (std::vector<std::string>{"a", "b", ""}));
    EXPECT_EQ(TSE::SplitOnLinebreak(""), (std::vector<std::string>{""}));
}

TEST(FilterEmojiInput, RejectsMarksSymbolsAndSurrogates) {
    for (const char16_t rejected :
         {u'^', u'`', u'\u00A9', u'\u00B0', u'\u0301', char16_t(0xD83D), char16_t(0xDE00), u'\u2764'}) {
        EXPECT_EQ(FilterEmojiInput::Validate(u"", 0, rejected), u'\0') << static_cast<int>(rejected);
    }
    for (const char16_t accepted : {u'a', u'Z', u'\u00E9', u'7', u'.', u'!', u' ', u'\u3042', u'-'}) {
        EXPECT_EQ(FilterEmojiInput::Validate(u"abc", 3, accepted), accepted) << static_cast<int>(accepted);
    }
}

TEST(RandomStringGen, KeysFromTheRandomSource) {
    EXPECT_EQ(RandomStringGen::GetUniqueKey(0), "");
    const std::string key = RandomStringGen::GetUniqueKey(16);
    ASSERT_EQ(key.size(), 16u);
    for (const char c : key) EXPECT_NE(RandomStringGen::Chars.find(c), std::string_view::npos);
    // Little-endian words modulo 62: 0 -> 'a', 61 -> '0', 62 -> 'a', 0x01000000 % 62 = 16 -> 'q'.
    const std::uint8_t bytes[] = {0, 0, 0, 0, 61, 0, 0, 0, 62, 0, 0, 0, 0, 0, 0, 1, 0xFF};
    EXPECT_EQ(RandomStringGen::KeyFromRandomBytes(bytes), "a0aq");
}

TEST(RandomStringGen, ChineseBotNames) {
    EXPECT_EQ(RandomStringGen::GetUniqueChineseKey(0), "\xE6\x9C\xBA\xE5\x99\xA8\xE4\xBA\xBA");
    const std::string two = RandomStringGen::GetUniqueChineseKey(2);
    EXPECT_EQ(two.size(), 5u * 3u);  // 机器人 and two more, three bytes each
    EXPECT_EQ(two.rfind("\xE6\x9C\xBA\xE5\x99\xA8\xE4\xBA\xBA", 0), 0u);
    EXPECT_EQ(RandomStringGen::GetUniqueChineseKey(6).size(), 6u * 3u);
}

TEST(LangUtils, IsChinese) {
    EXPECT_TRUE(LangUtils::IsChinese("zh_CN", 0));
    EXPECT_TRUE(LangUtils::IsChinese("zh-Hant", 0));
    EXPECT_TRUE(LangUtils::IsChinese("en_US", LangUtils::kSimplifiedChineseLanguage));
    EXPECT_TRUE(LangUtils::IsChinese("de", LangUtils::kTraditionalChineseLanguage));
    EXPECT_FALSE(LangUtils::IsChinese("en_US", 0));
    EXPECT_FALSE(LangUtils::IsChinese("", 1));
}

}  // namespace
}  // namespace scrivora
