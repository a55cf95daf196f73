// Real fonts: measurement for the layout, CJK fallback, the glyph cache and labels
// measured through the installed measurer.
#include <gtest/gtest.h>

#include "platform/render/FontLibrary.h"
#include "platform/render/tests/RenderTestSupport.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace scrivora::platform {
namespace {

// Tests the font library mostly by relations and loose bounds instead of exact values: wider than,
// twice as wide, about one em. Glyph pointers stand for cache entries, so an equal pointer means
// the entry was reused. Most tests load the fonts from the source tree and stop at once if that
// gives null, because everything after uses the library. The atlas test loads with tiny limits to
// fill it quickly, and the label test swaps the process-wide text measurer and has to take it out
// again.
TEST(FontLibrary, MeasuresLatinBoldAndCjkText) {
    auto fonts = testing::LoadTestFonts();
    ASSERT_TRUE(fonts) << "assets/fonts missing (scripts/copy-fonts.sh)";
    GlyphStyle regular;
    regular.fontSize = 40;
    GlyphStyle bold = regular;
    bold.bold = true;

    EXPECT_GT(fonts->Advance(U'W', regular), fonts->Advance(U'i', regular));
    EXPECT_GT(fonts->Advance(U'W', bold), fonts->Advance(U'W', regular));
    // Ideographs come from the CJK face, a full em wide.
    EXPECT_NEAR(fonts->Advance(U'描', regular), 40.0f, 4.0f);
    // Advances scale with the size.
    GlyphStyle half = regular;
    half.fontSize = 20;
    EXPECT_NEAR(fonts->Advance(U'W', half) * 2, fonts->Advance(U'W', regular), 0.01f);
    // A line break must add no width to its line.
    EXPECT_EQ(fonts->Advance(U'\n', regular), 0);

    const LineMetrics m = fonts->Metrics(regular);
    EXPECT_GT(m.ascent, 25);
    EXPECT_GT(m.descent, 5);
    // One pixel of leeway allows for rounding in the three values.
    EXPECT_GE(m.lineHeight, m.ascent + m.descent - 1);
}

TEST(FontLibrary, CachesGlyphsPerSizeAndStyle) {
    auto fonts = testing::LoadTestFonts();
    ASSERT_TRUE(fonts);
    GlyphStyle style;
    const AtlasGlyph* a = fonts->Glyph(U'A', style, 32);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(fonts->Glyph(U'A', style, 32), a);
    // The repeated request added no second entry.
    EXPECT_EQ(fonts->CachedGlyphCount(), 1u);
    style.italic = true;
    EXPECT_NE(fonts->Glyph(U'A', style, 32), a);
    EXPECT_NE(fonts->Glyph(U'A', GlyphStyle{}, 33), nullptr);
    // Upright at 32, italic at 32 and upright at 33 make three entries.
    EXPECT_EQ(fonts->CachedGlyphCount(), 3u);
    EXPECT_EQ(fonts->Glyph(U' ', style, 32), nullptr);  // blanks draw nothing
    // Oversized requests are clamped to the largest rendered size.
    const AtlasGlyph* huge = fonts->Glyph(U'B', GlyphStyle{}, 100000);
    ASSERT_NE(huge, nullptr);
    EXPECT_EQ(huge->pixelSize, fonts->Config().maxGlyphPixels);
    ASSERT_EQ(fonts->AtlasPages().size(), 1u);
    // Glyph pixels are white with coverage in alpha.
    const RgbaImage& page = fonts->AtlasPages()[0]->Pixels();
    int covered = 0;
    // Counts the pixels of the first glyph that are more than half covered, which shows that its
    // rectangle holds a drawn letter and not an empty area.
    for (int y = a->rect.y; y < a->rect.y + a->rect.height; ++y)
        for (int x = a->rect.x; x < a->rect.x + a->rect.width; ++x)
            covered += page.Pixel(std::uint32_t(x), std::uint32_t(y))[3] > 128;
    EXPECT_GT(covered, 30);
}

TEST(FontLibrary, FullAtlasStartsOverAtTheNextFrame) {
    FontLibraryConfig config;
    config.fontFolder = std::string(SCRIVORA_SOURCE_DIR) + "/assets/fonts";
    config.maxGlyphPixels = 32;
    // A page of 64 pixels holds only a few letters of size 32, so the alphabet needs more than the
    // two pages allowed.
    config.atlasSizePixels = 64;
    config.maxAtlasPages = 2;
    auto fonts = FontLibrary::Load(config);
    ASSERT_TRUE(fonts);
    for (char32_t c = U'A'; c <= U'Z'; ++c) ASSERT_NE(fonts->Glyph(c, GlyphStyle{}, 32), nullptr);
    // The limit does not make a glyph fail in the middle of a frame; pages are added beyond it and
    // the excess is dealt with at the next BeginFrame.
    EXPECT_GT(fonts->AtlasPages().size(), 2u);
    // Empties the cache and the pages together, so glyph pointers obtained earlier must not be
    // used after this call.
    fonts->BeginFrame();
    EXPECT_EQ(fonts->CachedGlyphCount(), 0u);
    EXPECT_TRUE(fonts->AtlasPages().empty());
    EXPECT_NE(fonts->Glyph(U'A', GlyphStyle{}, 32), nullptr);
    fonts->BeginFrame();  // within the limit: kept
    EXPECT_EQ(fonts->CachedGlyphCount(), 1u);
}

TEST(FontLibrary, MissingLatinFaceFailsCleanly) {
    FontLibraryConfig config;
    config.fontFolder = "/nonexistent/fonts";
    std::string error;
    EXPECT_EQ(FontLibrary::Load(config, &error), nullptr);
    EXPECT_NE(error.find("Latin.ttf"), std::string::npos);
}

TEST(FontLibrary, LabelsLayOutWithTheInstalledMeasurer) {
    auto fonts = testing::LoadTestFonts();
    ASSERT_TRUE(fonts);
    testing::RenderTestScene scene;
    auto* object = SceneObject::Create(scene.runtime, "Label");
    RectTransform::Of(*object).SetSizeDelta({1000, 100});
    auto* label = object->AddComponent<Label>();
    label->SetFontSize(40);
    label->SetText("iiii");
    // Taken before the font measurer is installed, to show below that installing it makes a
    // difference.
    const float headless = label->PreferredWidth();
    TextMeasurement::Install(std::make_shared<FontTextMeasurer>(fonts));
    // The text and size are unchanged, so the label is told explicitly to measure again.
    label->ForceMeshUpdate();
    const float real = label->PreferredWidth();
    // Taken out before the checks, so that later tests in this process do not measure with these
    // fonts.
    TextMeasurement::Install(nullptr);
    EXPECT_NEAR(real, 4 * fonts->Advance(U'i', GlyphStyle{40, false, false, {}}), 0.5f);
    EXPECT_NE(real, headless);
}

}  // namespace
}  // namespace scrivora::platform
