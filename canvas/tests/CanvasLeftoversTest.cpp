// Tests the brush size setting and small canvas widgets.
#include <gtest/gtest.h>

#include "core/GlobalVars.h"
#include "drawing/tests/ToolTestRig.h"
#include "core/persistence/SharedSettings.h"
#include "drawing/elements/LinePressure.h"
#include "canvas/tools/DrawingToolHub.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/ui/Image.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora {
namespace {

using platform::Color;
using platform::SceneObject;
using testing::ToolRig;

// Checks the stored brush size, the tool bar's buttons and tints, the canvas's image-change hook
// and state dump, and the pen pressure on new lines. The tests drive a canvas through a rig, in
// some cases frame by frame, and read the outcome from the widgets, the key-value store or the
// canvas. Bar joins such a rig to a hub whose widget slots a test fills before it configures them.
TEST(BrushSizeSettingTest, SharedPersistedAndClampedOnRead) {
    platform::MemoryKeyValueStore store;
    BrushSizeSetting a(store), b(store);
    EXPECT_EQ(a.Value(), 10);
    EXPECT_FALSE(store.HasKey(BrushSizeSetting::kKey));  // the default is not written
    a = 20;
    EXPECT_EQ(b.Value(), 20);  // every canvas shares it
    // The clamp works on reading: 50 comes back as 35 here and as 28 once the mobile flag is set,
    // with no new write in between.
    a = 50;
    EXPECT_EQ(b.Value(), 35);
    GlobalVars::SetIsMobile(true);
    EXPECT_EQ(b.Value(), 28);
    // The lower bound is 2, so a size of 1 reads as 2.
    a = 1;
    EXPECT_EQ(b.Value(), 2);
    // The flag is global to the process, so it goes back to false or later tests would see the
    // mobile range.
    GlobalVars::SetIsMobile(false);
}

// An unbound setting starts at the default 10 and neither reads nor writes the store, which keeps
// its 30 throughout.
TEST(BrushSizeSettingTest, UnboundKeepsTheSizeInMemoryUntilBound) {
    platform::MemoryKeyValueStore store;
    store.SetInt(BrushSizeSetting::kKey, 30);
    BrushSizeSetting size;
    EXPECT_EQ(size.Value(), 10);
    size = 99;
    EXPECT_EQ(size.Value(), 35);  // clamped alike
    EXPECT_EQ(store.GetInt(BrushSizeSetting::kKey), 30);
    // Binding drops the size held in memory: the store's 30 wins over the 99 set before, and from
    // here on writes reach the store.
    size.Bind(store);
    EXPECT_EQ(size.Value(), 30);
    size = 12;
    EXPECT_EQ(store.GetInt(BrushSizeSetting::kKey), 12);
}

// Each rig owns its preferences, so 23 written through one canvas leaves the other store without
// the key and its canvas at the default 10.
TEST(BrushSizeSettingTest, ACanvasReadsItsOwnClientsStore) {
    testing::ToolRig mine, theirs;
    mine.canvas->BrushSize = 23;
    EXPECT_EQ(mine.rig.preferences.GetInt(BrushSizeSetting::kKey), 23);
    EXPECT_FALSE(theirs.rig.preferences.HasKey(BrushSizeSetting::kKey));
    EXPECT_EQ(static_cast<int>(theirs.canvas->BrushSize), 10);
}

// The member order matters: hub is constructed from the canvas and services in t and from colors,
// so both must be declared before it.
struct Bar {
    ToolRig t;
    PreviousColorStorage colors;
    DrawingToolHub hub{*t.canvas, t.services, colors, false};
    std::vector<std::pair<DrawTool, bool>> highlights;

    // The hub knows its widgets only through the handles in Widgets, so the new toggle is put into
    // the given slot as well as returned.
    platform::Toggle* AddToggle(const char* name, platform::Handle<platform::Toggle>& slot) {
        auto* toggle = SceneObject::Create(t.rig.runtime, name)->AddComponent<platform::Toggle>();
        slot = toggle;
        return toggle;
    }
    SceneObject* AddObject(const char* name, platform::Handle<SceneObject>& slot) {
        SceneObject* o = SceneObject::Create(t.rig.runtime, name);
        slot = o;
        return o;
    }
};

// One set of widgets goes through all the cases in turn, so a button hidden by one case must come
// back in a later one. TipEx, for example, is off for Invisible and Weight and on again for
// PixelArt.
TEST(ToolBarTest, StrokeAndColourModesShowTheirButtons) {
    Bar b;
    ToolBarWidgets& w = b.hub.Widgets;
    for (auto [name, slot] : {std::pair{"Brush", &w.BrushToggle},
                              {"Eraser", &w.EraserToggle},
                              {"Multi", &w.MultiEraserToggle},
                              {"Dropper", &w.DropperToggle},
                              {"Shape", &w.ShapeToggle},
                              {"Fill", &w.FillToggle},
                              {"TipEx", &w.TipExToggle}})
        b.AddToggle(name, *slot);
    b.AddObject("Corner", w.NormalCornerButtonsHolder);
    b.AddObject("PixelCorner", w.PixelArtCornerButtonsHolder);
    platform::Handle<SceneObject> erasersOnly;
    b.AddObject("ErasersOnly", erasersOnly);
    // The list holds objects that make sense only beside an eraser; it must be filled before the
    // modes are configured.
    w.DisableWhenAllErasersInactive.push_back(erasersOnly);
    auto shown = [](const platform::Handle<platform::Toggle>& t) { return t->Object().ActiveSelf(); };

    struct Case {
        GameSpecialMode mode;
        CanvasColorMode colors;
        bool fill, eraser, tipEx, multi, shape, dropper, pixelCorner;
    };
    const Case cases[] = {
        {GameSpecialMode::Normal, CanvasColorMode::RGB, true, true, true, true, true, true, false},
        {GameSpecialMode::Invisible, CanvasColorMode::RGB, false, false, false, false, true, false, false},
        {GameSpecialMode::Weight, CanvasColorMode::RGB, true, true, false, true, true, true, false},
        {GameSpecialMode::PixelArt, CanvasColorMode::RGB, true, true, true, false, false, true, true},
        {GameSpecialMode::Normal, CanvasColorMode::Single, true, true, true, true, true, false, false},
    };
    for (const Case& c : cases) {
        w.ConfigureForSpecialMode(c.mode, c.colors);
        const int m = static_cast<int>(c.mode);
        EXPECT_EQ(shown(w.FillToggle), c.fill) << m;
        EXPECT_EQ(shown(w.EraserToggle), c.eraser) << m;
        EXPECT_EQ(shown(w.TipExToggle), c.tipEx) << m;
        EXPECT_EQ(shown(w.MultiEraserToggle), c.multi) << m;
        EXPECT_EQ(shown(w.ShapeToggle), c.shape) << m;
        EXPECT_EQ(shown(w.DropperToggle), c.dropper) << m;
        // The two corner groups exclude each other: pixel art shows its own and hides the normal
        // one.
        EXPECT_EQ(w.PixelArtCornerButtonsHolder->ActiveSelf(), c.pixelCorner) << m;
        EXPECT_EQ(w.NormalCornerButtonsHolder->ActiveSelf(), !c.pixelCorner) << m;
        // One visible eraser of the three keeps the object shown. Invisible is the one case here
        // with none, so only there does it hide.
        EXPECT_EQ(erasersOnly->ActiveSelf(), c.eraser || c.tipEx || c.multi) << m;
    }

    // These two slots were empty during the loop above; ConfigureForColorMode is what switches
    // them.
    b.AddObject("Thickness", w.BrushThicknessSelector);
    b.AddObject("Picker", w.RGBSelectorObject);
    w.ConfigureForColorMode(true, CanvasColorMode::Single, GameSpecialMode::Normal);
    EXPECT_TRUE(w.BrushThicknessSelector->ActiveSelf());
    EXPECT_FALSE(w.RGBSelectorObject->ActiveSelf());
    // Pixel art reverses the result: the thickness selector goes, and RGB brings the picker back.
    w.ConfigureForColorMode(true, CanvasColorMode::RGB, GameSpecialMode::PixelArt);
    EXPECT_FALSE(w.BrushThicknessSelector->ActiveSelf());
    EXPECT_TRUE(w.RGBSelectorObject->ActiveSelf());
}

// The widgets, the highlight callback and the stored colour are all in place before BuildToolHub,
// because the first toggle state and the first tint are checked right after it.
TEST(ToolBarTest, ToolChangesForceTheToggleHighlightTheErasersAndTintTheButtons) {
    Bar b;
    ToolBarWidgets& w = b.hub.Widgets;
    auto* brush = b.AddToggle("Brush", w.BrushToggle);
    auto* fill = b.AddToggle("Fill", w.FillToggle);
    b.AddToggle("Eraser", w.EraserToggle);
    auto* tint = SceneObject::Create(b.t.rig.runtime, "Swatch")->AddComponent<platform::Image>();
    w.ColoredButtons.emplace_back(tint);
    w.SetButtonHighlight = [&b](DrawTool tool, bool on) { b.highlights.emplace_back(tool, on); };
    b.colors.AssignColor({0, 1, 0, 1});
    BuildToolHub(b.hub, *b.t.canvas, nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(brush->IsOn());
    EXPECT_EQ(tint->color, (Color{0, 1, 0, 1}));  // the stored previous colour

    b.t.canvas->ActivateTool(DrawTool::Fill, false, true);
    EXPECT_TRUE(fill->IsOn());
    // Highlights recorded so far are dropped, so the comparison below sees the calls of the eraser
    // change alone.
    b.highlights.clear();
    b.t.canvas->ActivateTool(DrawTool::Eraser, false, true);
    // Choosing the eraser lights both eraser buttons, in this order, and calls the highlighter for
    // no other tool.
    EXPECT_EQ(b.highlights,
              (std::vector<std::pair<DrawTool, bool>>{{DrawTool::Eraser, true}, {DrawTool::MultiEraser, true}}));
    b.t.canvas->SetRGBColor({1, 0, 0, 1}, true, false, false, false);
    EXPECT_EQ(tint->color, (Color{1, 0, 0, 1}));
    b.t.canvas->AdjustColorOnTools({0, 0, 1, 1});  // the dropper's preview
    EXPECT_EQ(tint->color, (Color{0, 0, 1, 1}));
    // A preview tints the buttons only; the canvas keeps the red that was set before.
    EXPECT_EQ(b.t.canvas->RGBColor(), (Color{1, 0, 0, 1}));

    b.t.services.colorMode = CanvasColorMode::Single;
    // In Single mode the tint turns black and the given green is not taken over, so the canvas
    // still holds red. The same call in RGB mode below does apply it.
    b.t.canvas->InitColors({0, 1, 0, 1});
    EXPECT_EQ(tint->color, (Color{0, 0, 0, 1}));
    EXPECT_EQ(b.t.canvas->RGBColor(), (Color{1, 0, 0, 1}));
    b.t.services.colorMode = CanvasColorMode::RGB;
    b.t.canvas->InitColors({0, 1, 0, 1});
    EXPECT_EQ(b.t.canvas->RGBColor(), (Color{0, 1, 0, 1}));
}

// Counts the calls of the image-changed hook and lets a test choose the answer that the dump
// prints for the pixel-art module.
class ImageCountingCanvas final : public DrawModule {
public:
    int changes = 0;
    bool pixelInitialised = true;

protected:
    void OnImageChanged() override { ++changes; }
    bool PixelArtModuleInitialised() const override { return pixelInitialised; }
};

TEST(CanvasStateTest, ImageChangesAndThePixelArtDumpLines) {
    testing::DrawingRig rig;
    testing::RecordingCanvasServices services;
    DrawModuleAccoladeTracker accolades;
    auto* canvas = SceneObject::Create(rig.runtime, "Canvas")->AddComponent<ImageCountingCanvas>();
    platform::Vector2 pointer{0, 0};
    // The comma expression stores the point and then yields true, so the pointer counts as over
    // the surface in every frame.
    canvas->PointerOverSurface = [&](platform::Vector2& p) { return p = pointer, true; };
    canvas->Setup(
        rig.drawing, services, accolades, [&] { return rig.clock->NowSeconds(); },
        *SceneObject::Create(rig.runtime, "Lines"));
    // Runs one frame by hand: the input is set first, the update runs only if its preparation
    // succeeds, and the rig's frame follows. The mouse's screen position stays fixed, since the
    // surface point comes from PointerOverSurface.
    auto frame = [&](platform::Vector2 p, bool down, bool held, bool up) {
        pointer = p;
        rig.devices.state.mouse = DrawMouse{{400, 300}, down, held, up, false};
        if ((canvas->Prepared = canvas->PrepareUpdateTick())) canvas->OnUpdateTick();
        rig.Frame();
    };
    frame({0, 0}, true, true, false);
    frame({1, 1}, false, true, false);
    frame({1, 1}, false, false, true);
    // Press, drag and release together count as one change, not one per frame.
    EXPECT_EQ(canvas->changes, 1);  // the new stroke
    canvas->DeletedPrecise(*canvas->GetMyDrawnElements().at(0));
    EXPECT_EQ(canvas->changes, 2);

    services.strokeMode = GameSpecialMode::PixelArt;
    const std::string dump = canvas->Dumped();
    EXPECT_NE(dump.find("\tPixelArt specific:\n\t\tIsPixelArt: True\n\t\tIsPixelArtModuleInitialised: True\n"
                        "\t\tHasErasableBlocks: False\n"),
              std::string::npos);
    EXPECT_FALSE(canvas->GetState().EraseButtonsActive);  // the pixel grid answers in pixel art

    testsupport::ScopedLogCapture log;
    // TryDumpToConsole is given only the drawing object, so the canvas has to be registered there
    // first.
    rig.drawing.SetDrawModuleInstance(canvas);
    DrawModule::TryDumpToConsole(rig.drawing);
    // The count is still 1 although that stroke was deleted above.
    EXPECT_NE(log.Text().find("DrawModule state:\n\tCreatedDrawablesByMe: 1"), std::string::npos);
}

}  // namespace
}  // namespace scrivora

namespace scrivora {
namespace {

// The preference and the pen are set before the press, because the line is created then and must
// already carry its pressure component. Release leaves the component on the line but disables it.
TEST(CanvasStateTest, NewLinesTrackThePenPressureUntilFinished) {
    testing::ToolRig t;
    SharedSettings::UsePenPressure(t.rig.preferences).SetValue(true);
    t.rig.devices.state.pen = DrawPen{{400, 300}, 0.0f, true};
    t.Press({0, 0});
    auto* pressure = t.canvas->LineInProgress()->Object().GetComponent<LinePressure>();
    ASSERT_NE(pressure, nullptr);
    EXPECT_TRUE(pressure->Enabled());
    t.Drag({1, 0});
    t.Release({1, 0});
    EXPECT_FALSE(pressure->Enabled());
}

}  // namespace
}  // namespace scrivora
