// Tests canvas scaling modes and raycasts through overlay and camera canvases.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenSettings.h"
#include "platform/ui/UiRaycaster.h"
#include "platform/ui/tests/UiTestScene.h"

namespace scrivora::platform {
namespace {

// Checks the scale arithmetic on its own, then its effect on hit testing. The first test feeds a
// bare scaler to ComputeScale, with no canvas or scene. The second builds an overlay canvas and a
// camera canvas in one scene and raycasts at screen pixels, so each element added stays in the way
// of later raycasts and the order of the steps matters.
TEST(CanvasScaler, ScaleForEachMatchMode) {
    CanvasScaler s;
    s.uiScaleMode = ScaleMode::ScaleWithScreenSize;
    s.referenceResolution = {1920, 1080};
    const Vector2 screen{960, 1080};  // half as wide, as high
    struct Case {
        ScreenMatchMode mode;
        float match;
        float scale;
    } cases[] = {
        {ScreenMatchMode::MatchWidthOrHeight, 0, 0.5f},
        {ScreenMatchMode::MatchWidthOrHeight, 1, 1.0f},
        {ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(0.5f)},
        {ScreenMatchMode::Expand, 0, 0.5f},
        {ScreenMatchMode::Shrink, 0, 1.0f},
    };
    for (const auto& c : cases) {
        s.screenMatchMode = c.mode;
        s.matchWidthOrHeight = c.match;
        EXPECT_NEAR(CanvasScaler::ComputeScale(s, screen), c.scale, 1e-5) << int(c.mode) << " " << c.match;
    }
    // A zero reference has no usable ratio, so the scale falls back to 1.
    s.referenceResolution = {0, 0};
    EXPECT_FLOAT_EQ(CanvasScaler::ComputeScale(s, screen), 1.0f);
}

TEST(Canvas, ScaledOverlayAndCameraCanvasesRaycastThroughScreenPixels) {
    testing::UiTestScene scene;
    ScreenSettings::Main().SetSizePixels({1000, 500});

    // An overlay canvas at half scale: 2000 x 1000 UI units over 1000 x 500 pixels.
    RectTransform& overlay = scene.Make("overlay", nullptr, {0, 0});
    auto* canvas = overlay.Object().AddComponent<Canvas>();
    auto* scaler = overlay.Object().AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {2000, 1000};
    scaler->Apply();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    EXPECT_EQ(overlay.Size(), (Vector2{2000, 1000}));
    // Anchored and pivoted at the top right, 200 x 100 units at half scale cover pixels 900 to
    // 1000 across and 450 to 500 up.
    RectTransform& corner = scene.Make("corner", overlay, {200, 100});
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetPivot({1, 1});
    corner.Object().AddComponent<Image>();
    EXPECT_EQ(UiRaycaster::RaycastTop({950, 480}).object.Get(), &corner.Object());
    EXPECT_FALSE(UiRaycaster::RaycastTop({850, 480}).IsValid());  // 100 px = 200 units wide

    // A camera canvas 10 units in front of a camera that sees 10 units vertically.
    UiCamera camera;
    // The plane distance of 10 set below puts the canvas at z = -10 + 10 = 0, with its centre,
    // pixel (500, 250), at world (100, 50).
    camera.position = {100, 50, -10};
    camera.orthographicSize = 5;
    camera.screenSizePixels = {1000, 500};
    RectTransform& world = scene.Make("world", nullptr, {0, 0});
    auto* cameraCanvas = world.Object().AddComponent<Canvas>();
    cameraCanvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    cameraCanvas->SetWorldCamera(&camera);
    cameraCanvas->SetPlaneDistance(10);
    cameraCanvas->UpdateRootRect();
    EXPECT_FLOAT_EQ(world.Position().z, 0);
    EXPECT_NEAR(world.LossyScale().x, 0.02f, 1e-6);  // 10 units over 500 pixels
    RectTransform& centre = scene.Make("centre", world, {100, 100});
    centre.Object().AddComponent<Image>();
    // The image covers pixels 450 to 550 across and 200 to 300 up. Pixel 540 is 40 right of the
    // centre, so the hit lies at x = 100 + 40 * 0.02 = 100.8; pixel 560 below is past the edge.
    const RaycastResult hit = UiRaycaster::RaycastTop({540, 260});
    ASSERT_EQ(hit.object.Get(), &centre.Object());
    EXPECT_NEAR(hit.worldPosition.x, 100.8f, 1e-4);
    EXPECT_NEAR(hit.distance, 10, 1e-4);
    EXPECT_FALSE(UiRaycaster::RaycastTop({560, 250}).IsValid());
    // The overlay canvas is above the camera canvas where both are hit.
    RectTransform& cover = scene.Make("cover", overlay, {2000, 1000});
    // This covers the whole screen, so it has to come after the raycasts that expect the camera
    // canvas or nothing.
    cover.Object().AddComponent<Image>();
    EXPECT_EQ(UiRaycaster::RaycastTop({540, 260}).object.Get(), &cover.Object());
}

}  // namespace
}  // namespace scrivora::platform
