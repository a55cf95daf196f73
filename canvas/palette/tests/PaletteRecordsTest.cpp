// The palette's file form and the colour editor's texts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "canvas/palette/PaletteColorText.h"
#include "canvas/palette/PaletteId.h"
#include "canvas/palette/PaletteRecords.h"

namespace scrivora {
namespace {

// Sends values that a shortened decimal form would damage through text and back: repeating
// fractions, the smallest positive floats, the neighbour just below 1 and both zeros.
TEST(PaletteRecords, AwkwardFloatsReadBackExactly) {
    Palette p;
    p.PaletteName = "Sea \"deep\" \xC3\xA9";
    const float awkward[] = {1.0f / 3.0f,
                             0.1f,
                             std::numeric_limits<float>::denorm_min(),
                             std::nextafter(1.0f, 0.0f),
                             16777217.0f / 16777216.0f,
                             0.0f,
                             -0.0f,
                             std::numeric_limits<float>::min(),
                             2.0f / 255.0f};
    // A window of three slides over the nine values and gives seven colours, so the values in the
    // middle of the list pass through R, G and B in turn.
    for (std::size_t i = 0; i + 2 < std::size(awkward); i += 1)
        p.ContainedColors.push_back({awkward[i], awkward[i + 1], awkward[i + 2]});
    Palette back;
    std::string error;
    ASSERT_TRUE(Palette::FromJson(p.ToJson(), back, error)) << error;
    EXPECT_EQ(back.PaletteName, p.PaletteName);
    ASSERT_EQ(back.ContainedColors.size(), p.ContainedColors.size());
    for (std::size_t i = 0; i < p.ContainedColors.size(); ++i) {
        // Bits are compared because == treats -0.0f and 0.0f as equal and would miss a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back.ContainedColors[i].R),
                  std::bit_cast<std::uint32_t>(p.ContainedColors[i].R));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back.ContainedColors[i].G),
                  std::bit_cast<std::uint32_t>(p.ContainedColors[i].G));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back.ContainedColors[i].B),
                  std::bit_cast<std::uint32_t>(p.ContainedColors[i].B));
    }
}

TEST(PaletteRecords, FileFormKeysAndOrder) {
    Palette p{"Two", {{1, 0.5f, 0}, {0.25f, 0, 1}}};
    // The whole text is compared, which fixes key order, the lack of spaces and the decimal point
    // in whole numbers such as 1.0.
    EXPECT_EQ(p.ToJson(),
              R"({"PaletteName":"Two","ContainedColors":[{"R":1.0,"G":0.5,"B":0.0},{"R":0.25,"G":0.0,"B":1.0}]})");
    // Any JSON number is a channel; a byte-order mark and unknown keys are fine.
    Palette read;
    std::string error;
    ASSERT_TRUE(Palette::FromJson(
        "\xEF\xBB\xBF{\"x\":1,\"PaletteName\":\"A\",\"ContainedColors\":[{\"R\":1,\"G\":2e-1,\"B\":0}]}", read, error));
    // Exact equality holds because 2e-1 is read as a double and narrowed to the same float as the
    // literal.
    EXPECT_EQ(read.ContainedColors.at(0).G, 0.2f);
}

// The cases run through FromJson's refusals: broken or empty text, a wrong outer type, a wrong
// name or list type, a missing or quoted channel, a number too large for float and a list item
// that is no object.
TEST(PaletteRecords, DamagedFormsAreRefusedWithAReason) {
    for (const char* text :
         {"", "[]", "{\"PaletteName\":3}", "{\"ContainedColors\":{}}", "{\"ContainedColors\":[{\"R\":1,\"G\":1}]}",
          "{\"ContainedColors\":[{\"R\":\"1\",\"G\":1,\"B\":1}]}",
          "{\"ContainedColors\":[{\"R\":1e300,\"G\":1,\"B\":1}]}", "{\"ContainedColors\":[3]}",
          "{\"PaletteName\":\"A\",\"ContainedColors\":[{\"R\":1,"}) {
        // Starts with a name of its own, so a partly filled result would be noticed.
        Palette read{"keep", {}};
        std::string error;
        EXPECT_FALSE(Palette::FromJson(text, read, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(read.PaletteName, "keep") << text;
    }
}

TEST(PaletteRecords, EqualsIsOneWayAndSameColorsIsNot) {
    const Palette four{"a", {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}}};
    Palette six = four;
    six.ContainedColors.push_back({0.5f, 0.5f, 0.5f});
    six.ContainedColors.push_back({0.2f, 0.3f, 0.4f});
    EXPECT_TRUE(four.Equals(six));
    // The two extra colours of `six` have no match in `four`, so the reversed test fails.
    EXPECT_FALSE(six.Equals(four));
    EXPECT_FALSE(four.SameColorsAs(six));
    Palette near = four;
    // The largest float below 1 differs from it by about 6e-8, well inside the tolerance of 1e-6.
    near.ContainedColors[0].R = std::nextafter(1.0f, 0.0f);
    EXPECT_TRUE(near.SameColorsAs(four));
}

TEST(PaletteColorText, HexAndRgbEntry) {
    struct Case {
        const char* text;
        bool hex;
        // Channels as 0..255; no value means the text must be refused.
        std::optional<std::array<int, 3>> rgb;
    };
    // Hex entry takes one optional # and then an optional 0x in either case. Fewer than six digits
    // count from the blue end, so "ff00" is green 255. RGB entry needs exactly three whole numbers
    // from 0 to 255.
    const Case cases[] = {
        {"#00FF00", true, std::array{0, 255, 0}},
        {"0x00ff00", true, std::array{0, 255, 0}},
        {"ff00", true, std::array{0, 255, 0}},
        {"  #0X00Ff00 ", true, std::array{0, 255, 0}},
        {"#0x1a2B3c", true, std::array{0x1a, 0x2b, 0x3c}},
        {"#", true, std::nullopt},
        {"", true, std::nullopt},
        {"12g", true, std::nullopt},
        {"##ff", true, std::nullopt},
        {"255, 0, 10", false, std::array{255, 0, 10}},
        {"255,0,10", false, std::array{255, 0, 10}},
        {" 255 ,  0 , 10 ", false, std::array{255, 0, 10}},
        {"255, 0", false, std::nullopt},
        {"256, 0, 10", false, std::nullopt},
        {"255, 0, 10, 1", false, std::nullopt},
        {"255, -1, 10", false, std::nullopt},
        {"a, b, c", false, std::nullopt},
        {"255, , 10", false, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto colour = c.hex ? PaletteColorText::ParseHex(c.text) : PaletteColorText::ParseRGB(c.text);
        ASSERT_EQ(colour.has_value(), c.rgb.has_value()) << c.text;
        if (!colour) continue;
        EXPECT_EQ(*colour, (platform::Color{(*c.rgb)[0] / 255.0f, (*c.rgb)[1] / 255.0f, (*c.rgb)[2] / 255.0f, 1}))
            << c.text;
    }
    // Hex text drops leading zeros, so pure blue is just FF.
    EXPECT_EQ(PaletteColorText::HexText({0, 1, 0, 1}), "FF00");
    EXPECT_EQ(PaletteColorText::HexText({0, 0, 1, 1}), "FF");
    // 0.3f x 255 is 76.5 in float arithmetic, rounded half to even.
    EXPECT_EQ(PaletteColorText::HexText({0.1f, 0.2f, 0.3f, 1}), "1A334C");
    EXPECT_EQ(PaletteColorText::RGBText({1, 0, 10 / 255.0f, 1}), "255, 0, 10");
}

TEST(PaletteId, NewIdsAreLowerCaseGuidsAndOnlyThoseAreValid) {
    const auto a = PaletteId::New(), b = PaletteId::New();
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b);
    EXPECT_TRUE(PaletteId::IsValid(*a));
    // In the 8-4-4-4-12 grouping, position 14 is the version digit, and 4 marks a random id.
    EXPECT_EQ((*a)[14], '4');
    // The second to last case has a slash as its final character and the first long one has the
    // right length of 36 but no dashes, so neither length nor a partial check is enough.
    for (const char* bad :
         {"", "../../etc/passwd", "0123456789abcdef0123456789abcdef0123", "0123456A-89ab-4def-8123-456789abcdef",
          "01234567-89ab-4def-8123-456789abcde/", "01234567+89ab-4def-8123-456789abcdef"})
        EXPECT_FALSE(PaletteId::IsValid(bad)) << bad;
    EXPECT_TRUE(PaletteId::IsValid("01234567-89ab-4def-8123-456789abcdef"));
}

}  // namespace
}  // namespace scrivora
