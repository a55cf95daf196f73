// Tests the tool bar hub: shortcuts per mode, the wheel while panels are open, and the code-built
// bar.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "drawing/tests/CanvasTestRig.h"
#include "canvas/tools/CanvasToolBar.h"
#include "canvas/tools/DrawingToolHub.h"
#include "canvas/tools/ToolBarBuilder.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {
namespace {

using platform::Color;
using testing::CanvasRig;

// Checks that the tool bar and the canvas keep each other in step: shortcuts, the colour picker,
// the wheel, the undo buttons and the toggles. ToolHubRig creates the widgets and passes them to
// BuildToolHub last, once they all exist. Its hub is constructed from colors, so colors must be
// declared first. Shortcut queues a key and runs one frame, so the canvas picks it up in its usual
// update. The later bar tests use the code-built bars instead of this rig.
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
    void Shortcut(ToolShortcut s) {
        services.shortcuts.insert(static_cast<int>(s));
        Frame(false, false, false);
    }
};

TEST(ToolHubTest, ShortcutsFollowStrokeAndColourMode) {
    ToolHubRig t;
    t.services.strokeMode = GameSpecialMode::Invisible;
    // Invisible has no fill, so the shortcut is dropped and the brush stays. The dropped use is
    // not counted either: the counter below reads 1 after the shape shortcut.
    t.Shortcut(ToolShortcut::FillTool);
    EXPECT_EQ(t.canvas->ActiveDrawTool(), DrawTool::Brush);
    t.Shortcut(ToolShortcut::ShapeTool);
    EXPECT_EQ(t.canvas->ActiveDrawTool(), DrawTool::Shape);
    EXPECT_EQ(t.accolades.NrOfShortcutUses, 1);
    t.Shortcut(ToolShortcut::ShapeTool);  // again: back to the brush
    EXPECT_EQ(t.canvas->ActiveDrawTool(), DrawTool::Brush);

    // Pixel art refuses the shape tool, and the Single colour mode below refuses the dropper; both
    // leave the brush active.
    t.services.strokeMode = GameSpecialMode::PixelArt;
    t.Shortcut(ToolShortcut::ShapeTool);
    EXPECT_EQ(t.canvas->ActiveDrawTool(), DrawTool::Brush);
    t.services.strokeMode = GameSpecialMode::Normal;
    t.services.colorMode = CanvasColorMode::Single;
    t.Shortcut(ToolShortcut::DropperTool);
    EXPECT_EQ(t.canvas->ActiveDrawTool(), DrawTool::Brush);
    t.services.blocked = true;  // chat has focus
    t.Shortcut(ToolShortcut::Eraser);
    EXPECT_EQ(t.canvas->ActiveDrawTool(), DrawTool::Brush);
    t.services.blocked = false;
    // The same shortcut that was ignored while blocked now selects the eraser.
    t.Shortcut(ToolShortcut::Eraser);
    EXPECT_EQ(t.canvas->ActiveDrawTool(), DrawTool::Eraser);
}

TEST(ToolHubTest, FirstPickChangesOnlyLightness) {
    ToolHubRig t;
    // Enabling the hub makes the next pick count as the first one.
    t.hub.OnEnabled();
    // The first pick keeps its hue and saturation, but its lightness of 0.3 is replaced by 1, and
    // the canvas stays black.
    t.picker->SetHsl({0.5f, 0.8f, 0.3f});
    EXPECT_EQ(t.canvas->RGBColor(), (Color{0, 0, 0, 1}));
    EXPECT_EQ(t.picker->Value(), (platform::Hsl{0.5f, 0.8f, 1.0f}));
    // From the second pick on the colour goes through whole, to the canvas and to the stored
    // previous colour alike.
    t.picker->SetHsl({0.0f, 1.0f, 0.5f});
    EXPECT_EQ(t.canvas->RGBColor(), platform::HslToColor({0.0f, 1.0f, 0.5f}));
    EXPECT_EQ(t.colors.GetColor(), platform::HslToColor({0.0f, 1.0f, 0.5f}));
}

TEST(ToolHubTest, WheelStepsOfTwoWithinTheSliderRange) {
    for (bool mobile : {false, true}) {
        ToolHubRig t(mobile);
        const int max = mobile ? 28 : 35;
        // One below the maximum, a step of two would overshoot: 34 + 2 = 36 is held at 35, or 27 +
        // 2 = 29 at 28 on mobile.
        t.slider->SetValue(static_cast<float>(max - 1));
        t.services.shortcuts.insert(static_cast<int>(ToolShortcut::IncreaseBrushSize));
        t.hub.ScrollBrushSize();
        EXPECT_EQ(t.canvas->BrushSize, max);
        t.hub.ScrollBrushSize();
        EXPECT_EQ(t.canvas->BrushSize, max);
        // The set is replaced, not added to, so the increase shortcut is gone before the decrease
        // is tried.
        t.services.shortcuts = {static_cast<int>(ToolShortcut::DecreaseBrushSize)};
        // From 3 a step down would give 1, which is held at the lower limit of 2.
        t.slider->SetValue(3);
        t.hub.ScrollBrushSize();
        EXPECT_EQ(t.canvas->BrushSize, 2);
    }
}

// Each open panel holds the wheel off; it steers the size again once the last one closes.
TEST(ToolHubTest, TheWheelLeavesTheSizeAloneWhilePanelsAreOpen) {
    ToolHubRig t;
    t.slider->SetValue(10);
    t.services.shortcuts.insert(static_cast<int>(ToolShortcut::IncreaseBrushSize));
    // The pauses are counted: two calls with false need two with true before the wheel works
    // again.
    t.rig.drawing.SetBrushScrollActive(false);
    t.rig.drawing.SetBrushScrollActive(false);
    t.hub.ScrollBrushSize();
    EXPECT_EQ(t.canvas->BrushSize, 10);
    // One pause is still outstanding, so the size stays at 10.
    t.rig.drawing.SetBrushScrollActive(true);
    t.hub.ScrollBrushSize();
    EXPECT_EQ(t.canvas->BrushSize, 10);
    t.rig.drawing.SetBrushScrollActive(true);
    t.rig.drawing.SetBrushScrollActive(true);  // one more than were opened changes nothing
    // No pause is left, and one step takes the size from 10 to 12.
    t.hub.ScrollBrushSize();
    EXPECT_EQ(t.canvas->BrushSize, 12);
    // A single pause takes effect at once, so the surplus true above was not saved up as credit
    // against it.
    t.rig.drawing.SetBrushScrollActive(false);
    EXPECT_TRUE(t.rig.drawing.BrushScrollPaused());
}

// With no history both directions are off. A stroke opens undo, and undoing it closes undo and
// opens redo.
TEST(ToolHubTest, UndoButtonsFollowTheHistory) {
    ToolHubRig t;
    EXPECT_FALSE(t.undo->Interactable());
    t.Stroke({{1, 1}, {2, 2}});
    EXPECT_TRUE(t.undo->Interactable());
    EXPECT_FALSE(t.redo->Interactable());
    t.canvas->Undo(DrawingToolTrigger::Button);
    EXPECT_FALSE(t.undo->Interactable());
    EXPECT_TRUE(t.redo->Interactable());
}

// The tool bar built in code: its toggles choose the canvas's tools and follow the
// canvas's own changes, one at a time; the mode shows its buttons; the eraser follows
// the strokes outside pixel art.
TEST(ToolBarTest, TogglesFollowTheCanvasAndTheModeShowsItsButtons) {
    CanvasRig t;
    auto* root = platform::SceneObject::Create(t.rig.runtime, "Screen");
    platform::RectTransform::Of(*root).SetSizeDelta({1280, 720});
    platform::Button* undo =
        platform::SceneObject::Create(t.rig.runtime, "Undo", root)->AddComponent<platform::Button>();
    // The text lookup returns its own key, so the captions need no translations here.
    DrawingToolBar& bar = BuildToolBar(
        *root, *t.canvas, ToolBarLayout{}, [](const char* key) { return std::string(key); }, false, undo, nullptr);
    ToolBarWidgets& w = bar.Hub().Widgets;
    // Gathers every pressed toggle among the six listed, so comparing it with a single tool also
    // shows that the other five went off.
    auto on = [&w] {
        std::vector<DrawTool> tools;
        const std::pair<DrawTool, platform::Toggle*> all[] = {
            {DrawTool::Brush, w.BrushToggle.Get()}, {DrawTool::Eraser, w.EraserToggle.Get()},
            {DrawTool::Fill, w.FillToggle.Get()},   {DrawTool::Dropper, w.DropperToggle.Get()},
            {DrawTool::TipEx, w.TipExToggle.Get()}, {DrawTool::Shape, w.ShapeToggle.Get()}};
        for (const auto& [tool, toggle] : all)
            if (toggle->IsOn()) tools.push_back(tool);
        return tools;
    };
    EXPECT_EQ(on(), std::vector<DrawTool>{DrawTool::Brush});
    EXPECT_FALSE(w.EraserToggle->Interactable()) << "nothing to erase";
    // Shown again after another canvas changed the shared size: the slider shows it.
    t.canvas->BrushSize = 23;
    bar.OnCanvasShown();
    EXPECT_EQ(bar.Hub().BrushSlider->Value(), 23);
    EXPECT_EQ(bar.BrushSizeNumber->Text(), "23");

    // Here the change starts at the widget and reaches the canvas; the dropper below goes the
    // other way, from the canvas to the toggles.
    w.FillToggle->SetIsOn(true);
    EXPECT_EQ(t.canvas->ActiveDrawTool(), DrawTool::Fill);
    EXPECT_EQ(on(), std::vector<DrawTool>{DrawTool::Fill});
    t.canvas->ActivateTool(DrawTool::Dropper, false, true);  // a shortcut, say
    EXPECT_EQ(on(), std::vector<DrawTool>{DrawTool::Dropper});
    // The background colour: the canvas paints white until the brush is back.
    t.canvas->SetRGBColor({0.2f, 0.4f, 0.8f, 1}, true, false, false, false);
    w.TipExToggle->SetIsOn(true);
    EXPECT_EQ(t.canvas->ActiveDrawTool(), DrawTool::TipEx);
    EXPECT_EQ(t.canvas->GetActiveColorToUse(), t.canvas->BackgroundColor);
    // Going back to the brush restores the blue that was chosen before the background colour took
    // over.
    w.BrushToggle->SetIsOn(true);
    EXPECT_EQ(t.canvas->ActiveDrawTool(), DrawTool::Brush);
    EXPECT_EQ(t.canvas->RGBColor(), (Color{0.2f, 0.4f, 0.8f, 1}));
    EXPECT_EQ(on(), std::vector<DrawTool>{DrawTool::Brush});

    // The first own stroke gives the eraser something to erase and the undo button something to
    // undo, so both become pressable.
    t.Stroke({{1, 1}, {2, 2}});
    EXPECT_TRUE(w.EraserToggle->Interactable());
    EXPECT_TRUE(undo->Interactable());
    for (int i = 0; i < 6; ++i) t.rig.Frame();  // past the undo gate
    undo->Press();
    EXPECT_FALSE(w.EraserToggle->Interactable()) << "the stroke is undone";
    EXPECT_EQ(t.canvas->NumberOfOwnLines(), 0);

    // The stroke has been undone, so the canvas holds no lines in any of these cases. The eraser
    // therefore stays unpressable outside pixel art, while in pixel art it is pressable even so.
    struct Case {
        GameSpecialMode mode;
        CanvasColorMode colours;
        bool shape, cutEraser, size, picker, dropper, eraserPressable;
    };
    const Case cases[] = {
        {GameSpecialMode::Normal, CanvasColorMode::RGB, true, true, true, true, true, false},
        {GameSpecialMode::PixelArt, CanvasColorMode::RGB, false, false, false, true, true, true},
        {GameSpecialMode::Normal, CanvasColorMode::Single, true, true, true, false, false, false},
    };
    // The same bar is configured anew each time, so the shape, cut eraser and size widgets hidden
    // for pixel art must return in the third case.
    for (const Case& c : cases) {
        bar.Configure(c.mode, c.colours, true);
        const int mode = static_cast<int>(c.mode);
        EXPECT_EQ(w.ShapeToggle->Object().ActiveSelf(), c.shape) << mode;
        EXPECT_EQ(w.MultiEraserToggle->Object().ActiveSelf(), c.cutEraser) << mode;
        EXPECT_EQ(w.BrushThicknessSelector->ActiveSelf(), c.size) << mode;
        EXPECT_EQ(w.RGBSelectorObject->ActiveSelf(), c.picker) << mode;
        EXPECT_EQ(w.DropperToggle->Object().ActiveSelf(), c.dropper) << mode;
        EXPECT_EQ(w.EraserToggle->Interactable(), c.eraserPressable) << mode;
    }
}

// Every caption of the built bar (toggles, the size slider, undo, redo and clear) shrinks on
// its own down to 8 when a name does not fit: the screens no longer shrink them afterwards.
TEST(ToolBarTest, EveryCaptionOfTheBuiltBarShrinksToFit) {
    CanvasRig t;
    auto* root = platform::SceneObject::Create(t.rig.runtime, "Screen");
    platform::RectTransform::Of(*root).SetSizeDelta({1280, 720});
    BuildCanvasToolBar(
        *root, *t.canvas, MatchCanvasToolsLayout{}, [](const char* key) { return std::string(key); }, false);
    std::vector<platform::Label*> captions;
    // The function calls itself for the children, which needs the named std::function: a plain
    // lambda cannot refer to itself by its own variable.
    const std::function<void(platform::SceneObject&)> collect = [&](platform::SceneObject& object) {
        // Both the name and the label component are required, so other labels in the tree, such as
        // number displays, are not collected under a different name.
        if (object.Name() == "Caption")
            if (auto* label = object.GetComponent<platform::Label>()) captions.push_back(label);
        for (platform::SceneObject* child : object.Children()) collect(*child);
    };
    collect(*root);
    // The fixed count of 11 also keeps the loop below from passing on an empty list.
    ASSERT_EQ(captions.size(), 7u + 1u + 3u);  // the toggles, the slider, the buttons
    for (platform::Label* label : captions) {
        const auto& s = label->Settings();
        EXPECT_TRUE(s.autoSize) << label->Text();
        // The upper limit equals the normal font size, so a caption may shrink but does not grow
        // to fill its space.
        EXPECT_EQ(s.fontSizeMax, s.fontSize) << label->Text();
        EXPECT_LE(s.fontSizeMin, 8.0f) << label->Text();
    }
}

// Assigning the same word again keeps the stored colour, while a different word sets it back to
// black.
TEST(ToolHubTest, PreviousColourPerWord) {
    PreviousColorStorage s;
    s.AssignWord("cat");
    s.AssignColor({1, 0, 0, 1});
    s.AssignWord("cat");
    EXPECT_EQ(s.GetColor(), (Color{1, 0, 0, 1}));
    s.AssignWord("dog");
    EXPECT_EQ(s.GetColor(), (Color{0, 0, 0, 1}));
}

}  // namespace
}  // namespace scrivora
