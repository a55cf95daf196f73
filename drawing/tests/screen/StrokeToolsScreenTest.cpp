// The stroke tools on a canvas driven by scripted mouse input: a loop filled by the fill
// tool, then recoloured, and a shape of four corners closed by a double press, drawn by
// the software renderer and compared with a reference screenshot (drawing/tests/data).
// SCRIVORA_UPDATE_SCREENSHOTS=1 rewrites the reference; look at it before committing.
#include <gtest/gtest.h>

#include <fstream>

#include "drawing/tests/ToolTestRig.h"
#include "platform/render/Camera2D.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/render/tests/RenderTestSupport.h"

namespace scrivora {
namespace {

void ExpectMatches(const platform::RgbaImage& actual, const std::string& name) {
    const std::string path = std::string(SCRIVORA_SOURCE_DIR) + "/drawing/tests/data/" + name;
    if (const char* update = std::getenv("SCRIVORA_UPDATE_SCREENSHOTS"); update && std::string(update) == "1") {
        platform::PngWriteOptions options;
        options.zlibLevel = 9;
        auto png = platform::EncodePng(actual, options);
        ASSERT_TRUE(png);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(png->data()), std::streamsize(png->size()));
        GTEST_SKIP() << "reference written: " << path;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "missing reference " << path << " (run with SCRIVORA_UPDATE_SCREENSHOTS=1)";
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto expected = platform::DecodePng(bytes);
    ASSERT_TRUE(expected);
    const auto d = platform::testing::Compare(actual, *expected, 8);
    const double fraction = double(d.differingPixels) / double(actual.pixels.size() / 4);
    EXPECT_LE(fraction, 0.002) << name << ": " << d.differingPixels << " pixels differ";
}

TEST(StrokeToolsScreen, FillAndShape) {
    testing::ToolRig t;
    auto* camera = platform::SceneObject::Create(t.rig.runtime, "Camera")->AddComponent<platform::Camera2D>();
    camera->SetOrthographicSize(2.5f);
    camera->backgroundColor = {0.97f, 0.96f, 0.92f, 1};

    t.canvas->SetRGBColor({0.1f, 0.1f, 0.1f, 1}, false, false, false, false);
    t.Stroke({{-3.5f, -1.5f}, {-0.5f, -1.5f}, {-0.5f, 1.5f}, {-3.5f, 1.5f}, {-3.5f, -1.5f}});
    t.Stroke({{-2.4f, -0.4f}, {-1.6f, -0.4f}, {-1.6f, 0.4f}, {-2.4f, 0.4f}, {-2.4f, -0.4f}});  // an island
    t.canvas->SetRGBColor({0.2f, 0.4f, 0.9f, 1}, false, false, false, false);
    t.canvas->ActivateTool(DrawTool::Fill, false, true);
    t.Wait(0.25);
    t.Click({-3, 1});
    t.Idle({3.9f, 1.9f});  // away: the preview ends

    t.canvas->SetRGBColor({0.9f, 0.3f, 0.2f, 1}, false, false, false, false);
    t.canvas->ActivateTool(DrawTool::Shape, false, true);
    t.Wait(0.25);
    for (platform::Vector2 corner : {platform::Vector2{0.5f, -1.5f}, {3.5f, -1}, {3, 1.5f}, {1, 1}}) {
        t.Idle(corner);
        t.Wait(0.3);
        t.Click(corner);
    }
    t.Press({1, 1});  // the double press closes the shape
    t.Release({1, 1});
    t.canvas->ActivateTool(DrawTool::Brush, false, true);
    t.rig.Frame();

    ASSERT_EQ(t.canvas->GetDrawingAsLineInfo(false, false).size(), 4u);
    platform::SoftwareRasterizer screen(320, 180);
    platform::SceneRenderer renderer;
    renderer.Render(screen);
    ExpectMatches(screen.Image(), "tools-fill-shape.png");
}

}  // namespace
}  // namespace scrivora
