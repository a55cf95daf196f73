// The palette beside a lobby canvas and the contributor strip and phone list, built in
// code and drawn by the software renderer, compared with reference screenshots
// (lobby/canvas/tests/data): quick slots and added colours with one selected, the open colour
// editor; rows of connected, hidden and disconnected players around the separator.
// SCRIVORA_UPDATE_SCREENSHOTS=1 rewrites the references; look at them before committing.
#include <gtest/gtest.h>

#include "core/GlobalVars.h"
#include "lobby/canvas/contributors/tests/ContributorTestRig.h"
#include "canvas/palette/PaletteBuilder.h"
#include "canvas/palette/tests/PaletteTestRig.h"
#include "platform/render/Camera2D.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/render/tests/RenderTestSupport.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ScreenSettings.h"

namespace scrivora {
namespace {

constexpr int kWidth = 640, kHeight = 360;

platform::SceneObject& UiRoot(platform::Runtime& runtime) {
    platform::ScreenSettings::Main().SetSizePixels({kWidth, kHeight});
    auto* camera = platform::SceneObject::Create(runtime, "Camera")->AddComponent<platform::Camera2D>();
    camera->backgroundColor = {0.22f, 0.30f, 0.36f, 1};
    auto* root = platform::SceneObject::Create(runtime, "Canvas");
    platform::RectTransform::Of(*root);
    root->AddComponent<platform::Canvas>();
    auto* scaler = root->AddComponent<platform::CanvasScaler>();
    scaler->uiScaleMode = platform::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280, 720};
    return *root;
}

platform::RgbaImage Render() {
    platform::SoftwareRasterizer screen(kWidth, kHeight);
    platform::SceneRenderer renderer(platform::testing::LoadTestFonts());
    renderer.Render(screen);
    return screen.Image();
}

void ExpectScreen(const platform::RgbaImage& actual, const std::string& name) {
    platform::testing::ExpectMatchesReferenceIn("lobby/canvas/tests/data", actual, name, 24, 0.01);
}

TEST(PaletteAndContributorsScreen, DesktopPaletteAndStrip) {
    testing::ContributorRig r;
    testing::ScriptedPaletteServices paletteServices;
    testsupport::TempDir data;
    ZoIO files(data.Path());
    paletteServices.files = &files;
    platform::SceneObject& root = UiRoot(r.c.rig.runtime);

    PaletteLayout layout;
    layout.origin = {24, 24};
    PaletteWidgets palette = BuildPalette(root, paletteServices, layout);
    float hue = 0;
    palette.manager->Random01 = [hue]() mutable { return hue = hue >= 0.95f ? 0.1f : hue + 0.23f; };
    palette.manager->Attach(*r.c.canvas);
    ContributorStripLayout strip;
    strip.origin = {24, 560};
    strip.capacity = 4;
    ContributorStripWidgets w = BuildContributorStrip(root, r.services, strip);
    r.c.canvas->ContributorsList = platform::Handle<TogglePlayerControl_Abstract>(w.strip);
    r.c.rig.Frame();

    // The palette: two added colours, the second quick slot selected, its editor open.
    palette.manager->LoadPalette(Palette{"Sea",
                                         {{0.1f, 0.2f, 0.6f},
                                          {0.9f, 0.3f, 0.2f},
                                          {0.95f, 0.8f, 0.2f},
                                          {0.2f, 0.7f, 0.3f},
                                          {0.5f, 0.3f, 0.7f},
                                          {0.1f, 0.1f, 0.1f}}});
    paletteServices.now += 5;
    PaletteButtonControl(*palette.manager->HostedButtons[1])->Press();
    paletteServices.now += 0.2;  // a double click opens the editor
    PaletteButtonControl(*palette.manager->HostedButtons[1])->Press();

    // The strip: Bob connected, Carol hidden, Dan disconnected behind the separator.
    r.Players({{"me", "Me", false}, {"bob", "Bob", false}, {"carol", "Carol", false}, {"dan", "Dan", true}});
    for (const char* owner : {"bob", "carol", "dan"}) r.StrokeOf(owner, 1);
    dynamic_cast<ToggleLobbyDrawingPlayer*>(w.strip->Row("carol"))->Toggle();
    w.strip->UpdateVisuals();
    // Hovering Bob's row shows its glyph.
    dynamic_cast<ToggleLobbyDrawingPlayer*>(w.strip->Row("bob"))->OnHoverTaskGlyph->Object().SetActive(true);
    for (int i = 0; i < 4; ++i) r.c.rig.Frame();
    ExpectScreen(Render(), "palette-and-contributor-strip.png");
}

TEST(PaletteAndContributorsScreen, PhoneList) {
    GlobalVars::SetIsMobile(true);
    testing::ContributorRig r;
    platform::SceneObject& root = UiRoot(r.c.rig.runtime);
    ContributorListLayout layout;
    layout.origin = {40, 40};
    layout.width = 420;
    ContributorListWidgets w = BuildContributorList_M(root, r.services, layout);
    r.c.canvas->ContributorsList = platform::Handle<TogglePlayerControl_Abstract>(w.list);
    r.c.rig.Frame();
    r.Players({{"me", "Me", false}, {"bob", "Bob", true}, {"carol", "Carol", false}});
    r.StrokeOf("bob", 1);
    r.StrokeOf("carol", 1);
    r.c.Stroke({-1, -1}, {1, 1});
    r.c.canvas->UpdateCollaborators();
    dynamic_cast<ToggleLobbyDrawingPlayer_M*>(w.list->Row("carol"))->EventTrigger->Press();
    for (int i = 0; i < 4; ++i) r.c.rig.Frame();
    ExpectScreen(Render(), "contributor-list-phone.png");
    GlobalVars::SetIsMobile(false);
}

}  // namespace
}  // namespace scrivora
