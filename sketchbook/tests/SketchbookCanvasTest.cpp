// The sketch canvas on a three-layer drawing rig with a scripted pointer: renumbered
// strokes, the layers' counters (fills only on a layer still start its strokes at 1),
// leaving without a question right after loading and after a save, the question after a
// stroke, and a save through the sketches tab into the sketch's own file.
#include <gtest/gtest.h>

#include "drawing/tests/CanvasTestRig.h"
#include "drawing/pixel/PixelArtDrawModule.h"
#include "drawing/pixel/PixelArtHost.h"
#include "core/ZoIO.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "sketchbook/sketches/SBSketchesTab.h"
#include "sketchbook/sketches/SketchFile.h"
#include "sketchbook/sketches/SketchbookDrawModule.h"
#include "testsupport/TempDir.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora {
namespace {

using platform::Vector2;

// Checks the sketchbook's canvas by playing strokes and saves through it and reading back its
// state, its event list and the written files. The first test calls the static numbering rules
// directly on made-up lines. The others use CanvasFixture, whose SetUp wires canvas, layers and
// tab together, and whose Stroke sets the shared pointer that the canvas reads through
// PointerOverSurface. Leaving is seen only through the hides counter, raised by the tab's hide
// hook. A drawing has to be loaded before a stroke, an exit or a save is tried.
LineInformation Line(std::int16_t order, int layer, bool fill = false) {
    LineInformation line;
    line.DrawElementType = fill ? DrawElementT::Fill : DrawElementT::Line;
    line.Points = {{0.2f, 0.2f}, {0.4f, 0.5f}, {0.6f, 0.3f}};
    line.BrushSize = 10;
    line.SortingOrder = order;
    line.Layer = static_cast<std::int8_t>(layer);
    line.IsNormalized = true;
    return line;
}

TEST(SketchbookCanvasRules, RenumberAndLayerCounters) {
    std::vector<LineInformation> lines;
    for (std::int16_t order = 3; order <= 40; ++order) lines.push_back(Line(order, 1));
    // The 38 strokes numbered 3 to 40 move as a block so that the first lands on 512; the last is
    // then 512 + 37 = 549.
    SketchbookDrawModule::ValidateStrokeCount(lines, 512);
    EXPECT_EQ(lines.front().SortingOrder, 512);
    EXPECT_EQ(lines.back().SortingOrder, 549);
    // Orders near the 16-bit limit wrap around and keep their relative order.
    std::vector<LineInformation> low{Line(-32768, 1), Line(-32760, 1)};
    SketchbookDrawModule::ValidateStrokeCount(low, 512);
    // Only the gap is checked: -32760 minus -32768 is 8 before the call and has to be 8 after it.
    EXPECT_EQ(low[1].SortingOrder - low[0].SortingOrder, 8);

    LayerSortOrder order(3, DrawModule::Default_SortOrder, [] { return 1; });
    // Layer 2 gets one fill at 600 and layer 1 one line at 700. Each counter must then lie past
    // the highest order of its own kind, so 601 for the fills and 701 for the lines, while layer
    // 2's line counter is not pushed up by its fill.
    SketchbookDrawModule::SetLayerStrokeCounts(order, {Line(600, 2, true), Line(700, 1)});
    EXPECT_GE(order.GetLayerStrokeCount(2, false), 1);
    EXPECT_GE(order.GetLayerStrokeCount(2, true), 601);
    EXPECT_GE(order.GetLayerStrokeCount(1, false), 701);
}

struct CanvasFixture : ::testing::Test {
    // Declaration order matters here: files is built from this folder and library from files, so
    // neither may move above what it uses.
    testsupport::TempDir data;
    ZoIO files{data.Path()};
    testsupport::ScopedLogCapture log;
    testing::DrawingRig rig;
    testing::RecordingCanvasServices services;
    DrawModuleAccoladeTracker accolades;
    SketchbookDrawModule* canvas = nullptr;
    SBSketchesTab_M* tab = nullptr;
    SketchLibrary library{files};
    std::vector<platform::SceneObject*> layers;
    Vector2 pointer{0, 0};
    int hides = 0;

    void SetUp() override {
        auto* object = platform::SceneObject::Create(rig.runtime, "Canvas");
        for (int i = 0; i < 3; ++i)
            layers.push_back(platform::SceneObject::Create(rig.runtime, "Layer " + std::to_string(i)));
        canvas = object->AddComponent<SketchbookDrawModule>();
        // The hook always reports a hit and hands over the scripted position, so a stroke's course
        // comes from the pointer field and not from the fixed mouse position in Frame.
        canvas->PointerOverSurface = [this](Vector2& p) {
            p = pointer;
            return true;
        };
        canvas->Setup(
            rig.drawing, services, accolades, [this] { return rig.clock->NowSeconds(); }, *layers[1]);
        canvas->InitLayers(layers);
        canvas->ExitPrompt = platform::SceneObject::Create(rig.runtime, "ExitPrompt");
        tab = platform::SceneObject::Create(rig.runtime, "SketchesTab")->AddComponent<SBSketchesTab_M>();
        tab->Library = &library;
        tab->DrawModule.hide = [this] { ++hides; };
        canvas->LinkSketchesTab(*tab);
        rig.Frame();
    }
    void TearDown() override {
        // TearDown runs before the fixture's members are destroyed, so the layers go while the
        // rig's runtime still exists.
        for (platform::SceneObject* layer : layers) platform::SceneObject::DestroyImmediate(layer);
    }
    void Frame(bool down, bool held, bool up) {
        rig.devices.state.mouse = DrawMouse{{400, 300}, down, held, up, false};
        rig.Frame();
    }
    // One stroke takes three frames: pressed at the start point, held at the end point, then
    // released there. The pointer must be set before each frame, since the canvas reads it during
    // that frame.
    void Stroke(Vector2 from, Vector2 to) {
        pointer = from, Frame(true, true, false);
        pointer = to, Frame(false, true, false);
        Frame(false, false, true);
    }
};

TEST_F(CanvasFixture, LoadStrokeExitAndSave) {
    auto drawing = std::make_shared<SavedDrawing>("4", false);
    for (std::int16_t order = 3; order <= 5; ++order) drawing->Lines.push_back(Line(order, 1));
    canvas->Load(drawing);
    EXPECT_EQ(canvas->GetMyDrawnElements().size(), 3u);
    // Load renumbers the lines of the shared drawing itself, so the caller's object shows the
    // change: the first order goes from 3 to 512.
    EXPECT_EQ(drawing->Lines.front().SortingOrder, 512);
    EXPECT_EQ(canvas->SpecialMode(), GameSpecialMode::Normal);
    EXPECT_EQ(canvas->ColorMode(), CanvasColorMode::RGB);
    // Leaving right after loading asks nothing.
    canvas->Exit();
    EXPECT_EQ(hides, 1);
    EXPECT_FALSE(canvas->ExitPrompt.Get()->ActiveSelf());

    // After one stroke it asks; after a save it does not.
    Stroke({-1, -1}, {1, 1});
    // Three loaded lines plus the new one. Without that fourth line the dirty flag and the prompt
    // below would have nothing to react to.
    ASSERT_EQ(canvas->GetMyDrawnElements().size(), 4u);
    EXPECT_TRUE(canvas->ImageIsDirty());
    canvas->Exit();
    // The count stays at 1 because the canvas now opens the prompt instead of hiding.
    EXPECT_EQ(hides, 1);
    EXPECT_TRUE(canvas->ExitPrompt.Get()->ActiveSelf());
    canvas->Save();
    EXPECT_FALSE(canvas->ImageIsDirty());
    // The file name is the id given to SavedDrawing, here 4, and the read goes to the disk rather
    // than to the canvas's memory.
    const auto saved = SketchFile::Read(data.Path() / "Scrivora" / "4.zod");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Lines.size(), 4u);
    EXPECT_FALSE(saved->PngThumbnail.empty());
    canvas->Exit();
    EXPECT_EQ(hides, 2);

    // The analytics: loaded, the first stroke (once), saved, a duplicate, shown again.
    Stroke({-1, 1}, {1, -1});
    canvas->SaveDuplicate();
    // Switching the object off and on is what adds the Enabled event at the end of the expected
    // list.
    canvas->Object().SetActive(false);
    canvas->Object().SetActive(true);
    std::vector<std::string> sketchbook;
    // A search that may only match at position 0 is a prefix test; events of other origins are
    // dropped before the comparison.
    for (const auto& e : services.events)
        if (e.rfind("Sketchbook:", 0) == 0) sketchbook.push_back(e);
    // The whole list is compared, order included, so a second FirstLineDrawn for the later stroke
    // would fail here.
    EXPECT_EQ(sketchbook,
              (std::vector<std::string>{"Sketchbook:DrawModule:LoadedImage", "Sketchbook:DrawModule:FirstLineDrawn",
                                        "Sketchbook:DrawModule:SavedImage", "Sketchbook:DrawModule:SavedDuplicate",
                                        "Sketchbook:DrawModule:Enabled"}));
}

TEST_F(CanvasFixture, PixelArtShowsNoLayerToolsAndSavesItsCells) {
    auto* ui = platform::SceneObject::Create(rig.runtime, "UI");
    platform::RectTransform::Of(*ui);
    ui->AddComponent<platform::Canvas>();
    PixelArtDrawModule& pixels = BuildPixelArtDrawModule(canvas->Object(), *ui, {20, 20});
    canvas->PixelDrawModule = &pixels;
    canvas->LayerToolHolder = platform::SceneObject::Create(rig.runtime, "LayerTools");
    canvas->Granularity = 1;
    auto drawing = std::make_shared<SavedDrawing>("7", true);
    drawing->Granularity = 1;
    // The cell's number is its row times the grid width of 44 plus its column: (6, 1) gives 50 and
    // (9, 3) gives 141. The factor has to agree with the 44 x 22 grid expected below for
    // granularity 1.
    for (const auto& [column, row] : {std::pair{6.f, 1.f}, {9.f, 3.f}}) {
        LineInformation cell;
        cell.DrawElementType = DrawElementT::PixelArt;
        cell.Points = {{column, row}};
        cell.Color = 0xC0392B;
        cell.Ident = static_cast<std::int32_t>(row) * 44 + static_cast<std::int32_t>(column);
        drawing->Lines.push_back(cell);
    }
    canvas->Load(drawing);
    EXPECT_EQ(canvas->SpecialMode(), GameSpecialMode::PixelArt);
    EXPECT_FALSE(canvas->LayerToolHolder.Get()->ActiveSelf());
    EXPECT_EQ(canvas->PixelCanvasSize(), (PixelGridSize{44, 22}));
    const auto cells = canvas->LinesToSave();
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_TRUE(cells[0].IsPA());
    canvas->Save();
    const auto saved = SketchFile::Read(data.Path() / "Scrivora" / "7.zod");
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->IsPixelArt);
    EXPECT_EQ(saved->PixelArtCanvasWidth, 44);
    EXPECT_EQ(saved->Lines.size(), 2u);

    // The tab's grid choice is the canvas's and rebuilds its grid.
    ConnectSketchCanvas(*tab, *canvas);
    // Set through the tab and read on the canvas, then read back through the tab: going from 1 to
    // 2 changes the grid from 44 x 22 to 62 x 31.
    tab->DrawModule.setGranularity(2);
    EXPECT_EQ(canvas->Granularity, 2);
    EXPECT_EQ(canvas->PixelCanvasSize(), (PixelGridSize{62, 31}));
    EXPECT_EQ(tab->DrawModule.granularity(), 2);
}

}  // namespace
}  // namespace scrivora
