// Tests the game constants' derived rules: minimum players, brush size bytes, scene names and
// colours.
#include "core/GlobalVars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/ColorExt.h"
#include "core/ClientServices.h"

namespace scrivora {
namespace {

// Checks the rules behind the game constants and the colour helpers with small tables of inputs
// and results, including values out of range. The mobile switch and the muted players are shared
// by the whole process, so the tests that change them put them back at the end. Colours are
// compared exactly, which works only because the expected values are computed with the same float
// divisions.
TEST(GlobalVarsTest, MinPlayersPerMode) {
    const std::pair<std::uint8_t, int> cases[] = {{0, 4}, {1, 2}, {2, 1}, {3, 17}, {4, 1}, {200, 4}};
    // The cast makes a failure print a number, as a std::uint8_t would be written as a character.
    // Mode 200 shows that an unknown mode gets the same minimum as mode 0.
    for (const auto& [mode, expected] : cases) EXPECT_EQ(GlobalVars::MinPlayers(mode), expected) << int(mode);
}

// The size times 100 is rounded up, so 0.351 gives 36, and then held within 0 to 255. Infinity and
// NaN need handling before the cast, because converting them to an integer is undefined.
TEST(GlobalVarsTest, BrushSizeByteConversionClamps) {
    const std::pair<float, int> cases[] = {
        {0.35f, 35},
        {0.351f, 36},
        {0.02f, 2},
        {2.55f, 255},
        {2.56f, 255},
        {-0.5f, 0},
        {0.0f, 0},
        {std::numeric_limits<float>::infinity(), 255},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const auto& [size, expected] : cases) EXPECT_EQ(GlobalVars::FloatBrushSizeAsByte(size), expected) << size;
    EXPECT_FLOAT_EQ(GlobalVars::ByteBrushSizeAsFloat(255), 2.55f);
    EXPECT_FLOAT_EQ(GlobalVars::ByteBrushSizeAsFloat(35), 0.35f);
    // The rounding up is done in float, so some bytes come back one larger (15 -> 0.15 -> 16).
    EXPECT_EQ(GlobalVars::FloatBrushSizeAsByte(GlobalVars::ByteBrushSizeAsFloat(15)), 16);
    // In float 0.1 * 100 rounds to exactly 10, so rounding up adds nothing here.
    EXPECT_EQ(GlobalVars::FloatBrushSizeAsByte(GlobalVars::ByteBrushSizeAsFloat(10)), 10);
}

TEST(GlobalVarsTest, SceneNamesFollowThePlatform) {
    EXPECT_EQ(GlobalVars::SCENE_ACTIVE_PLATFORM_MENU(), "Menu");
    GlobalVars::SetIsMobile(true);
    EXPECT_EQ(GlobalVars::SCENE_ACTIVE_PLATFORM_MENU(), "Menu_M");
    EXPECT_EQ(GlobalVars::SCENE_ACTIVE_PLATFORM_EXTRADDOL(), "ExtraDDOL_M");
    GlobalVars::SetIsMobile(false);
}

TEST(GlobalVarsTest, HtmlColoursAndColourMode) {
    using platform::Color;
    EXPECT_EQ(GlobalVars::FromHTML("#FF0000"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(ColorExt::ToHex(GlobalVars::FromHTML("#4c80e6")), 0x4C80E6);
    EXPECT_EQ(GlobalVars::FromHTML("#f00"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(GlobalVars::FromHTML("#00000080").a, 128 / 255.0f);
    EXPECT_EQ(GlobalVars::FromHTML("Yellow"), (Color{1, 1, 0, 1}));
    // Text that can't be parsed gives opaque black, so a caller can't tell it from a valid black.
    for (const char* bad : {"", "#", "#12345", "#GG0000", "FF0000", "nocolour"})
        EXPECT_EQ(GlobalVars::FromHTML(bad), (Color{0, 0, 0, 1})) << bad;
    const Color red{1, 0, 0, 0.5f};
    EXPECT_EQ(GlobalVars::GetCorrectColor(red, 3), red);
    EXPECT_EQ(GlobalVars::GetCorrectColor(red, 0), (Color{0, 0, 0, 1}));
    EXPECT_EQ(GlobalVars::GetCorrectColor(red, 7), (Color{0, 0, 0, 1}));
}

TEST(GlobalVarsTest, SpecialCharsAndMutedPlayers) {
    for (const char* name : {"a\\b", "a/b", "a:b", "a*b", "a?b", "a\"b", "a<b", "a>b", "a|b"})
        EXPECT_TRUE(std::regex_search(name, GlobalVars::SpecialCharRegex())) << name;
    EXPECT_FALSE(std::regex_search("plain name-1", GlobalVars::SpecialCharRegex()));
    // Setting the value writes it through to the preferences at once, as a JSON array.
    GlobalVars::MutedPlayers().SetValue(std::set<std::string>{"P1"});
    EXPECT_EQ(ClientServices::Current().Preferences().GetString("muted_users"), R"(["P1"])");
    GlobalVars::MutedPlayers().SetValue(std::nullopt);
}

// Shows why the arithmetic has to stay in float: 0.3f * 255 rounds to 76.5 and goes to the even
// 76, and 0.9f * 255 rounds to 229.5 and goes to 230. In double the products lie just beside the
// half and would give 77 and 229. Alpha is not packed.
TEST(ColorExtTest, PacksInSinglePrecisionWithHalfToEven) {
    const platform::Color color{0.3f, 0.5f, 0.9f, 0.2f};
    EXPECT_EQ(ColorExt::ToHex(color), (76 << 16) | (128 << 8) | 230);
    EXPECT_EQ(ColorExt::ToHex(platform::Color{-1, 2, 0.5f, 1}), (0 << 16) | (255 << 8) | 128);
    EXPECT_EQ(ColorExt::ComponentToByte(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(ColorExt::FromHex32(0x4C80E6), (Color32{76, 128, 230, 255}));
    // The top byte is ignored and alpha is set to 255.
    EXPECT_EQ(ColorExt::FromHex32(static_cast<std::int32_t>(0xFF4C80E6)), (Color32{76, 128, 230, 255}));
    const auto unpacked = ColorExt::FromHex(0x4C80E6);
    EXPECT_EQ(unpacked, (platform::Color{76 / 255.0f, 128 / 255.0f, 230 / 255.0f, 1}));
    for (std::int32_t hex : {0x000000, 0xFFFFFF, 0x4C80E6, 0x010203, 0x7F8081})
        EXPECT_EQ(ColorExt::ToHex(ColorExt::FromHex(hex)), hex);
}

// Pure black and pure white do not count as grey, and alpha plays no part: the transparent mid
// grey still does.
TEST(ColorExtTest, GreyScale) {
    EXPECT_FALSE(ColorExt::IsGreyScale({0, 0, 0, 1}));
    EXPECT_FALSE(ColorExt::IsGreyScale({1, 1, 1, 1}));
    EXPECT_TRUE(ColorExt::IsGreyScale({0.5f, 0.5f, 0.5f, 0}));
    EXPECT_FALSE(ColorExt::IsGreyScale({0.5f, 0.52f, 0.5f, 1}));
}

}  // namespace
}  // namespace scrivora
