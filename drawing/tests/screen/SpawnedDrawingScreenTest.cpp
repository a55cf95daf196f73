// One fixture drawing spawned into a wide and into a square container, drawn by the
// software renderer and compared with reference screenshots (drawing/tests/data).
// SCRIVORA_UPDATE_SCREENSHOTS=1 rewrites the references; look at them before committing.
#include <gtest/gtest.h>

#include <cmath>

#include "drawing/tests/DrawingTestRig.h"
#include "platform/render/Camera2D.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/render/Transform2D.h"
#include "platform/render/VectorShapes.h"
#include "platform/render/tests/RenderTestSupport.h"

namespace scrivora {
namespace {

using platform::Vector2;

// A house under a sun on a 16:9 sheet: lines of three brush sizes, a dot, a filled roof,
// a fill behind it all, and one stroke leaving the sheet on the right (trimmed away).
std::vector<LineInformation> FixtureDrawing() {
    auto record = [](DrawElementT type, std::vector<SerializableV2> points, std::uint8_t brush, std::int32_t color,
                     std::int16_t order) {
        LineInformation line;
        line.DrawElementType = type;
        line.Points = std::move(points);
        line.BrushSize = brush;
        line.Color = color;
        line.SortingOrder = order;
        line.Layer = 0;
        line.IsNormalized = true;
        line.AspectRatio = 16.0f / 9.0f;
        line.ScaleFactorWidth = 1.0f / 16.0f;
        return line;
    };
    std::vector<SerializableV2> sun;
    for (int i = 0; i <= 24; ++i) {
        const float a = float(i) / 24.0f * 6.2831853f;
        sun.emplace_back(0.8f + 0.07f * std::cos(a), 0.78f + 0.07f * 16.0f / 9.0f * std::sin(a));
    }
    return {
        record(DrawElementT::Fill, {{0, 0}, {1, 0}, {1, 0.3f}, {0, 0.3f}}, 10, 0x7FBF5F, 0),
        record(DrawElementT::Line, {{0.25f, 0.3f}, {0.25f, 0.6f}, {0.55f, 0.6f}, {0.55f, 0.3f}, {0.25f, 0.3f}}, 12,
               0x3C2A1E, 1),
        record(DrawElementT::Shape, {{0.22f, 0.6f}, {0.4f, 0.85f}, {0.58f, 0.6f}}, 10, 0xC0392B, 2),
        record(DrawElementT::Line, {{0.36f, 0.3f}, {0.36f, 0.45f}, {0.44f, 0.45f}, {0.44f, 0.3f}}, 6, 0x2E86C1, 3),
        record(DrawElementT::Line, sun, 30, 0xF1C40F, 4),
        record(DrawElementT::Disc, {{0.3f, 0.52f}}, 35, 0x1E8449, 5),
        record(DrawElementT::Line, {{0.05f, 0.1f}, {0.2f, 0.15f}, {0.5f, 0.12f}, {0.9f, 0.18f}}, 5, 0x111111, 6),
        record(DrawElementT::Line, {{0.9f, 0.5f}, {1.2f, 0.5f}, {1.3f, 0.55f}}, 10, 0xFF00FF, 7),
    };
}

platform::RgbaImage RenderSpawned(Vector2 containerSize) {
    testing::DrawingRig rig;
    auto* camera = platform::SceneObject::Create(rig.runtime, "Camera")->AddComponent<platform::Camera2D>();
    camera->SetOrthographicSize(5);  // 10 units over 180 px: 18 px per unit
    camera->backgroundColor = {0.25f, 0.25f, 0.28f, 1};

    platform::SceneObject& container = rig.Container(containerSize);
    // The container's own area, drawn below the strokes so the fit is visible.
    auto* paper = platform::SceneObject::Create(rig.runtime, "Paper")->AddComponent<platform::PolygonShape>();
    const float w = containerSize.x / 2, h = containerSize.y / 2;
    paper->SetPoints({{-w, -h}, {w, -h}, {w, h}, {-w, h}});
    paper->color = {0.97f, 0.96f, 0.92f, 1};
    paper->sortingOrder = -1000;

    std::vector<LineInformation> lines = FixtureDrawing();
    const auto elements = rig.drawing.Helpers().SpawnDrawElements(nullptr, lines, container, 0, false, false, true);
    EXPECT_EQ(elements.size(), 7u);
    rig.Frame();
    platform::SoftwareRasterizer screen(320, 180);
    platform::SceneRenderer renderer;
    renderer.Render(screen);
    return screen.Image();
}

void ExpectMatches(const platform::RgbaImage& actual, const std::string& name) {
    // Vector shapes without text: the software rasteriser is exact, so only a sliver of
    // anti-aliased edge pixels may move.
    platform::testing::ExpectMatchesReferenceIn("drawing/tests/data", actual, name, 8, 0.002);
}

TEST(SpawnedDrawingScreen, WideContainer) { ExpectMatches(RenderSpawned({16, 9}), "spawned-wide.png"); }

TEST(SpawnedDrawingScreen, SquareContainer) { ExpectMatches(RenderSpawned({8, 8}), "spawned-square.png"); }

}  // namespace
}  // namespace scrivora
