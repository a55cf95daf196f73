// Frames from the cached world layer against frames drawn from scratch by the per-pixel
// rasteriser: after every kind of change (strokes added on top or below, removed, recoloured,
// moved, reshaped, hidden, reparented, reordered, moved to another sorting layer, the UI
// above moving, the background changing, the screen drawn over by someone else or resized)
// the pixels are exactly the same.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "platform/render/Camera2D.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Transform2D.h"
#include "platform/render/VectorShapes.h"
#include "platform/render/tests/RenderTestSupport.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace scrivora::platform {
namespace {

// Checks the shortcuts of the renderer and the rasteriser by drawing the same content a second,
// plainer way and demanding equal pixels without tolerance. CachedScene builds a world of random
// strokes, a sprite and a UI badge, and keeps pointers to the parts that the first test changes.
// That test sends a list of changes through one scene, one screen and one renderer, so each case
// starts from what the earlier ones left and their order matters. After a change the scene runs a
// frame before it is rendered. The other two tests use their own content: a screen with UI alone,
// and random triangles given straight to two rasterisers.
struct CachedScene {
    testing::RenderTestScene scene;
    // The fixed seed gives the same strokes on every run, so a failing case can be repeated.
    std::mt19937 random{7};
    Camera2D* camera = nullptr;
    // Kept in order of creation, not of drawing. A destroyed stroke has to be erased here as well,
    // since later cases index the list and one walks through all of it.
    std::vector<PolylineShape*> strokes;
    RectTransform* badge = nullptr;
    SceneObject* group = nullptr;    // a moved, turned parent of some strokes
    std::vector<SceneObject*> nest;  // nested parents, outermost first

    CachedScene() {
        camera = SceneObject::Create(scene.runtime, "Camera")->AddComponent<Camera2D>();
        camera->SetOrthographicSize(5);
        camera->backgroundColor = {1, 1, 0.95f, 1};
        // The strokes get the sorting orders 0 to 59, equal to their index in the list for now.
        for (int i = 0; i < 60; ++i) AddStroke(i);
        group = SceneObject::Create(scene.runtime, "Group");
        Transform2D& at = Transform2D::Of(*group);
        at.localPosition = {1, -0.5f, 0};
        at.localRotationDegrees = 20;
        // Four strokes hang under the turned parent from the start, so the later moves of the
        // group have something to carry along.
        for (int i = 20; i < 24; ++i) strokes[std::size_t(i)]->Object().SetParent(group);
        auto* sprite = SceneObject::Create(scene.runtime, "Sprite")->AddComponent<SpriteRenderer>();
        sprite->SetSprite(MakeSprite("block", Texture::Solid(4, 4, 0x3080C0A0), 2));
        // Order 30 puts the sprite in the middle of the strokes, so the world layer is not made of
        // strokes alone.
        sprite->sortingOrder = 30;
        SceneObject* canvasObject = SceneObject::Create(scene.runtime, "Canvas");
        RectTransform::Of(*canvasObject);
        canvasObject->AddComponent<Canvas>();
        SceneObject* badgeObject = SceneObject::Create(scene.runtime, "Badge", canvasObject);
        badge = &RectTransform::Of(*badgeObject);
        badge->SetSizeDelta({30, 20});
        badge->SetAnchoredPosition({-40, 10});
        // The badge lets the world show through, so wrong world pixels beneath it would also be
        // noticed.
        badgeObject->AddComponent<Image>()->color = {0.2f, 0.7f, 0.2f, 0.6f};
        // Runs one frame so the new objects are set up before anything is rendered.
        scene.Frame();
    }
    PolylineShape* AddStroke(int order) {
        std::uniform_real_distribution<float> at(-7.0f, 7.0f), step(-0.6f, 0.6f), width(0.05f, 0.6f), tone(0, 1);
        auto* line = SceneObject::Create(scene.runtime, "Stroke")->AddComponent<PolylineShape>();
        // The factor keeps the start points in the 200 by 120 proportion of the screen: x within 7
        // of the centre, y within 4.2.
        Vector2 p{at(random), at(random) * 0.6f};
        std::vector<Vector2> points;
        // A random walk: each point lies at most 0.6 from the one before on each axis, because p
        // is updated as it is added.
        for (int k = 0; k < 8; ++k) points.push_back(p = p + Vector2{step(random), step(random)});
        line->SetPoints(std::move(points));
        line->SetThickness(width(random));
        // Orders divisible by three are translucent, so a wrong drawing order among overlapping
        // strokes changes the pixels. Order 102 gives 0.6, order 103 gives 1.
        line->color = {tone(random), tone(random), tone(random), order % 3 ? 1.0f : 0.6f};
        line->sortingOrder = order;
        strokes.push_back(line);
        return line;
    }
};

TEST(CachedFrames, EveryChangeGivesTheFrameAFullRedrawGives) {
    CachedScene s;
    SoftwareRasterizer screen(200, 120);
    SceneRenderer renderer;
    // Gives the renderer a finished frame to reuse; without it the first case, which changes
    // nothing, could not be skipped.
    renderer.Render(screen);

    struct Case {
        const char* name;
        // Called only when the loop reaches the case, so an index or strokes.back() refers to the
        // list as the earlier cases left it.
        std::function<void()> change;
    };
    const Case cases[] = {
        {"nothing", [] {}},
        {"a stroke on top", [&] { s.AddStroke(100); }},
        {"two strokes on top", [&] { s.AddStroke(101), s.AddStroke(102); }},
        {"five strokes on top at once (more than are drawn from reused storage)",
         [&] {
             for (int k = 0; k < 5; ++k) s.AddStroke(102);  // ties go by creation: on top
         }},
        {"the strokes beneath the new ones hidden (the new ones drawn again)",
         [&] {
             // Even strokes get zero alpha and odd ones become opaque, so those that were
             // translucent, such as 3 and 9, change too.
             for (std::size_t i = 0; i < 40; ++i) s.strokes[i]->color.a = i % 2 ? 1.0f : 0.0f;
         }},
        {"the hidden strokes shown again",
         [&] {
             // Brings back the alphas AddStroke chose, which works because index and order still
             // agree for these forty.
             for (std::size_t i = 0; i < 40; ++i) s.strokes[i]->color.a = i % 3 ? 1.0f : 0.6f;
         }},
        {"the newest stroke recoloured",
         [&] {
             s.strokes.back()->color = {0.9f, 0.1f, 0.1f, 1};
         }},
        {"a stroke below the others", [&] { s.AddStroke(-1); }},
        {"a stroke removed (undo)",
         [&] {
             // The object is destroyed through its stroke, so this must come before the pointer is
             // erased.
             SceneObject::DestroyImmediate(&s.strokes[10]->Object());
             // Everything behind moves down one place: from here on strokes[21] is the stroke made
             // with order 22, still one of the four under the group.
             s.strokes.erase(s.strokes.begin() + 10);
         }},
        {"the top stroke removed",
         [&] {
             SceneObject::DestroyImmediate(&s.strokes.back()->Object());
             s.strokes.pop_back();
         }},
        {"a recoloured stroke",
         [&] {
             s.strokes[5]->color = {0, 0, 0, 1};
         }},
        {"a moved stroke",
         [&] {
             Transform2D::Of(s.strokes[7]->Object()).localPosition = {0.5f, -0.3f, 0};
         }},
        {"a reshaped stroke",
         [&] {
             s.strokes[3]->AddPoint({6, 4});
         }},
        {"a hidden stroke", [&] { s.strokes[4]->Object().SetActive(false); }},
        {"a shown stroke", [&] { s.strokes[4]->Object().SetActive(true); }},
        {"a reordered stroke", [&] { s.strokes[2]->sortingOrder = 55; }},
        {"a stroke on top after the reorder", [&] { s.AddStroke(103); }},
        {"a stroke on top with the top stroke's order", [&] { s.AddStroke(s.strokes.back()->sortingOrder); }},
        {"a stroke added with an order in the middle", [&] { s.AddStroke(25); }},
        {"a stroke on top and one below at once", [&] { s.AddStroke(104), s.AddStroke(-2); }},
        {"a stroke moved to a sorting layer above",
         [&] { s.strokes[8]->sortingLayerID = SortingLayers::Add("CachedFramesTop"); }},
        {"a stroke on top of the default layer only", [&] { s.AddStroke(105); }},
        {"a stroke's renderer disabled", [&] { s.strokes[12]->SetEnabled(false); }},
        {"a stroke's renderer enabled again", [&] { s.strokes[12]->SetEnabled(true); }},
        {"a stroke put under the turned parent", [&] { s.strokes[30]->Object().SetParent(s.group); }},
        {"the parent moved and turned",
         [&] {
             Transform2D& at = Transform2D::Of(*s.group);
             at.localPosition = {-0.7f, 0.4f, 0};
             at.localRotationDegrees = -35;
             at.localScale = {1.2f, 0.8f, 1};
         }},
        {"a stroke taken out of the parent", [&] { s.strokes[21]->Object().SetParent(nullptr); }},
        {"a moved stroke moved again",
         [&] {
             Transform2D::Of(s.strokes[7]->Object()).localPosition = {-0.4f, 0.2f, 0};
         }},
        {"a stroke under five nested parents",
         [&] {
             SceneObject* parent = nullptr;
             // Starting from null makes the first object a root, and each next one hangs under the
             // last. With 4 degrees each, the innermost is turned by 20 in all.
             for (int depth = 0; depth < 5; ++depth) {
                 parent = SceneObject::Create(s.scene.runtime, "Nest", parent);
                 Transform2D::Of(*parent).localRotationDegrees = 4;
                 s.nest.push_back(parent);
             }
             s.strokes[35]->Object().SetParent(parent);
         }},
        {"the outermost nested parent moved",
         [&] {
             // Neither the stroke nor its direct parent is touched, only the ancestor five levels
             // up, so looking at the nearest parent alone would miss the move.
             Transform2D::Of(*s.nest.front()).localPosition = {0.3f, 0.3f, 0};
         }},
        {"a turned stroke under a plain object under the parent",
         [&] {
             // No transform is asked for on this object, so the chain from the stroke to the group
             // passes through a link with nothing set on it.
             SceneObject* plain = SceneObject::Create(s.scene.runtime, "Plain", s.group);
             Transform2D::Of(s.strokes[37]->Object()).localRotationDegrees = -15;
             s.strokes[37]->Object().SetParent(plain);
         }},
        {"the parent moved once more",
         [&] {
             // The group now carries strokes directly and one through the plain object, and both
             // kinds have to follow.
             Transform2D::Of(*s.group).localPosition = {0.2f, -0.6f, 0};
         }},
        {"the parent's transform removed", [&] { Component::DestroyImmediate(s.group->GetComponent<Transform2D>()); }},
        {"a stroke under a UI object", [&] { s.strokes[36]->Object().SetParent(&s.badge->Object()); }},
        {"the UI object above the stroke moved",
         [&] {
             // The case before hung a world stroke under the badge, so this is not a change to the
             // UI alone.
             s.badge->SetAnchoredPosition({-10, 5});
         }},
        {"the parent hidden", [&] { s.group->SetActive(false); }},
        {"the parent shown", [&] { s.group->SetActive(true); }},
        {"a stroke made transparent", [&] { s.strokes[40]->color.a = 0; }},
        {"the transparent stroke shown again", [&] { s.strokes[40]->color.a = 1; }},
        {"the UI above moved",
         [&] {
             s.badge->SetAnchoredPosition({30, -20});
         }},
        {"most strokes changed",
         [&] {
             for (PolylineShape* line : s.strokes) line->SetThickness(line->Thickness() * 0.5f);
         }},
        {"the background",
         [&] {
             s.camera->backgroundColor = {0.2f, 0.2f, 0.3f, 1};
         }},
        {"the camera",
         [&] {
             Transform2D::Of(s.camera->Object()).localPosition = {0.3f, 0.1f, 0};
         }},
        {"the screen drawn over elsewhere",
         [&] {
             // Clears the screen to red behind the renderer's back. If it relied on its previous
             // frame still being there, the red would stay.
             screen.BeginFrame({1, 0, 0, 1});
         }},
        {"the screen resized", [&] { screen.Resize(160, 100); }},
    };
    // Filled in by the first case and read by a later one, so that first case must stay ahead of
    // it.
    std::size_t uiTriangles = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        s.scene.Frame();
        // Read after the change, since a case may itself draw on the screen, and before the
        // render, so that a difference comes from the render alone.
        const std::uint64_t before = screen.FrameToken();
        renderer.Render(screen);
        // Takes its size from the screen each time because the last case resizes it.
        SoftwareRasterizer reference(screen.Width(), screen.Height());
        reference.UseReferenceRasterizer(true);
        SceneRenderer full;
        // With the per-pixel rasteriser set above and no cached layer, the reference uses neither
        // of the shortcuts under test.
        full.cacheWorldLayer = false;
        full.Render(reference);
        // Images of different size count as a huge number of differing pixels, so a size mismatch
        // fails as well.
        const auto difference = testing::Compare(screen.Image(), reference.Image(), 0);
        EXPECT_EQ(difference.differingPixels, 0u);
        if (std::string_view(c.name) == "nothing") {
            EXPECT_EQ(screen.FrameToken(), before) << "nothing was drawn";
            EXPECT_EQ(renderer.FramesSkipped(), 1u) << "nor presented";
            uiTriangles = renderer.LastFrameStats().triangles;  // the UI above, when it was built
        }
        if (std::string_view(c.name) == "a stroke on top after the reorder") {
            // The badge has not changed since the first case, so its triangle count still applies.
            // Any further triangles would mean older strokes were drawn again instead of being
            // taken from the cached layer.
            EXPECT_EQ(renderer.LastFrameStats().triangles, uiTriangles + s.strokes.back()->LocalMesh().TriangleCount())
                << "only the new stroke was drawn";
        }
    }
}

// A screen of UI alone (a menu, no camera drawing to the window): an unchanged frame is
// neither drawn nor presented, a changed one is drawn in full.
TEST(CachedFrames, AnUnchangedMenuOfUiAloneIsNotDrawnAgain) {
    // No camera is created here, so there is no world layer to reuse and the UI itself has to be
    // recognised as unchanged.
    testing::RenderTestScene scene;
    SceneObject* canvasObject = SceneObject::Create(scene.runtime, "Canvas");
    RectTransform::Of(*canvasObject);
    canvasObject->AddComponent<Canvas>();
    SceneObject* buttonObject = SceneObject::Create(scene.runtime, "Button", canvasObject);
    RectTransform::Of(*buttonObject).SetSizeDelta({60, 30});
    Image* face = buttonObject->AddComponent<Image>();
    face->color = {0.3f, 0.5f, 0.8f, 1};
    scene.Frame();
    SoftwareRasterizer screen(160, 100);
    SceneRenderer renderer;
    renderer.Render(screen);
    const std::uint64_t drawn = screen.FrameToken();
    // The clock moves on by a frame but nothing in the scene does, so passing time alone must not
    // cause drawing.
    scene.Frame();
    renderer.Render(screen);
    EXPECT_EQ(renderer.FramesSkipped(), 1u);
    EXPECT_EQ(screen.FrameToken(), drawn) << "nothing was drawn";

    face->color = {0.8f, 0.3f, 0.3f, 1};
    scene.Frame();
    renderer.Render(screen);
    // The count is a running total; still 1 means that this render was not skipped.
    EXPECT_EQ(renderer.FramesSkipped(), 1u);
    SoftwareRasterizer reference(160, 100);
    SceneRenderer full;
    // Only the caching is switched off here. The rasteriser stays in the same mode as the
    // screen's, as this test is about redrawing and not about spans.
    full.cacheWorldLayer = false;
    full.Render(reference);
    EXPECT_EQ(testing::Compare(screen.Image(), reference.Image(), 0).differingPixels, 0u);
}

// Triangles of every kind (flat, blended, gradient, textured both filters, clipped, slivers)
// through both rasterisers, small meshes and meshes big enough to be split into bands.
TEST(CachedFrames, SpanRasteriserGivesTheReferencePixels) {
    std::mt19937 random(11);
    // The range reaches past the 240 by 144 image on all sides (y runs from -12 to 156 after the
    // factor 0.6), so triangles are also cut by its edges.
    std::uniform_real_distribution<float> at(-20.0f, 260.0f), tone(0, 1), small(-3.0f, 3.0f);
    auto texture = Texture::Solid(3, 3, 0xFFFFFFFF);
    // Random bytes, alpha included, replace the solid white, so that reading the wrong texel or
    // filtering differently shows up.
    for (std::size_t i = 0; i < texture->Pixels().pixels.size(); ++i)
        texture->EditPixels().pixels[i] = std::uint8_t(random() & 0xFF);
    // The round number picks the mix: rounds 0 to 2 are small and 3 to 5 large, rounds 1 and 4 are
    // clipped, rounds 2 and 5 textured. Round 2 thus tests the bilinear filter and round 5 the
    // point filter.
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        Mesh mesh;
        const int triangles = round < 3 ? 300 : 5000;
        for (int t = 0; t < triangles; ++t) {
            // Such t are odd, so the gradient triangles are all of the small kind below.
            const bool gradient = t % 4 == 1;
            // Every third triangle gets a random alpha and is blended; the others are opaque.
            const Color flat{tone(random), tone(random), tone(random), t % 3 ? 1.0f : tone(random)};
            const Vector2 base{at(random), at(random) * 0.6f};
            for (int k = 0; k < 3; ++k) {
                // Odd triangles stay within 24 pixels of a base point on each axis, while even
                // ones take three points anywhere and can span the whole image.
                const Vector2 p = t % 2 ? base + Vector2{small(random) * 8, small(random) * 8}
                                        : Vector2{at(random), at(random) * 0.6f};
                mesh.AddVertex(p, gradient ? Color{tone(random), tone(random), tone(random), tone(random)} : flat,
                               {tone(random), tone(random)});
            }
            const auto n = std::uint32_t(mesh.vertices.size());
            // The three vertices just added are the last in the list, hence the indices counted
            // back from its size.
            mesh.AddTriangle(n - 3, n - 2, n - 1);
        }
        SoftwareRasterizer spans(240, 144), reference(240, 144);
        reference.UseReferenceRasterizer(true);
        for (SoftwareRasterizer* r : {&spans, &reference}) {
            // A half transparent background makes the alpha left in the image part of the
            // comparison too.
            r->BeginFrame({0.5f, 0.5f, 0.5f, 0.5f});
            if (round % 3 == 1) r->SetClip(PixelRect{17, 9, 150, 101});
            r->DrawMesh(mesh, round % 3 == 2 ? texture.get() : nullptr,
                        round % 2 ? FilterMode::Point : FilterMode::Bilinear);
        }
        EXPECT_EQ(testing::Compare(spans.Image(), reference.Image(), 0).differingPixels, 0u);
    }
}

}  // namespace
}  // namespace scrivora::platform
