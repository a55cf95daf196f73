#pragma once
// The tool bar of one canvas: forwards its toggles, the colour picker and the brush
// slider to the canvas, answers the tool shortcuts of the canvas's stroke and colour
// mode, and keeps the undo buttons in step with the history. Built from platform
// widgets by BuildToolHub. Main thread only.
#include <functional>

#include "core/RequiredHook.h"
#include "drawing/canvas/DrawModule.h"
#include "drawing/tools/LineMultiEraser.h"
#include "canvas/tools/PreviousColorStorage.h"
#include "canvas/tools/ToolBarWidgets.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/Slider.h"

namespace scrivora {

// Shortcut ids of the tool bar (the menus' key configuration numbers).
enum class ToolShortcut : int {
    Brush = 0,
    IncreaseBrushSize = 1,
    EraseAll = 2,
    ShapeTool = 3,
    DropperTool = 4,
    SetBGColor = 5,
    FillTool = 6,
    Eraser = 8,
    DecreaseBrushSize = 9,
    MultiEraser = 14
};

class DrawingToolHub {
public:
    static constexpr int MIN_BRUSH_SIZE = 2, MAX_BRUSH_SIZE = 35, MAX_BRUSH_SIZE_MOBILE = 28;

    DrawingToolHub(DrawModule& canvas, CanvasServices& services, PreviousColorStorage& colors, bool isMobile);

    platform::Handle<platform::ColorPicker> RGBSelector;
    platform::Handle<platform::Slider> BrushSlider;
    platform::Handle<platform::Button> UndoButton, RedoButton;
    platform::Handle<LineMultiEraser> MultiEraser;
    // Toggles, mode-dependent buttons and tinted images (all optional).
    ToolBarWidgets Widgets;

    // The canvas asks once per frame.
    void CheckShortcuts(GameSpecialMode mode);
    // The colour picker's change handler.
    void ForwardRGB(platform::Color colour, bool hasSound);
    void OnEnabled() { firstPick_ = true; }
    void ExternalFirstPick() { firstPick_ = false; }
    void StoreColor(platform::Color c) { colors_->AssignColor(c); }
    platform::Color PreviousColor() const { return colors_->GetColor(); }
    // Sets the picker to the colour without notification and redraws it.
    void ForwardColorChoice(platform::Color c);
    // One frame of the scroll-wheel brush control.
    void ScrollBrushSize();
    void OnSliderValueChanged(float value);
    int MaxBrushSize() const { return isMobile_ ? MAX_BRUSH_SIZE_MOBILE : MAX_BRUSH_SIZE; }
    int BrushSize() const { return static_cast<int>(canvas_->BrushSize); }
    // Set by the hold-to-clear button: whether its shortcut started the hold.
    bool ClearStartedByShortcut = false;
    // The hold-to-clear button, told each frame the erase-all shortcut holds it.
    // Optional: only a bar with the hold-to-clear button (BuildCanvasToolBar) listens; a
    // bar without one has nothing to hold.
    OptionalHook<void()> HoldClearByShortcut;
    void Clear();
    // The hold-to-clear button starts only with something to clear; true when it starts.
    bool StartClearButtonProgress();

private:
    DrawingToolTrigger CurrentTrigger() const {
        return shortcut_ ? DrawingToolTrigger::Shortcut : DrawingToolTrigger::Button;
    }
    void Run(DrawTool tool, bool viaShortcut);

    DrawModule* canvas_;
    CanvasServices* services_;
    PreviousColorStorage* colors_;
    bool isMobile_;
    bool firstPick_ = true;
    bool shortcut_ = false;
};

// Wires a tool bar over platform widgets: the picker's changes, the slider's range and
// value, the undo and redo buttons, and the canvas's hooks (tool toggles and highlight,
// colour tints and picker, the cut eraser). Set hub.Widgets and hub.MultiEraser first.
void BuildToolHub(DrawingToolHub& hub, DrawModule& canvas, platform::ColorPicker* picker, platform::Slider* slider,
                  platform::Button* undo, platform::Button* redo);

}  // namespace scrivora
