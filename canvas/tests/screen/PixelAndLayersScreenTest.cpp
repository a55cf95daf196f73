// A pixel canvas painted and filled by scripted input, and a three-layer canvas with its
// middle layer hidden, drawn by the software renderer and compared with reference
// screenshots (canvas/tests/data).
// SCRIVORA_UPDATE_SCREENSHOTS=1 rewrites the references; look at them before committing.
#include <gtest/gtest.h>

#include "canvas/layers/LayerButton_Simple.h"
#include "canvas/layers/LayerDrawModule.h"
#include "canvas/layers/LayerToolHub.h"
#include "drawing/pixel/tests/PixelTestRig.h"
#include "platform/render/Camera2D.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/render/tests/RenderTestSupport.h"
#include "platform/ui/Image.h"

namespace scrivora {
namespace {

using platform::Vector2;

void ExpectMatches(const platform::RgbaImage& actual, const std::string& name) {
    // Flat rectangles and strokes without text: only a sliver of edge pixels may move.
    platform::testing::ExpectMatchesReferenceIn("canvas/tests/data", actual, name, 8, 0.002);
}

platform::RgbaImage Render(int width, int height) {
    platform::SoftwareRasterizer screen(width, height);
    platform::SceneRenderer renderer;
    renderer.fallbackClearColor = {0.16f, 0.17f, 0.2f, 1};
    renderer.Render(screen);
    return screen.Image();
}

TEST(PixelAndLayersScreen, PixelCanvasPaintedAndFilled) {
    testing::PixelRig rig(1);
    // A pale sheet behind the grid, so the faint empty blocks show.
    auto* sheet = platform::SceneObject::Create(rig.c.rig.runtime, "Sheet", rig.ui);
    auto& sheetRect = platform::RectTransform::Of(*sheet);
    sheetRect.SetSizeDelta({44 * 20, 22 * 20});
    sheet->AddComponent<platform::Image>()->color = {0.95f, 0.94f, 0.9f, 1};
    sheet->SetAsFirstSibling();
    platform::Canvas::ForceUpdateCanvases();

    const auto at = [&](int x, int y) { return rig.host->PosToIndex(x, y); };
    rig.UseColor(0x1F3A93);  // a box, its corners joined by fast moves
    rig.Stroke({at(4, 3), at(18, 3), at(18, 15), at(4, 15), at(4, 3)});
    rig.UseColor(0xE74C3C);  // a diagonal line across the sheet
    rig.Stroke({at(22, 2), at(40, 19)});
    rig.UseColor(0xF4D03F);  // the inside of the box filled
    rig.UseTool(DrawTool::Fill);
    rig.c.rig.clock->Advance(1);
    rig.Click(at(10, 9));
    rig.c.rig.Frame();
    EXPECT_TRUE(rig.Block(at(10, 9)).IsColored);
    EXPECT_FALSE(rig.Block(at(2, 9)).IsColored);
    ExpectMatches(Render(900, 460), "pixel-canvas.png");
}

TEST(PixelAndLayersScreen, ThreeLayersWithTheMiddleOneHidden) {
    testing::DrawingRig rig;
    testing::RecordingCanvasServices services;
    DrawModuleAccoladeTracker accolades;
    auto* camera = platform::SceneObject::Create(rig.runtime, "Camera")->AddComponent<platform::Camera2D>();
    camera->SetOrthographicSize(5);
    camera->backgroundColor = {0.97f, 0.96f, 0.92f, 1};

    std::vector<platform::SceneObject*> layers;
    for (int i = 0; i < 3; ++i)
        layers.push_back(platform::SceneObject::Create(rig.runtime, "Layer " + std::to_string(i)));
    auto* canvas = platform::SceneObject::Create(rig.runtime, "Canvas")->AddComponent<LayerDrawModule>();
    Vector2 pointer{0, 0};
    canvas->PointerOverSurface = [&](Vector2& p) {
        p = pointer;
        return true;
    };
    canvas->Setup(
        rig.drawing, services, accolades, [&] { return rig.clock->NowSeconds(); }, *layers[1]);
    canvas->InitLayers(layers);
    auto* hub = platform::SceneObject::Create(rig.runtime, "Layers")->AddComponent<LayerToolHub>();
    hub->DrawModule = canvas;
    for (int i = 0; i < 3; ++i) {
        auto* b = platform::SceneObject::Create(rig.runtime, "Button", &hub->Object());
        platform::RectTransform::Of(*b);
        hub->LayerButtons.emplace_back(b->AddComponent<LayerButton_Simple>());
    }
    hub->Init();

    const auto frame = [&](bool down, bool held, bool up) {
        rig.devices.state.mouse = DrawMouse{{400, 300}, down, held, up, false};
        if ((canvas->Prepared = canvas->PrepareUpdateTick())) canvas->OnUpdateTick();
        rig.Frame();
    };
    const auto stroke = [&](std::initializer_list<Vector2> points) {
        auto it = points.begin();
        pointer = *it, frame(true, true, false);
        for (++it; it != points.end(); ++it) pointer = *it, frame(false, true, false);
        frame(false, false, true);
    };
    struct LayerStroke {
        int layer;
        std::int32_t colour;
        std::initializer_list<Vector2> points;
    };
    canvas->BrushSize = 30;
    for (const LayerStroke& s :
         {LayerStroke{0, 0x2E86C1, {{-6, -3}, {-2, 3}, {2, -3}}}, LayerStroke{1, 0xC0392B, {{-7, 0}, {7, 0}}},
          LayerStroke{2, 0x27AE60, {{2, 3}, {6, -3}}}}) {
        hub->LayerButtons[static_cast<std::size_t>(s.layer)]->SelectLayer();
        canvas->SetRGBColor(ColorExt::FromHex(s.colour), false, true, false, false);
        stroke(s.points);
    }
    hub->LayerButtons[1]->SelectLayer();
    EXPECT_FALSE(hub->LayerButtons[1]->ToggleVisibility());
    rig.Frame();
    EXPECT_EQ(canvas->GetDrawingAsLineInfo(false, false, false).size(), 3u);
    ExpectMatches(Render(320, 180), "layers-middle-hidden.png");
    // The strokes go before the drawing context (the hidden layer's colliders are unlisted).
    for (platform::SceneObject* layer : layers) platform::SceneObject::DestroyImmediate(layer);
}

}  // namespace
}  // namespace scrivora
