/*
 * Checks how the tool hub ties keyboard shortcuts, a colour picker, a brush size slider and undo
 * and redo buttons to the canvas. A rig builds the hub on a test canvas with fake services and
 * then connects real control components to it. The tests set a state in the services or on a
 * control, let a frame or a direct hub call run, and read the result back from the canvas, the
 * controls or the colour storage. The last test uses the storage alone.
 */
#include <gtest/gtest.h>

#include "drawing/tests/CanvasTestRig.h"
#include "drawing/tools/DrawingToolHub.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {
namespace {

using platform::Color;
using testing::CanvasRig;

// The colour storage is declared before the hub because the hub's constructor receives it. The
// controls do not exist yet at that point; the constructor's body creates them and then connects
// them to the hub.
struct ToolHubRig : CanvasRig {
    PreviousColorStorage colors;
    platform::ColorPicker* picker;
    platform::Slider* slider;
    platform::Button* undo;
    platform::Button* redo;
    DrawingToolHub hub;

    explicit ToolHubRig(bool mobile = false) : hub(*canvas, services, colors, mobile) {
        auto* bar = platform::SceneObject::Create(rig.runtime, "ToolBar");
        picker = platform::SceneObject::Create(rig.runtime, "Picker", bar)->AddComponent<platform::ColorPicker>();
        slider = platform::SceneObject::Create(rig.runtime, "Slider", bar)->AddComponent<platform::Slider>();
        undo = platform::SceneObject::Create(rig.runtime, "Undo", bar)->AddComponent<platform::Button>();
        redo = platform::SceneObject::Create(rig.runtime, "Redo", bar)->AddComponent<platform::Button>();
        BuildToolHub(hub, *canvas, picker, slider, undo, redo);
    }
    // Adding the key to the fake services does nothing by itself; the hub reacts during the frame
    // that follows.
    void Shortcut(ToolShortcut s) {
        services.shortcuts.insert(static_cast<int>(s));
        Frame(false, false, false);
    }
};

TEST(ToolHubTest, ShortcutsFollowStrokeAndColourMode) {
    ToolHubRig t;
    t.services.strokeMode = GameSpecialMode::Invisible;
    // Filling is refused in this mode while the shape tool is allowed. The use count of 1 below
    // shows that a refused shortcut is not counted.
    t.Shortcut(ToolShortcut::FillTool);
    EXPECT_EQ(t.canvas->ActiveDrawTool(), DrawTool::Brush);
    t.Shortcut(ToolShortcut::ShapeTool);
    EXPECT_EQ(t.canvas->ActiveDrawTool(), DrawTool::Shape);
    EXPECT_EQ(t.accolades.NrOfShortcutUses, 1);
    t.Shortcut(ToolShortcut::ShapeTool);  // again: back to the brush
    EXPECT_EQ(t.canvas->ActiveDrawTool(), DrawTool::Brush);

    t.services.strokeMode = GameSpecialMode::PixelArt;
    t.Shortcut(ToolShortcut::ShapeTool);
    EXPECT_EQ(t.canvas->ActiveDrawTool(), DrawTool::Brush);
    // Back to the normal stroke mode, so that the single colour mode alone can be the reason for
    // refusing the dropper.
    t.services.strokeMode = GameSpecialMode::Normal;
    t.services.colorMode = CanvasColorMode::Single;
    t.Shortcut(ToolShortcut::DropperTool);
    EXPECT_EQ(t.canvas->ActiveDrawTool(), DrawTool::Brush);
    t.services.blocked = true;  // chat has focus
    t.Shortcut(ToolShortcut::Eraser);
    EXPECT_EQ(t.canvas->ActiveDrawTool(), DrawTool::Brush);
    t.services.blocked = false;
    // The same key works once the block is gone, so the refusal above came from the block.
    t.Shortcut(ToolShortcut::Eraser);
    EXPECT_EQ(t.canvas->ActiveDrawTool(), DrawTool::Eraser);
}

TEST(ToolHubTest, FirstPickChangesOnlyLightness) {
    ToolHubRig t;
    t.hub.OnEnabled();
    // The first pick leaves the canvas black. The picker keeps its hue and saturation and has its
    // lightness set to 1; the second pick goes unchanged to both the canvas and the storage.
    t.picker->SetHsl({0.5f, 0.8f, 0.3f});
    EXPECT_EQ(t.canvas->RGBColor(), (Color{0, 0, 0, 1}));
    EXPECT_EQ(t.picker->Value(), (platform::Hsl{0.5f, 0.8f, 1.0f}));
    t.picker->SetHsl({0.0f, 1.0f, 0.5f});
    EXPECT_EQ(t.canvas->RGBColor(), platform::HslToColor({0.0f, 1.0f, 0.5f}));
    EXPECT_EQ(t.colors.GetColor(), platform::HslToColor({0.0f, 1.0f, 0.5f}));
}

TEST(ToolHubTest, WheelStepsOfTwoWithinTheSliderRange) {
    for (bool mobile : {false, true}) {
        ToolHubRig t(mobile);
        const int max = mobile ? 28 : 35;
        // One below the maximum, a step of two overshoots: 34 + 2 = 36 is held at 35, and on the
        // phone 27 + 2 = 29 at 28. A further step stays there.
        t.slider->SetValue(static_cast<float>(max - 1));
        t.services.shortcuts.insert(static_cast<int>(ToolShortcut::IncreaseBrushSize));
        t.hub.ScrollBrushSize();
        EXPECT_EQ(t.canvas->BrushSize, max);
        t.hub.ScrollBrushSize();
        EXPECT_EQ(t.canvas->BrushSize, max);
        // Assigning replaces the set, so the key for increasing is gone. From 3, a step of two
        // would give 1, which is held at the minimum of 2.
        t.services.shortcuts = {static_cast<int>(ToolShortcut::DecreaseBrushSize)};
        t.slider->SetValue(3);
        t.hub.ScrollBrushSize();
        EXPECT_EQ(t.canvas->BrushSize, 2);
    }
}

TEST(ToolHubTest, UndoButtonsFollowTheHistory) {
    ToolHubRig t;
    EXPECT_FALSE(t.undo->Interactable());
    t.Stroke({{1, 1}, {2, 2}});
    EXPECT_TRUE(t.undo->Interactable());
    EXPECT_FALSE(t.redo->Interactable());
    // Undo is called on the canvas and not through the button, so the buttons must follow the
    // history itself.
    t.canvas->Undo(DrawingToolTrigger::Button);
    EXPECT_FALSE(t.undo->Interactable());
    EXPECT_TRUE(t.redo->Interactable());
}

TEST(ToolHubTest, PreviousColourPerWord) {
    PreviousColorStorage s;
    s.AssignWord("cat");
    s.AssignColor({1, 0, 0, 1});
    // Assigning the same word again keeps its colour; a different word starts at opaque black.
    s.AssignWord("cat");
    EXPECT_EQ(s.GetColor(), (Color{1, 0, 0, 1}));
    s.AssignWord("dog");
    EXPECT_EQ(s.GetColor(), (Color{0, 0, 0, 1}));
}

}  // namespace
}  // namespace scrivora
