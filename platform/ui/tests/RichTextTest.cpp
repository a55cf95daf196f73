// Tests nested tags, colours and flags, and that malformed markup stays text.
#include "platform/ui/RichText.h"

#include <gtest/gtest.h>

namespace scrivora::platform {
namespace {

// Parses markup into runs of text that share one style and checks the text and style of each. A
// tag starts a new run that inherits the enclosing style, and its closing tag brings that style
// back. Markup the parser does not accept is kept as literal text, which PlainText makes easy to
// compare.
TEST(RichText, NestedTagsGiveStyledRuns) {
    const auto runs = RichText::Parse("a<b>b<i>c</i>d</b><size=20>e<size=150%>f</size>g</size>");
    ASSERT_EQ(runs.size(), 7u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_FALSE(runs[0].style.bold);
    EXPECT_EQ(runs[1].text, "b");
    EXPECT_TRUE(runs[1].style.bold);
    EXPECT_EQ(runs[2].text, "c");
    EXPECT_TRUE(runs[2].style.bold && runs[2].style.italic);
    EXPECT_EQ(runs[3].text, "d");
    EXPECT_FALSE(runs[3].style.italic);
    EXPECT_EQ(runs[4].text, "e");
    EXPECT_FLOAT_EQ(runs[4].style.size->Resolve(10), 20);
    EXPECT_EQ(runs[5].text, "f");
    // A percentage applies to the base size given to Resolve, not to the enclosing tag: 150% of 10
    // is 15, not 150% of 20.
    EXPECT_FLOAT_EQ(runs[5].style.size->Resolve(10), 15);
    EXPECT_EQ(runs[6].text, "g");
    EXPECT_FLOAT_EQ(runs[6].style.size->Resolve(10), 20);
}

TEST(RichText, ColourMarkAlphaLinkAndFlags) {
    const auto runs = RichText::Parse(
        "<color=#FF0000>r<mark=#00FF0080>m</mark></color><alpha=#80>a</alpha>"
        "<link=\"p1\"><u><s><nobr>x y</nobr></s></u></link>");
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(*runs[0].style.color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(*runs[1].style.mark, (Color{0, 1, 0, 128.0f / 255.0f}));
    // The marked run keeps the red of the tag around it.
    EXPECT_TRUE(runs[1].style.color.has_value());
    EXPECT_FLOAT_EQ(*runs[2].style.alpha, 128.0f / 255.0f);
    // Alpha is held apart from colour, so setting it alone leaves the colour unset.
    EXPECT_FALSE(runs[2].style.color.has_value());
    EXPECT_EQ(runs[3].style.linkId, "p1");
    EXPECT_TRUE(runs[3].style.underline && runs[3].style.strikethrough && runs[3].style.noBreak);
    // In the short form each digit is doubled: 0f0 reads as 00ff00, with full alpha.
    EXPECT_EQ(*RichText::ParseHexColor("#0f0"), (Color{0, 1, 0, 1}));
}

TEST(RichText, MalformedMarkupStaysText) {
    struct Case {
        const char* markup;
        const char* plain;
    } cases[] = {
        {"1 < 2", "1 < 2"},
        {"a<b", "a<b"},
        {"<<b>x</b>", "<x"},
        {"<foo>x</foo>", "<foo>x</foo>"},
        {"<color=red>x", "<color=red>x"},
        {"<color=#12345>x", "<color=#12345>x"},
        {"<size=abc>x", "<size=abc>x"},
        {"<alpha=#GG>x", "<alpha=#GG>x"},
        {"<>x", "<>x"},
        {"</b>x", "x"},  // a closing tag with nothing open is dropped
        {"<b=1>x", "<b=1>x"},
        {"a<br>b", "a\nb"},
        {"<", "<"},
        {">", ">"},
    };
    for (const auto& c : cases) EXPECT_EQ(RichText::PlainText(c.markup), c.plain) << c.markup;
    const std::string longTag = "<size=" + std::string(200, '1') + ">x";
    // An overlong tag comes back whole, although its value is all digits.
    EXPECT_EQ(RichText::PlainText(longTag), longTag);
    // With false as the second argument tags are not interpreted, and the markup comes back as
    // text.
    EXPECT_EQ(RichText::Parse("<b>x</b>", false).front().text, "<b>x</b>");
}

}  // namespace
}  // namespace scrivora::platform
