// Where the pointer is for drawing: blocked by tool controls, directly over the drawing
// surface or over an image above it, and the surface's own containment rule.
#include <gtest/gtest.h>

#include "drawing/elements/FadeOutDrawElement.h"
#include "drawing/tests/DrawingTestRig.h"
#include "platform/render/VectorShapes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenSettings.h"

namespace scrivora {
namespace {

using platform::Rect;
using platform::RectTransform;
using platform::Vector2;

// Builds an 800 by 600 canvas on which the tests place panels and then set the mouse. The layers
// under test look up what lies below the pointer, so the order in which panels are created decides
// which one covers another.
struct DrawPointerTest : ::testing::Test {
    testing::DrawingRig rig;
    RectTransform* canvas = nullptr;

    DrawPointerTest() {
        platform::ScreenSettings::Main().SetSizePixels({800, 600});
        platform::SceneObject* root = platform::SceneObject::Create(rig.runtime, "Canvas");
        canvas = &RectTransform::Of(*root);
        root->AddComponent<platform::Canvas>()->UpdateRootRect();
    }

    // With anchors and pivot in the lower left corner, the rectangle is given directly in screen
    // pixels: {100, 450, 600, 50} covers 100 to 700 across and 450 to 500 upwards. The image is
    // what the pointer can hit, and the tag tells the helpers how to treat it.
    platform::SceneObject& Panel(const std::string& name, Rect r, const char* tag = nullptr) {
        platform::SceneObject* o = platform::SceneObject::Create(rig.runtime, name, &canvas->Object());
        RectTransform& rt = RectTransform::Of(*o);
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot({0, 0});
        rt.SetSizeDelta({r.width, r.height});
        rt.SetAnchoredPosition({r.x, r.y});
        o->AddComponent<platform::Image>();
        if (tag) o->AddTag(tag);
        return *o;
    }

    void PointerAt(Vector2 p) {
        rig.devices.state.mouse = DrawMouse{p};
        // Panels may have been placed since the last layout, so the canvases are brought up to
        // date before the pointer is tested.
        platform::Canvas::ForceUpdateCanvases();
    }
};

TEST_F(DrawPointerTest, ToolsBlockAndImagesCoverTheSurface) {
    // The surface is created first and so lies below the panels that follow and overlap it.
    auto& surfaceObject = Panel("Surface", {100, 100, 600, 400});
    surfaceObject.AddComponent<DrawableSurface>();
    Panel("Toolbar", {100, 450, 600, 50}, "DrawingTool");
    Panel("Popup", {600, 100, 100, 100});
    Panel("Blocker", {100, 100, 50, 50}, "RaycastBlock");
    DrawHelpers& helpers = rig.drawing.Helpers();
    // The two answers are independent: the popup has no tag and blocks nothing, yet it still
    // covers the surface. Neither answer is therefore the opposite of the other.
    const struct {
        Vector2 at;
        bool blocked, overSurface;
    } cases[] = {
        {{300, 300}, false, true},   // the surface alone
        {{300, 470}, true, false},   // a drawing tool above it
        {{650, 150}, false, false},  // an image above the surface
        {{120, 120}, true, false},   // a blocker is an image above the surface too
        {{50, 50}, false, false},    // nothing under the pointer
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at.x * 1000 + c.at.y);
        PointerAt(c.at);
        EXPECT_EQ(helpers.IsLineBlocked(), c.blocked);
        EXPECT_EQ(helpers.IsDirectlyOverDrawSurface(), c.overSurface);
    }
    // Without a pointer both answers are no, so not being blocked does not mean that drawing is
    // possible.
    rig.devices.state.mouse.reset();
    EXPECT_FALSE(helpers.IsLineBlocked());
    EXPECT_FALSE(helpers.IsDirectlyOverDrawSurface());
}

TEST_F(DrawPointerTest, SurfaceContainsItsLeftAndBottomEdgeOnly) {
    auto& o = Panel("Surface", {100, 100, 200, 100});
    auto* surface = o.AddComponent<DrawableSurface>();
    // The bounds exist only after Init, so even a point well inside is refused before it.
    EXPECT_FALSE(surface->ContainsPoint({150, 150}, nullptr)) << "not initialised";
    surface->Init();
    EXPECT_FLOAT_EQ(surface->Width(), 200);
    EXPECT_FLOAT_EQ(surface->AspectRatio(), 2);
    // The lower limits belong to the surface and the upper ones do not: 100 is inside, 299.5 is
    // inside, 300 is outside.
    EXPECT_TRUE(surface->ContainsPoint({100, 100}, nullptr));
    EXPECT_TRUE(surface->ContainsPoint({299.5f, 199.5f}, nullptr));
    EXPECT_FALSE(surface->ContainsPoint({300, 150}, nullptr));
    EXPECT_FALSE(surface->ContainsPoint({150, 200}, nullptr));
    EXPECT_EQ(surface->GetBoundaries(),
              "[MinX 100 | MaxX 300 | MinY 100 | MaxY 200 => Width 200 | Heigth 100 => AspectRatio 2]");
}

TEST_F(DrawPointerTest, PointerPositionInScreenAndWorld) {
    bool error = false;
    rig.devices.state.mouse.reset();
    const Vector2 none = rig.drawing.Helpers().PointerPosition(error, false);
    EXPECT_TRUE(error);
    // The position is infinitely far out when no device answers, so a caller that ignores the
    // error flag still does not get a point on the surface.
    EXPECT_EQ(none.x, -std::numeric_limits<float>::infinity());
    rig.devices.state.mouse = DrawMouse{{400, 300}};
    EXPECT_EQ(rig.drawing.Helpers().PointerPosition(error, false), (Vector2{400, 300}));
    // The flag was left true by the first call, so a successful call has to clear it itself.
    EXPECT_FALSE(error);
}

TEST_F(DrawPointerTest, FadeOutFadesOnlyTheRenderer) {
    auto* o = platform::SceneObject::Create(rig.runtime, "Stroke");
    auto* line = o->AddComponent<platform::PolylineShape>();
    line->color = {1, 0, 0, 1};
    auto* fade = o->AddComponent<FadeOutDrawElement>();
    // The component starts switched off and does nothing in a frame until FadeOut is called.
    EXPECT_FALSE(fade->Enabled());
    fade->FadeOut();
    for (int i = 0; i < 60; ++i) rig.Frame();  // the wait before fading
    EXPECT_NEAR(line->color.a, 1, 0.02);
    for (int i = 0; i < 45; ++i) rig.Frame();
    // 45 frames after the wait the alpha is about one half, so the whole fade takes about 90
    // frames.
    EXPECT_NEAR(line->color.a, 0.5f, 0.05);
    for (int i = 0; i < 60; ++i) rig.Frame();
    // By now 105 frames of fading have passed, more than it needs. The exact 0 shows that the
    // alpha stops there and does not go negative.
    EXPECT_EQ(line->color.a, 0);
    EXPECT_EQ(line->color.r, 1);
}

}  // namespace
}  // namespace scrivora
