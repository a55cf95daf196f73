// Screenshots of the software backend compared with committed reference PNGs: a scene
// with strokes, sprites, images and styled text, and the placeholder start scene.
// SCRIVORA_UPDATE_SCREENSHOTS=1 rewrites the references (look at them before committing).
#include <gtest/gtest.h>

#include "platform/render/Camera2D.h"
#include "platform/render/PlaceholderStartScene.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Transform2D.h"
#include "platform/render/VectorShapes.h"
#include "platform/render/tests/RenderTestSupport.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenSettings.h"

namespace scrivora::platform {
namespace {

// A 4 x 4 PNG: a red/yellow checker with a transparent corner.
std::shared_ptr<Texture> CheckerFromPng() {
    RgbaImage image{4, 4};
    for (std::uint32_t y = 0; y < 4; ++y)
        for (std::uint32_t x = 0; x < 4; ++x) {
            std::uint8_t* p = image.Pixel(x, y);
            const bool odd = (x + y) % 2;
            // An even x + y gives red (230, 40, 40), an odd one yellow (230, 200, 40). The
            // transparent texel is x = 3, y = 0, the end of the top row.
            p[0] = 230;
            p[1] = odd ? 200 : 40;
            p[2] = 40;
            p[3] = (x == 3 && y == 0) ? 0 : 255;
        }
    // Encoding and decoding again sends the pixels through the PNG path. A failure in either step
    // comes back as null, which the caller has to check.
    auto png = EncodePng(image);
    auto texture = png ? Texture::FromPng(*png) : nullptr;
    // Point sampling keeps hard texel edges when the 4 px image is enlarged.
    if (texture) texture->filterMode = FilterMode::Point;
    return texture;
}

// The same scene through the per-pixel rasteriser with every frame drawn in full gives
// exactly the same pixels as the span rasteriser with the cached world layer.
void ExpectSameAsReferencePath(const std::shared_ptr<FontLibrary>& fonts, const RgbaImage& image) {
    // This draws the live scene a second time, so the scene must still exist and be unchanged
    // since the image was rendered. The size comes from the image, and with tolerance 0 a single
    // differing pixel fails the test.
    SoftwareRasterizer reference(int(image.width), int(image.height));
    reference.UseReferenceRasterizer(true);
    SceneRenderer full(fonts);
    full.cacheWorldLayer = false;
    full.Render(reference);
    EXPECT_EQ(testing::Compare(reference.Image(), image, 0).differingPixels, 0u);
}

TEST(Screenshot, StrokesSpritesImagesAndStyledText) {
    auto fonts = testing::LoadTestFonts();
    ASSERT_TRUE(fonts);
    // The measurer is installed outside the scene's block: it is there before the label is created
    // and is removed after the block has destroyed the scene.
    TextMeasurement::Install(std::make_shared<FontTextMeasurer>(fonts));
    {
        testing::RenderTestScene scene;
        auto* camera = SceneObject::Create(scene.runtime, "Camera")->AddComponent<Camera2D>();
        camera->SetOrthographicSize(4.5f);  // 9 units over 180 px: 20 px per unit
        camera->backgroundColor = {0.95f, 0.95f, 0.92f, 1};

        auto* line = SceneObject::Create(scene.runtime, "Line")->AddComponent<PolylineShape>();
        line->SetPoints({{-7, -3}, {-4, -1}, {-1, -3}, {2, -1}});
        // One width per point: at 20 px per unit the stroke is 2, 10, 6 and 16 px wide at its four
        // points.
        line->SetPointThickness({0.1f, 0.5f, 0.3f, 0.8f});
        line->color = {0.1f, 0.4f, 0.8f, 1};
        auto* simple = SceneObject::Create(scene.runtime, "Simple")->AddComponent<PolylineShape>();
        simple->SetPoints({{-7, 3}, {-5.5f, 1.5f}, {-4, 3}});
        simple->SetThickness(0.4f);
        simple->SetJoin(LineJoin::Simple);
        simple->SetCap(LineCap::Flat);
        simple->color = {0.2f, 0.6f, 0.3f, 0.7f};
        auto* star = SceneObject::Create(scene.runtime, "Star")->AddComponent<PolygonShape>();
        // The outline goes to every second corner of the star, so it crosses itself and winds
        // twice around the middle. The picture therefore also shows the fill rule.
        star->SetPoints({{4, 3.5f}, {5.2f, 0.2f}, {2.4f, 2.3f}, {5.6f, 2.3f}, {2.8f, 0.2f}});
        star->color = {0.9f, 0.6f, 0.1f, 1};
        SceneObject* discObject = SceneObject::Create(scene.runtime, "Disc");
        Transform2D::Of(*discObject).localPosition = {6, -2.5f, 0};
        auto* disc = discObject->AddComponent<DiscShape>();
        disc->SetRadius(0.8f);
        disc->color = {0.8f, 0.2f, 0.3f, 0.8f};
        // The sprite below is created later and overlaps the disc, so at equal orders it would
        // cover it. The higher order keeps the disc on top, and its alpha of 0.8 lets the checker
        // show through.
        disc->sortingOrder = 2;

        auto checker = CheckerFromPng();
        ASSERT_TRUE(checker);
        SceneObject* spriteObject = SceneObject::Create(scene.runtime, "Sprite");
        Transform2D::Of(*spriteObject).localPosition = {5.5f, -2, 0};
        Transform2D::Of(*spriteObject).localRotationDegrees = 30;
        // 4 texels at 2 per unit make a sprite 2 units wide, 40 px before the rotation.
        spriteObject->AddComponent<SpriteRenderer>()->SetSprite(MakeSprite("checker", checker, 2));

        SceneObject* canvasObject = SceneObject::Create(scene.runtime, "Canvas");
        RectTransform::Of(*canvasObject);
        canvasObject->AddComponent<Canvas>();
        auto place = [&](const char* name, Vector2 anchor, Vector2 size, Vector2 position) -> SceneObject* {
            SceneObject* o = SceneObject::Create(scene.runtime, name, canvasObject);
            RectTransform& rt = RectTransform::Of(*o);
            // With both anchors on one point the parent's size does not stretch the child, so the
            // size delta is its whole size and the position is an offset from that point. At an
            // anchor y of 1, the top edge, a negative y moves down.
            rt.SetAnchors(anchor, anchor);
            rt.SetSizeDelta(size);
            rt.SetAnchoredPosition(position);
            return o;
        };
        auto* panel = place("Panel", {0.5f, 1}, {300, 62}, {0, -36})->AddComponent<Image>();
        panel->color = {1, 1, 1, 0.8f};
        auto* icon = place("Icon", {0, 1}, {24, 24}, {22, -22})->AddComponent<Image>();
        icon->SetSprite(MakeSprite("checker", checker, 100));
        auto* raw = place("Raw", {1, 1}, {24, 24}, {-22, -22})->AddComponent<RawImage>();
        raw->texture = checker;
        // Half the range in each direction: 2 x 2 of the 4 x 4 texels fill the whole rectangle.
        raw->uvRect = {0, 0, 0.5f, 0.5f};
        auto* fill = place("Fill", {0.5f, 0}, {40, 40}, {0, 26})->AddComponent<Image>();
        fill->type = ImageType::Filled;
        fill->fillMethod = FillMethod::Radial360;
        // 0.7 of a full turn is 252 degrees.
        fill->SetFillAmount(0.7f);
        fill->color = {0.3f, 0.3f, 0.7f, 1};
        auto* text = place("Text", {0.5f, 1}, {300, 60}, {0, -36})->AddComponent<Label>();
        text->SetFontSize(20);
        text->color = {0.1f, 0.1f, 0.15f, 1};
        text->EditSettings().horizontal = HorizontalAlignment::Center;
        text->SetText(
            "<b>Bold</b> <i>italic</i> <u>under</u> <color=#D03030>red</color>\n"
            "<mark=#FFE06080>marked</mark> <s>gone</s> 描いて");

        // The frame runs before anything is drawn, and none runs between the two comparisons, so
        // both render paths see the same scene.
        scene.Frame();
        SoftwareRasterizer screen(320, 180);
        SceneRenderer renderer(fonts);
        renderer.Render(screen);
        testing::ExpectMatchesReference(screen.Image(), "strokes-text-images.png");
        ExpectSameAsReferencePath(fonts, screen.Image());
    }
    TextMeasurement::Install(nullptr);
}

TEST(Screenshot, PlaceholderStartScene) {
    auto fonts = testing::LoadTestFonts();
    ASSERT_TRUE(fonts);
    TextMeasurement::Install(std::make_shared<FontTextMeasurer>(fonts));
    {
        testing::RenderTestScene scene;
        RegisterPlaceholderStartScene(scene.runtime);
        // Registering has to come first, since the scene is loaded by its name.
        ASSERT_NE(scene.runtime.Scenes().LoadScene(kPlaceholderSceneName), nullptr);
        SoftwareRasterizer screen(320, 180);
        // The screen size is set to the rasteriser's 320 x 180 before the frame runs, so that the
        // scene and the picture agree on it.
        ScreenSettings::Main().SetSizePixels({320, 180});
        scene.Frame();
        SceneRenderer renderer(fonts);
        renderer.Render(screen);
        testing::ExpectMatchesReference(screen.Image(), "placeholder-start.png");
        ExpectSameAsReferencePath(fonts, screen.Image());
    }
    TextMeasurement::Install(nullptr);
}

}  // namespace
}  // namespace scrivora::platform
