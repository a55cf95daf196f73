// The tool bar's hub: forwards toggles, picker and brush slider to the canvas and answers
// shortcuts, the first pressed one winning.
#include "canvas/tools/DrawingToolHub.h"

#include <algorithm>
#include <cmath>

#include "drawing/context/DrawingContext.h"

namespace scrivora {

// Stands between a tool bar's widgets and its canvas, passing changes both ways. BuildToolHub
// subscribes the hub to the widgets and assigns the canvas's hooks, after which user input goes
// from widget or shortcut through the hub to the canvas, and the canvas's state comes back through
// the hooks to buttons, tints and picker. Updates coming back to the picker are set without
// notification, so they don't return to the canvas as new input. The hub keeps plain pointers to
// canvas, services and colour storage, which must outlive it, while widgets are held by handles
// and checked before use.
DrawingToolHub::DrawingToolHub(DrawModule& canvas, CanvasServices& services, PreviousColorStorage& colors,
                               bool isMobile)
    : canvas_(&canvas), services_(&services), colors_(&colors), isMobile_(isMobile) {}

// The brush is activated, not toggled, so pressing its shortcut again keeps it selected.
// CurrentTrigger reads shortcut_ during the toggle, and the reset keeps later calls from being
// reported as shortcuts.
void DrawingToolHub::Run(DrawTool tool, bool viaShortcut) {
    shortcut_ = viaShortcut;
    if (tool == DrawTool::Brush) canvas_->ActivateTool(DrawTool::Brush, false, true);
    else
        canvas_->ToggleTool(tool, CurrentTrigger());
    shortcut_ = false;
}

// If brush and eraser are pressed in the same frame, only the brush runs. Invisible mode rules out
// fill, dropper and both erasers, and pixel art rules out shapes; a shortcut ruled out this way
// falls through to the next test.
void DrawingToolHub::CheckShortcuts(GameSpecialMode mode) {
    const bool invisible = mode == GameSpecialMode::Invisible;
    const bool rgb = canvas_->ColorMode() == CanvasColorMode::RGB;
    auto pressed = [this](ToolShortcut s) { return services_->ShortcutPressedThisFrame(static_cast<int>(s)); };
    // First pressed shortcut wins, in this order.
    if (pressed(ToolShortcut::Brush)) return Run(DrawTool::Brush, true);
    if (!invisible && pressed(ToolShortcut::FillTool)) return Run(DrawTool::Fill, true);
    if (mode != GameSpecialMode::PixelArt && pressed(ToolShortcut::ShapeTool)) return Run(DrawTool::Shape, true);
    if (!invisible && rgb && pressed(ToolShortcut::DropperTool)) return Run(DrawTool::Dropper, true);
    if (!invisible && pressed(ToolShortcut::Eraser)) return Run(DrawTool::Eraser, true);
    if (!invisible && pressed(ToolShortcut::MultiEraser)) return Run(DrawTool::MultiEraser, true);
    if (rgb && pressed(ToolShortcut::SetBGColor)) {
        canvas_->ActivateTool(DrawTool::TipEx, false, true);
        canvas_->SelectBGColor(DrawingToolTrigger::Button);
        return;
    }
    // Tests for held, not pressed, so the hook is called in every frame of the hold that gets this
    // far.
    if (services_->ShortcutHeld(static_cast<int>(ToolShortcut::EraseAll))) {
        if (StartClearButtonProgress() && HoldClearByShortcut) HoldClearByShortcut();
    }
}

// Only answers the question and changes no state. Pixel art passes even when the canvas counts no
// own lines.
bool DrawingToolHub::StartClearButtonProgress() {
    return canvas_->NumberOfOwnLines() > 0 || canvas_->SpecialMode() == GameSpecialMode::PixelArt;
}

// The flag has to be set before this call; it is reset afterwards so that a later clear by button
// isn't reported as a shortcut.
void DrawingToolHub::Clear() {
    canvas_->ExecuteClear(ClearStartedByShortcut ? DrawingToolTrigger::Shortcut : DrawingToolTrigger::Button, true,
                          true);
    ClearStartedByShortcut = false;
}

// The first pick after the bar is shown only lifts the picker to full lightness, so the
// player sees bright colours before choosing one.
void DrawingToolHub::ForwardRGB(platform::Color colour, bool hasSound) {
    // The swallowed pick never reaches the canvas, even when there is no picker. A colour change
    // reported by the canvas beforehand cancels this through ExternalFirstPick.
    if (firstPick_) {
        firstPick_ = false;
        if (platform::ColorPicker* picker = RGBSelector.Get()) {
            platform::Hsl hsl = picker->Value();
            hsl.l = 1;
            picker->SetHslWithoutNotify(hsl);
        }
        return;
    }
    canvas_->SetRGBColor(colour, false, false, false, hasSound);
}

void DrawingToolHub::ForwardColorChoice(platform::Color c) {
    platform::ColorPicker* picker = RGBSelector.Get();
    if (picker == nullptr) return;
    picker->SetColorWithoutNotify(c);
    platform::SceneObject& object = picker->Object();
    // Switching off and on makes the picker redraw; the test keeps a hidden picker hidden.
    if (object.ActiveSelf()) {
        object.SetActive(false);
        object.SetActive(true);
    }
}

// Moves by 2 and stops at the slider's ends: with a maximum of 35, 34 goes to 35. If both
// shortcuts are pressed, increase wins. A canvas without a context counts as not paused.
void DrawingToolHub::ScrollBrushSize() {
    platform::Slider* slider = BrushSlider.Get();
    if (slider == nullptr) return;
    if (const DrawingContext* context = canvas_->ContextPtr(); context != nullptr && context->BrushScrollPaused())
        return;
    if (services_->ShortcutPressedThisFrame(static_cast<int>(ToolShortcut::IncreaseBrushSize)))
        slider->SetValue(std::min(slider->Value() + 2, slider->MaxValue()));
    else if (services_->ShortcutPressedThisFrame(static_cast<int>(ToolShortcut::DecreaseBrushSize)))
        slider->SetValue(std::max(slider->Value() - 2, slider->MinValue()));
}

void DrawingToolHub::OnSliderValueChanged(float value) {
    // The cast drops the fraction before clamping, so 10.9 gives 10, and 40 gives 35 on desktop or
    // 28 on mobile.
    canvas_->BrushSize = std::clamp(static_cast<int>(value), MIN_BRUSH_SIZE, MaxBrushSize());
}

// The lambdas capture hub and canvas by reference, so both must stay alive and in place while
// widgets or hooks can still fire. The canvas's hooks are assigned, not added, so wiring a second
// hub to the same canvas replaces the first.
void BuildToolHub(DrawingToolHub& hub, DrawModule& canvas, platform::ColorPicker* picker, platform::Slider* slider,
                  platform::Button* undo, platform::Button* redo) {
    hub.RGBSelector = picker;
    hub.BrushSlider = slider;
    hub.UndoButton = undo;
    hub.RedoButton = redo;
    if (picker != nullptr) picker->onValueChanged.Subscribe([&hub](platform::Color c) { hub.ForwardRGB(c, false); });
    if (slider != nullptr) {
        slider->SetMinValue(DrawingToolHub::MIN_BRUSH_SIZE);
        slider->SetMaxValue(static_cast<float>(hub.MaxBrushSize()));
        slider->SetWholeNumbers(true);
        slider->SetValueWithoutNotify(static_cast<float>(canvas.BrushSize));
        // Subscribed last, so setting up the range and value can't write back to the canvas's
        // brush size.
        slider->onValueChanged.Subscribe([&hub](float v) { hub.OnSliderValueChanged(v); });
    }
    if (undo != nullptr) {
        // The history may already hold strokes, and the hook below reports only later changes, so
        // the starting state is read here.
        undo->SetInteractable(canvas.Undos().CanUndo());
        undo->onClick.Subscribe([&canvas] { canvas.Undo(DrawingToolTrigger::Button); });
    }
    if (redo != nullptr) {
        redo->SetInteractable(canvas.Undos().CanRedo());
        redo->onClick.Subscribe([&canvas] { canvas.Redo(DrawingToolTrigger::Button); });
    }
    canvas.OnUndoStateChanged = [&hub](bool canUndo, bool canRedo) {
        if (auto* b = hub.UndoButton.Get()) b->SetInteractable(canUndo);
        if (auto* b = hub.RedoButton.Get()) b->SetInteractable(canRedo);
    };
    canvas.OnColorStored = [&hub](platform::Color c) { hub.StoreColor(c); };
    canvas.OnColorChanged = [&hub](platform::Color) { hub.ExternalFirstPick(); };
    canvas.CheckToolShortcuts = [&hub](GameSpecialMode mode) { hub.CheckShortcuts(mode); };
    canvas.OnActiveDrawToolChanged = [&hub](DrawTool tool) {
        hub.Widgets.OnDrawingToolChanged(tool);
        hub.Widgets.HighlightButton(tool);
    };
    canvas.OnEraseButtonsChanged = [&hub, &canvas](bool active) {
        hub.Widgets.SetEraseButtons(active, canvas.SpecialMode());
    };
    // Applies the present state once, since the hook just assigned covers only what changes from
    // now on.
    hub.Widgets.SetEraseButtons(canvas.EraseButtonsActive(), canvas.SpecialMode());
    canvas.OnAdjustColorOnTools = [&hub](platform::Color c) { hub.Widgets.ColorButtons(c); };
    canvas.OnColorApplied = [&hub](platform::Color c, bool updatePicker) {
        hub.Widgets.ColorButtons(c);
        if (updatePicker) hub.ForwardColorChoice(c);
    };
    hub.Widgets.ColorButtons(hub.PreviousColor());
    if (LineMultiEraser* eraser = hub.MultiEraser.Get()) canvas.SetMultiEraser(eraser);
    // Comes after the hooks, so a tool change caused by this toggle also updates the widgets and
    // the highlight.
    if (platform::Toggle* brush = hub.Widgets.BrushToggle.Get()) brush->SetIsOn(true);
}

}  // namespace scrivora
