// A canvas driven by scripted mouse input: three strokes and a dot, undo and redo by
// shortcut, then a hold-to-clear, drawn by the software renderer and compared with
// reference screenshots (canvas/tests/data), and read back as records.
// SCRIVORA_UPDATE_SCREENSHOTS=1 rewrites the references; look at them before committing.
#include <gtest/gtest.h>

#include <fstream>

#include "drawing/tests/CanvasTestRig.h"
#include "canvas/tools/DrawingToolHub.h"
#include "platform/render/Camera2D.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/render/VectorShapes.h"
#include "platform/render/tests/RenderTestSupport.h"

namespace scrivora {
namespace {

using platform::Vector2;

// Draws on one canvas through simulated frames and checks the result both as pixels and as stored
// records. Screen adds a camera and a hub without widgets to the canvas rig; strokes and shortcuts
// advance the rig's frames, and Render turns the resulting scene into an image for ExpectMatches.
// The colour storage is declared before the hub because members are built in that order and the
// hub keeps a pointer to it. The steps of the test build on one another: the records and the clear
// work on what undo and redo left behind.
struct Screen : testing::CanvasRig {
    PreviousColorStorage colors;
    DrawingToolHub hub{*canvas, services, colors, false};

    Screen() {
        auto* camera = platform::SceneObject::Create(rig.runtime, "Camera")->AddComponent<platform::Camera2D>();
        camera->SetOrthographicSize(5);
        camera->backgroundColor = {0.97f, 0.96f, 0.92f, 1};
        // With no widgets this only installs the canvas's hooks, so the canvas still asks the hub
        // for tool shortcuts and the hub skips the picker, slider and buttons.
        BuildToolHub(hub, *canvas, nullptr, nullptr, nullptr, nullptr);
    }
    platform::RgbaImage Render() {
        rig.Frame();
        platform::SoftwareRasterizer screen(320, 180);
        platform::SceneRenderer renderer;
        renderer.Render(screen);
        return screen.Image();
    }
    void Shortcut(CanvasShortcut s) {
        for (int i = 0; i < 6; ++i) rig.Frame();  // past the undo gate
        services.shortcuts.insert(static_cast<int>(s));
        Frame(false, false, false);
    }
};

// In update mode it writes the file and compares nothing. The skip and the fatal assertions return
// from this helper only, so the test carries on and one update run can write both references.
void ExpectMatches(const platform::RgbaImage& actual, const std::string& name) {
    const std::string path = std::string(SCRIVORA_SOURCE_DIR) + "/canvas/tests/data/" + name;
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
    // The pixel array holds four entries per pixel. A 320 by 180 image has 57600 pixels, so the
    // 0.002 limit lets at most 115 of them differ.
    const double fraction = double(d.differingPixels) / double(actual.pixels.size() / 4);
    EXPECT_LE(fraction, 0.002) << name << ": " << d.differingPixels << " pixels differ";
}

TEST(CanvasScreen, StrokesUndoRedoAndHoldToClear) {
    Screen s;
    s.canvas->SetRGBColor({0.8f, 0.2f, 0.1f, 1}, false, false, false, false);
    s.Stroke({{-6, -2}, {-4, 1}, {-2, -2}, {0, 1}});
    s.canvas->BrushSize = 30;
    // The two points lie about 0.02 units apart, and the canvas is expected to store such a stroke
    // as a Disc instead of a Line.
    s.Stroke({{3, 2}, {3.02f, 2.01f}});  // a dot
    s.canvas->BrushSize = 10;
    s.canvas->SetRGBColor({0.1f, 0.3f, 0.8f, 1}, false, false, false, false);
    s.Stroke({{-6, -3}, {6, -3}});
    s.Stroke({{5, -1}, {6, 3}});
    s.Shortcut(CanvasShortcut::UndoStroke);  // the last stroke goes
    s.Shortcut(CanvasShortcut::UndoStroke);
    // Of four strokes, two undos remove the short blue one and then the long blue one; the redo
    // returns only the long one, leaving three.
    s.Shortcut(CanvasShortcut::RedoStroke);  // the long blue one is back
    ExpectMatches(s.Render(), "canvas-drawn.png");

    std::vector<LineInformation> records;
    for (DrawableElement* e : s.canvas->GetMyDrawnElements())
        if (auto r = e->ToLineInformation(false, false)) records.push_back(*r);
    // Has to be fatal, because the checks below index records 0 to 2.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].DrawElementType, DrawElementT::Line);
    EXPECT_FLOAT_EQ(records[0].Points.front().x, -6);  // kept its press point
    EXPECT_EQ(records[1].DrawElementType, DrawElementT::Disc);
    EXPECT_EQ(records[1].BrushSize, 30);
    EXPECT_EQ(records[2].Points.size(), 2u);

    s.services.holdToClear = true;  // while held the canvas does not draw
    s.Press({0, 0});
    EXPECT_EQ(s.canvas->LineInProgress(), nullptr);
    s.services.holdToClear = false;
    // Called directly, with ClearStartedByShortcut still false, so the canvas is told that a
    // button caused the clear.
    s.hub.Clear();  // the hold completed
    EXPECT_EQ(s.canvas->NumberOfOwnLines(), 0);
    EXPECT_EQ(s.accolades.NrOfClears, 1);
    ExpectMatches(s.Render(), "canvas-cleared.png");
}

}  // namespace
}  // namespace scrivora
