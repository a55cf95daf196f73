#pragma once
// The widgets of a tool bar that follow the canvas: the tool toggles, the buttons and
// holders shown per stroke and colour mode, and the images tinted with the colour. All
// are optional (a scene may leave any of them out). The look of a highlighted button
// belongs to the UI kit, so the tool bar only says which to highlight.
#include <functional>
#include <vector>

#include "core/RequiredHook.h"
#include "drawing/DrawTool.h"
#include "drawing/GameSpecialMode.h"
#include "drawing/canvas/CanvasServices.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Toggle.h"

namespace scrivora {

struct ToolBarWidgets {
    platform::Handle<platform::Toggle> BrushToggle, EraserToggle, MultiEraserToggle, DropperToggle, ShapeToggle,
        FillToggle, TipExToggle;
    platform::Handle<platform::SceneObject> NormalCornerButtonsHolder, PixelArtCornerButtonsHolder,
        NormalExitButtonsHolder, PixelArtExitButtonsHolder, BrushThicknessSelector, RGBSelectorButton,
        RGBSelectorObject;
    std::vector<platform::Handle<platform::SceneObject>> DisableWhenAllErasersInactive;
    std::vector<platform::Handle<platform::Graphic>> ColoredButtons;
    platform::Handle<platform::Graphic> ColorPickerHandleFill;
    // Shows a tool's button highlighted or not (the UI kit's look). Optional: the
    // code-built bar shows the chosen tool by its toggle group and has no highlight frames.
    OptionalHook<void(DrawTool, bool)> SetButtonHighlight;

    // Which buttons the stroke mode shows (the dropper also needs the RGB colour mode).
    void ConfigureForSpecialMode(GameSpecialMode mode, CanvasColorMode colorMode);
    void ConfigureForColorMode(bool multiBrush, CanvasColorMode colorMode, GameSpecialMode mode);
    // The eraser's and the cut eraser's buttons are highlighted exactly for the eraser.
    void HighlightButton(DrawTool tool);
    // The active tool's toggle is forced on (the brush's for tools without a toggle).
    void OnDrawingToolChanged(DrawTool tool);
    void ColorButtons(platform::Color c);
    // The eraser toggles can be pressed exactly while there are strokes to erase; in
    // pixel art always (its cells are not strokes, so the flag does not follow them).
    void SetEraseButtons(bool active, GameSpecialMode mode);
};

}  // namespace scrivora
