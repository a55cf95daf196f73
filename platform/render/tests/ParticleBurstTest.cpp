// Particle bursts: particles leave the origin, fall, fade and end within their life; a
// start colour recolours every particle; the canvas draws the living ones as quads.
#include <gtest/gtest.h>

#include "platform/render/ParticleBurst.h"
#include "platform/render/UiMeshBuilder.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/tests/UiTestScene.h"

namespace scrivora::platform {
namespace {

// Follows bursts through time and looks at their positions, colours and quads. The first test
// steps one burst by hand, and its checks depend on the time passed so far: 0.1 seconds for the
// rise, 2.1 for falling and fading, 4.1 for the end. The second puts a burst on a canvas, takes it
// through the draw list and the mesh builder, and then lets a scene frame step it.
TEST(ParticleBurstTest, ParticlesFlyFallFadeAndEnd) {
    ParticleBurstSettings settings;
    settings.count = 30;
    settings.palette = {Color{1, 0, 0, 1}, Color{0, 0, 1, 1}};
    ParticleBurst burst(settings, 3);
    EXPECT_EQ(burst.Alive(), 30u);
    // Colours are taken from the palette by particle index, so the first is red and the second
    // blue.
    EXPECT_EQ(burst.Particles()[0].colour, (Color{1, 0, 0, 1}));
    EXPECT_EQ(burst.Particles()[1].colour, (Color{0, 0, 1, 1}));
    burst.Step(0.1f);
    float highest = -1e9f;
    for (const auto& p : burst.Particles()) highest = std::max(highest, p.position.y);
    EXPECT_GT(highest, 5);  // thrown up
    for (int i = 0; i < 20; ++i) burst.Step(0.1f);
    float lowest = 1e9f;
    for (const auto& p : burst.Particles()) lowest = std::min(lowest, p.position.y);
    EXPECT_LT(lowest, 0);  // and falling
    // Steps of zero or less are accepted, and the checks that follow must still hold after them.
    burst.Step(0);
    burst.Step(-1);
    Mesh mesh;
    burst.AppendMesh(mesh, {0, 0});
    // Each living particle is one quad of two triangles; ended ones add nothing.
    EXPECT_EQ(mesh.TriangleCount(), burst.Alive() * 2);
    for (const auto& v : mesh.vertices) EXPECT_LT(v.color.a, 1.0f);  // past half of every life: fading
    for (int i = 0; i < 20; ++i) burst.Step(0.1f);
    EXPECT_TRUE(burst.Finished());
    // AppendMesh adds to what the mesh already holds, so the old quads have to go first.
    mesh.Clear();
    burst.AppendMesh(mesh, {0, 0});
    EXPECT_TRUE(mesh.Empty());
    burst.SetStartColor(Color{0, 1, 0, 1});
    // The new colour reaches particles that have already ended too.
    for (const auto& p : burst.Particles()) EXPECT_EQ(p.colour, (Color{0, 1, 0, 1}));
    ParticleBurstSettings none;
    // A negative count gives an empty burst.
    none.count = -4;
    EXPECT_EQ(ParticleBurst(none, 1).Count(), 0u);
}

TEST(ParticleBurstTest, TheCanvasDrawsABurstAroundItsRectCentre) {
    testing::UiTestScene scene;
    auto& root = scene.Make("Canvas", nullptr, {400, 300});
    root.Object().AddComponent<Canvas>();
    auto& at = scene.Make("Burst", root, {0, 0});
    at.SetAnchoredPosition({50, 20});
    auto* graphic = at.Object().AddComponent<ParticleBurstGraphic>();
    ParticleBurstSettings settings;
    settings.count = 5;
    graphic->burst = ParticleBurst(settings, 9);
    EXPECT_FALSE(graphic->raycastTarget);
    std::vector<UiDrawItem> items;
    UiDrawList::Build(items);
    // The list also covers the rest of the canvas, so the burst's item is looked up by its
    // graphic.
    const auto found = std::find_if(items.begin(), items.end(), [&](const auto& i) { return i.graphic == graphic; });
    ASSERT_NE(found, items.end());
    std::vector<UiMeshPart> parts;
    UiMeshBuilder(nullptr, 1).Build(*found, parts);
    ASSERT_EQ(parts.size(), 1u);
    // All five particles are still alive before the first frame, giving 5 * 2 triangles.
    EXPECT_EQ(parts[0].mesh.TriangleCount(), 10u);
    // The burst steps with the frames.
    scene.Frame(0.5);
    // Nobody called Step here, so a moved particle shows that the graphic advanced its own burst
    // during the frame.
    EXPECT_NE(graphic->burst.Particles()[0].position.x, 0.0f);
}

}  // namespace
}  // namespace scrivora::platform
