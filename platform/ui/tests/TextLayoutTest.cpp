// Tests line breaking, no-break spans, alignment, preferred size and auto-size keeping words
// whole on the headless metric.
#include "platform/ui/TextLayout.h"

#include <gtest/gtest.h>

#include "platform/ui/WordCuts.h"

namespace scrivora::platform {
namespace {

// Headless metric at size 10: 5 units per Latin character, lines 12 high.
const HeadlessTextMeasurer kMeasurer;

TextLayoutSettings Size10() {
    TextLayoutSettings s;
    s.fontSize = 10;
    return s;
}

TEST(TextLayout, WrapsAtSpacesAndBreaksLongWords) {
    const auto runs = RichText::Parse("aaaa bbbb cccccccccc");
    const auto result = TextLayout::Layout(runs, Size10(), Rect{0, 0, 40, 100}, kMeasurer);
    ASSERT_EQ(result.lineCount, 4);  // "aaaa " "bbbb " "cccccccc" "cc"
    EXPECT_FLOAT_EQ(result.lines[0].width, 20);
    EXPECT_EQ(result.lines[2].glyphCount, 8u);
    EXPECT_FLOAT_EQ(result.contentSize.y, 48);
    // First glyph sits at the top-left; the baseline is one ascent below the top.
    EXPECT_EQ(result.glyphs[0].rect, (Rect{0, 100 - 9 - 3, 5, 12}));
}

TEST(TextLayout, NoBreakSpanMovesWhole) {
    const auto runs = RichText::Parse("aa <nobr>b b</nobr>");
    const auto result = TextLayout::Layout(runs, Size10(), Rect{0, 0, 25, 100}, kMeasurer);
    ASSERT_EQ(result.lineCount, 2);
    EXPECT_EQ(result.lines[1].glyphCount, 3u);
}

TEST(TextLayout, AlignmentMarginsAndPreferredSize) {
    auto s = Size10();
    s.horizontal = HorizontalAlignment::Right;
    s.vertical = VerticalAlignment::Bottom;
    s.margins = {2, 3, 4, 5};
    const auto runs = RichText::Parse("ab\nabcd");
    const auto result = TextLayout::Layout(runs, s, Rect{0, 0, 100, 50}, kMeasurer);
    ASSERT_EQ(result.lineCount, 2);
    // Right edge at 100 - 4; the last line's bottom at the bottom margin.
    EXPECT_FLOAT_EQ(result.glyphs[0].rect.x, 96 - 10);
    EXPECT_FLOAT_EQ(result.lines[1].baselineY - 3, 5);
    EXPECT_FLOAT_EQ(TextLayout::PreferredWidth(runs, s, kMeasurer), 20 + 6);
    EXPECT_FLOAT_EQ(TextLayout::PreferredHeight(runs, s, 0, kMeasurer), 24 + 8);
    EXPECT_FLOAT_EQ(TextLayout::PreferredHeight(RichText::Parse("abcd abcd"), s, 6 + 25, kMeasurer), 24 + 8);
}

TEST(TextLayout, AutoSizeTruncationAndLinks) {
    auto s = Size10();
    s.autoSize = true;
    s.fontSizeMin = 4;
    s.fontSizeMax = 40;
    s.wrapping = false;
    const auto runs = RichText::Parse("ab<link=go>cd</link>");
    // Four characters in 60 units: 60 / 4 / 0.5 = 30 points; height 30 * 1.2 = 36 fits in 40.
    const auto fitted = TextLayout::Layout(runs, s, Rect{0, 0, 60, 40}, kMeasurer);
    EXPECT_FLOAT_EQ(fitted.fontSizeUsed, 30);
    EXPECT_EQ(fitted.LinkAt({40, 20}, runs), "go");
    EXPECT_EQ(fitted.LinkAt({10, 20}, runs), "");

    auto t = Size10();
    t.overflow = TextOverflowMode::Truncate;
    const auto truncated = TextLayout::Layout(RichText::Parse("a\nb\nc"), t, Rect{0, 0, 50, 25}, kMeasurer);
    EXPECT_TRUE(truncated.truncated);
    EXPECT_EQ(truncated.lineCount, 3);
    EXPECT_EQ(truncated.lines.size(), 2u);
}

// Auto-size shrinks a word that is wider than the line until it fits whole; only when
// even the smallest size cannot hold it is the word cut, and the result says so.
TEST(TextLayout, AutoSizeShrinksBeforeItCutsAWord) {
    // Each case: the text, the box, the size range, the size used, the lines, a cut word.
    const struct {
        const char* name;
        const char* text;
        float width, height, minSize, maxSize;
        float used;
        int lines;
        bool wordCut;
    } cases[] = {
        // 10 letters at 10 points need 50 units: 8 points fit them in 40.
        {"a long word shrinks", "aaaa bbbbbbbbbb", 40, 100, 4, 10, 8, 2, false},
        // 10 letters at 6 points still need 30 units: cut, at the smallest size.
        {"too narrow even at the minimum", "bbbbbbbbbb", 20, 100, 6, 10, 6, 2, true},
        {"whole words are untouched", "aaaa bbbb", 40, 100, 4, 10, 10, 2, false},
        // Each ideograph may end a line: two a line at full size, no word cut.
        {"CJK wraps per character", "\u6f22\u5b57\u6f22\u5b57\u6f22\u5b57", 25, 100, 4, 10, 10, 3, false},
        // A line may start before an ideograph.
        {"Latin then CJK", "abcd\u6f22\u5b57", 25, 100, 4, 10, 10, 2, false},
        // Shrinking for the word must still respect the height.
        {"the height bounds the shrink", "aaaa bbbbbbbbbb", 40, 10, 4, 10, 5.3f, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = Size10();
        s.autoSize = true;
        s.fontSizeMin = c.minSize;
        s.fontSizeMax = c.maxSize;
        const auto runs = RichText::Parse(c.text);
        const auto result = TextLayout::Layout(runs, s, Rect{0, 0, c.width, c.height}, kMeasurer);
        EXPECT_FLOAT_EQ(result.fontSizeUsed, c.used);
        EXPECT_EQ(result.lineCount, c.lines);
        EXPECT_EQ(CutsAWord(result, runs), c.wordCut);
    }
    // Without auto-size the word is cut as before, and said to be.
    const auto runs = RichText::Parse("aaaa bbbbbbbbbb");
    const auto fixed = TextLayout::Layout(runs, Size10(), Rect{0, 0, 40, 100}, kMeasurer);
    EXPECT_EQ(fixed.lineCount, 3);
    EXPECT_TRUE(CutsAWord(fixed, runs));
    // A <nobr> span longer than a line is cut too; a forced line break is no cut.
    const auto nobr = RichText::Parse("<nobr>aaa aaa aaa</nobr>\nbb");
    EXPECT_TRUE(CutsAWord(TextLayout::Layout(nobr, Size10(), Rect{0, 0, 40, 100}, kMeasurer), nobr));
    const auto forced = RichText::Parse("aaaa\nbbbb");
    EXPECT_FALSE(CutsAWord(TextLayout::Layout(forced, Size10(), Rect{0, 0, 40, 100}, kMeasurer), forced));
}

TEST(TextLayout, EllipsisCutsAWideLineToFit) {
    auto s = Size10();
    s.wrapping = false;
    s.overflow = TextOverflowMode::Ellipsis;
    // Each case: the text, the rectangle's width, what is shown (… for the ellipsis).
    const struct {
        const char* text;
        float width;
        std::u32string shown;
    } cases[] = {
        {"abcdef", 30, U"abcdef"},         // fits exactly: untouched
        {"abcdefgh", 30, U"abcde\u2026"},  // 5 glyphs and the ellipsis fill the 30 units
        {"abcd efgh", 30, U"abcd\u2026"},  // no space before the ellipsis
        {"abcdefgh", 7, U"\u2026"},        // room for the ellipsis only
        {"ab\nabcdefgh", 20,
         U"ab"
         U"abc\u2026"},  // each line on its own
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto result = TextLayout::Layout(RichText::Parse(c.text), s, Rect{0, 0, c.width, 100}, kMeasurer);
        std::u32string shown;
        for (const auto& glyph : result.glyphs) shown += glyph.codePoint;
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(result.truncated, c.shown.back() == U'\u2026');
        for (const auto& line : result.lines) EXPECT_LE(line.width, c.width);
    }
    // Centred, the cut line is centred as a whole.
    s.horizontal = HorizontalAlignment::Center;
    const auto centred = TextLayout::Layout(RichText::Parse("abcdefgh"), s, Rect{0, 0, 32, 100}, kMeasurer);
    EXPECT_FLOAT_EQ(centred.glyphs.front().rect.x, 1);
}

}  // namespace
}  // namespace scrivora::platform
