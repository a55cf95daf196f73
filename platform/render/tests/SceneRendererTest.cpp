// The scene renderer on the software backend: sorting layers and orders, batching,
// meshes built once per change, cameras and render targets.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/render/Camera2D.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Transform2D.h"
#include "platform/render/VectorShapes.h"
#include "platform/render/tests/RenderTestSupport.h"
#include "platform/runtime/ThreadBound.h"

namespace scrivora::platform {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// Each TEST_F gets its own runtime, 100 x 100 software screen and renderer. SortingLayers is
// global state, so it is reset on both sides of a test; otherwise a layer added by one test would
// still be registered in the next.
struct SceneFixture : ::testing::Test {
    testing::RenderTestScene scene;
    SoftwareRasterizer screen{100, 100};
    SceneRenderer renderer;

    void SetUp() override { SortingLayers::Reset(); }
    void TearDown() override { SortingLayers::Reset(); }

    // A camera seeing 10 x 10 units: one unit is 10 pixels, the origin at the centre.
    Camera2D& AddCamera(Color background = {1, 1, 1, 1}) {
        // Orthographic size is half the visible height, so 5 shows 10 units over 100 rows. The
        // pixel positions in the tests rest on this: the column is 50 + 10 * world x and the row
        // is 50 - 10 * world y.
        auto* camera = SceneObject::Create(scene.runtime, "Camera")->AddComponent<Camera2D>();
        camera->SetOrthographicSize(5);
        camera->backgroundColor = background;
        return *camera;
    }
    DiscShape& AddDisc(Vector2 at, float radius, Color color, int layer = 0, int order = 0) {
        SceneObject* object = SceneObject::Create(scene.runtime, "Disc");
        Transform2D::Of(*object).localPosition = {at.x, at.y, 0};
        auto* disc = object->AddComponent<DiscShape>();
        disc->SetRadius(radius);
        disc->color = color;
        disc->sortingLayerID = layer;
        disc->sortingOrder = order;
        return *disc;
    }
    // Returns the four RGBA bytes of a pixel, with row 0 at the top. The bytes belong to the
    // screen's image, so a test that compares frames has to copy them before it renders again.
    const std::uint8_t* Pixel(int x, int y) { return screen.Image().Pixel(std::uint32_t(x), std::uint32_t(y)); }
};

TEST_F(SceneFixture, LayersThenOrdersThenCreationDecideWhatIsOnTop) {
    AddCamera();
    const int front = SortingLayers::Add("Front");
    EXPECT_EQ(SortingLayers::NameToID("Front"), front);
    EXPECT_EQ(SortingLayers::NameToID("Unknown"), 0);
    struct Case {
        const char* name;
        int layerA, orderA, layerB, orderB;
        bool bOnTop;  // B is created second
    };
    // In the last row 77 was never added as a layer, so A counts as Default. B is on Front and
    // wins although its order is -5, because the layer is compared before the order.
    const Case cases[] = {
        {"higher layer wins over a higher order", front, 0, 0, 100, false},
        {"higher order within a layer", 0, 5, 0, 4, false},
        {"equal keys: created later on top", 0, 3, 0, 3, true},
        {"unknown layer id sorts as Default", 77, 0, front, -5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DiscShape& a = AddDisc({0, 0}, 2, kRed, c.layerA, c.orderA);
        DiscShape& b = AddDisc({0, 0}, 2, kBlue, c.layerB, c.orderB);
        renderer.Render(screen);
        // Both discs cover the centre, so it shows the one drawn last. Index 2 is the blue
        // channel: 255 when blue B is on top, 0 when red A is.
        EXPECT_EQ(Pixel(50, 50)[2], c.bOnTop ? 255 : 0);
        // The discs must go before the next case, or they would take part in its sorting.
        SceneObject::DestroyImmediate(&a.Object());
        SceneObject::DestroyImmediate(&b.Object());
    }
}

TEST_F(SceneFixture, StrokesOfALayerGoOutAsOneBatchAndTessellateOncePerChange) {
    AddCamera();
    const int second = SortingLayers::Add("Second");
    std::vector<PolylineShape*> lines;
    for (int i = 0; i < 10; ++i) {
        auto* line = SceneObject::Create(scene.runtime, "Line")->AddComponent<PolylineShape>();
        line->SetPoints({{-4, float(i) - 5}, {4, float(i) - 5}});
        line->SetThickness(0.3f);
        line->sortingLayerID = i < 5 ? 0 : second;
        line->sortingOrder = i;
        line->color = i % 2 ? kRed : kBlue;  // colours do not split batches
        lines.push_back(line);
    }
    renderer.Render(screen);
    EXPECT_EQ(renderer.LastFrameStats().drawCalls, 2u);
    renderer.Render(screen);
    // Colour is not part of the built mesh: after three renders with a colour change between them,
    // the line has still been built once.
    lines[3]->color = kBlue;
    renderer.Render(screen);
    EXPECT_EQ(lines[3]->BuildCount(), 1u);
    lines[3]->AddPoint({4, 4});
    renderer.Render(screen);
    EXPECT_EQ(lines[3]->BuildCount(), 2u);
    EXPECT_EQ(lines[4]->BuildCount(), 1u);
}

TEST_F(SceneFixture, CameraMapsWorldToPixelsAndFollowsItsTransform) {
    Camera2D& camera = AddCamera();
    AddDisc({2, 1}, 0.5f, kRed);
    renderer.Render(screen);
    // World (2, 1) is 20 px right of and 10 px above the centre.
    EXPECT_EQ(Pixel(70, 40)[1], 0);
    EXPECT_EQ(Pixel(50, 50)[1], 255);
    // 50 + 2 * 10 = 70 across and 50 + 1 * 10 = 60 up, the same point as image row 40 counted from
    // the top.
    const Vector3 p = camera.View().WorldToScreenPoint({2, 1, 0});
    EXPECT_FLOAT_EQ(p.x, 70);
    EXPECT_FLOAT_EQ(p.y, 60);  // screen y grows upwards
    Transform2D::Of(camera.Object()).localPosition = {2, 1, 0};
    renderer.Render(screen);
    EXPECT_EQ(Pixel(50, 50)[1], 0);
}

TEST_F(SceneFixture, RenderTargetsReadBackAndDrawAsTextures) {
    Camera2D& offscreen = AddCamera({0, 0, 0, 0});
    // The target shows the same 10 units over 20 px, so 2 px per unit.
    offscreen.targetTexture = std::make_shared<RenderTarget>(20, 20);
    offscreen.depth = -1;
    AddCamera({1, 1, 1, 1}).depth = 1;
    AddDisc({0, 0}, 2, kRed);  // 40 px across on screen, 8 px in the 20 px target
    renderer.Render(screen);

    const RgbaImage& target = offscreen.targetTexture->ReadPixels();
    ASSERT_EQ(target.width, 20u);
    EXPECT_EQ(target.Pixel(10, 10)[0], 255);
    EXPECT_EQ(target.Pixel(10, 10)[3], 255);
    EXPECT_EQ(target.Pixel(1, 1)[3], 0);  // transparent where nothing was drawn
    EXPECT_EQ(offscreen.targetTexture->RenderCount(), 1u);
    EXPECT_EQ(Camera2D::Main()->depth, 1);

    // The target shown by a sprite, far from the disc.
    auto* sprite = SceneObject::Create(scene.runtime, "Mirror")->AddComponent<SpriteRenderer>();
    // World (-4, -4) falls on pixel (10, 90). The sprite is 10 px wide there, and its middle
    // samples the middle of the target, where the red disc is. Green 0 rules out the white
    // background.
    Transform2D::Of(sprite->Object()).localPosition = {-4, -4, 0};
    sprite->SetSprite(MakeSprite("mirror", offscreen.targetTexture->AsTexture(), 20));  // 1 x 1 unit
    sprite->sortingOrder = 1;
    renderer.Render(screen);
    EXPECT_EQ(Pixel(10, 90)[0], 255);
    EXPECT_EQ(Pixel(10, 90)[1], 0);
}

TEST_F(SceneFixture, RenderCameraDrawsOnlyThatCameraAndLeavesItsTargetAlone) {
    Camera2D& offscreen = AddCamera({0, 0, 1, 1});
    offscreen.targetTexture = std::make_shared<RenderTarget>(20, 20);
    Transform2D::Of(offscreen.Object()).localPosition = {100, 0, -10};  // sees only the blue disc
    AddCamera({1, 1, 1, 1}).depth = 1;
    AddDisc({0, 0}, 2, kRed);
    // The camera at x = 100 sees 95 to 105, so this disc is in view and the one at the origin is
    // not.
    AddDisc({100, 0}, 2, {0, 1, 0, 1});

    SoftwareRasterizer capture(20, 20);
    renderer.RenderCamera(offscreen, capture);
    EXPECT_EQ(capture.Image().Pixel(10, 10)[1], 255);  // the green disc it sees
    EXPECT_EQ(capture.Image().Pixel(1, 1)[2], 255);    // on its own background
    EXPECT_EQ(capture.Image().Pixel(1, 1)[0], 0);
    EXPECT_EQ(offscreen.targetTexture->RenderCount(), 0u);  // neither the target...
    // Both cameras clear to an opaque colour, so alpha 0 means that no frame reached the screen.
    EXPECT_EQ(screen.Image().Pixel(50, 50)[3], 0);          // ...nor the screen was drawn
}

TEST_F(SceneFixture, AnUnchangedTargetIsNotDrawnAgainAndAnyChangeRedrawsIt) {
    Camera2D& offscreen = AddCamera({0, 0, 0, 0});
    offscreen.targetTexture = std::make_shared<RenderTarget>(20, 20);
    offscreen.depth = -1;
    AddCamera({1, 1, 1, 1}).depth = 1;
    DiscShape& disc = AddDisc({0, 0}, 2, kRed);
    auto texture = Texture::Solid(2, 2, 0xFFFFFFFF);
    auto* sprite = SceneObject::Create(scene.runtime, "Sprite")->AddComponent<SpriteRenderer>();
    sprite->SetSprite(MakeSprite("white", texture, 20));
    Transform2D::Of(sprite->Object()).localPosition = {3, 3, 0};
    renderer.Render(screen);
    ASSERT_EQ(offscreen.targetTexture->RenderCount(), 1u);

    struct Case {
        const char* name;
        std::function<void()> change;  // none: nothing changes
    };
    SceneRenderer other;
    SoftwareRasterizer otherScreen{30, 30};
    const Case cases[] = {
        {"nothing changed", nullptr},
        {"a colour", [&] { disc.color = kBlue; }},
        {"a mesh", [&] { disc.SetRadius(1); }},
        {"a position",
         [&] {
             Transform2D::Of(disc.Object()).localPosition = {1, 0, 0};
         }},
        {"the camera",
         [&] {
             Transform2D::Of(offscreen.Object()).localPosition = {0, 1, 0};
         }},
        {"the clear colour",
         [&] {
             offscreen.backgroundColor = {0, 1, 0, 1};
         }},
        {"a texture's pixels", [&] { texture->EditPixels().pixels[0] = 0; }},
        {"another renderer stored into the target", [&] { other.Render(otherScreen); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Changes add up from case to case and none is undone. That works because each case ends
        // with a render that finds nothing new.
        if (c.change) c.change();
        // Read after the change, because in the last case the other renderer stores into this
        // target itself and that store must not count. The one added render is then this
        // renderer's own.
        const std::uint64_t before = offscreen.targetTexture->RenderCount();
        renderer.Render(screen);
        EXPECT_EQ(offscreen.targetTexture->RenderCount(), before + (c.change ? 1 : 0));
        EXPECT_EQ(renderer.LastFrameTargetsDrawn(), c.change ? 1u : 0u);
        // Recording and drawing are counted separately. An unchanged scene has to leave both at 0,
        // so the work is spared before recording and not just before drawing.
        EXPECT_EQ(renderer.LastFrameTargetsRecorded(), c.change ? 1u : 0u);
        renderer.Render(screen);  // and the frame after is unchanged again
        EXPECT_EQ(renderer.LastFrameTargetsDrawn(), 0u);
        EXPECT_EQ(renderer.LastFrameTargetsRecorded(), 0u) << "nor even recorded";
    }
    // What a skipped frame keeps is what drawing it again would give.
    const RgbaImage kept = offscreen.targetTexture->ReadPixels();
    // The pixels in kept are a copy, since this render stores into the same target. The first
    // renderer has drawn there since the other last did, so the other has to draw it afresh.
    other.Render(otherScreen);
    EXPECT_EQ(offscreen.targetTexture->ReadPixels().pixels, kept.pixels);
}

TEST(Texture, DecodesPngAndRejectsDamagedBytes) {
    auto solid = Texture::Solid(3, 2, 0x11223344);
    ASSERT_TRUE(solid);
    auto png = EncodePng(solid->Pixels());
    ASSERT_TRUE(png);
    auto decoded = Texture::FromPng(*png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Width(), 3);
    // PNG is lossless, so the bytes survive the round trip. The Id does not follow the content:
    // equal pixels in a new texture still get a new one.
    EXPECT_EQ(decoded->Pixels().pixels, solid->Pixels().pixels);
    EXPECT_NE(decoded->Id(), solid->Id());

    // Half of the file keeps a valid signature but loses its end, so the decoder has to notice the
    // truncation.
    std::vector<std::uint8_t> damaged(png->begin(), png->begin() + long(png->size() / 2));
    std::string error;
    EXPECT_EQ(Texture::FromPng(damaged, &error), nullptr);
    EXPECT_FALSE(error.empty());
    // 2 x 2 RGBA pixels need 16 bytes; 3 are refused with null, not padded.
    const std::uint8_t short_[3] = {1, 2, 3};
    EXPECT_EQ(Texture::FromPixels(2, 2, short_), nullptr);
}

// Two clients' runtimes in one process: each draws only its own cameras and renderers, and
// a renderer kept between frames is not fooled by the other runtime's renderers.
TEST_F(SceneFixture, EachRuntimeDrawsOnlyItsOwnCamerasAndRenderers) {
    AddCamera();
    AddDisc({0, 0}, 2, kBlue);
    testing::RenderTestScene other;
    auto* otherCamera = SceneObject::Create(other.runtime, "Camera")->AddComponent<Camera2D>();
    otherCamera->SetOrthographicSize(5);
    SceneObject* otherDisc = SceneObject::Create(other.runtime, "Disc");
    otherDisc->AddComponent<DiscShape>()->SetRadius(2);
    otherDisc->GetComponent<DiscShape>()->color = kRed;

    auto drawnBy = [&](Runtime& runtime) {
        // ActiveCameras, ActiveRenderers and Render take no runtime argument; they work on the one
        // bound to this thread.
        ThreadBound<Runtime>::Scope bound(runtime);
        EXPECT_EQ(Camera2D::ActiveCameras().size(), 1u);
        EXPECT_EQ(Renderer2D::ActiveRenderers().size(), 1u);
        renderer.Render(screen);
        return std::vector<std::uint8_t>(Pixel(50, 50), Pixel(50, 50) + 3);
    };
    const std::vector<std::uint8_t> blue{0, 0, 255}, red{255, 0, 0};
    // Both runtimes hold one camera and one disc of the same size, so going to the other and back
    // shows that the shared renderer does not reuse the wrong runtime's frame.
    EXPECT_EQ(drawnBy(scene.runtime), blue);
    EXPECT_EQ(drawnBy(other.runtime), red);
    EXPECT_EQ(drawnBy(scene.runtime), blue);
    // Switching off a disc of the other runtime must not shorten this runtime's list, which still
    // holds its own disc.
    otherDisc->SetActive(false);
    ThreadBound<Runtime>::Scope bound(scene.runtime);
    EXPECT_EQ(Renderer2D::ActiveRenderers().size(), 1u);
}

}  // namespace
}  // namespace scrivora::platform
