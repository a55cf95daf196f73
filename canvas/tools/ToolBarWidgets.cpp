// Shows the tool bar's toggles and buttons per stroke and colour mode.
#include "canvas/tools/ToolBarWidgets.h"

namespace scrivora {
namespace {

// Turns the stroke mode, colour mode and active tool into visible, interactable and tinted
// widgets. The helpers accept empty handles: Show then does nothing and Shown answers false, so a
// bar may lack some widgets. The bar's Configure calls the mode methods, while
// OnDrawingToolChanged and ColorButtons carry a tool or colour over to the widgets.
bool Shown(const platform::Handle<platform::SceneObject>& o) {
    const platform::SceneObject* object = o.Get();
    return object != nullptr && object->ActiveSelf();
}

void Show(const platform::Handle<platform::SceneObject>& o, bool shown) {
    if (platform::SceneObject* object = o.Get()) object->SetActive(shown);
}

// A missing toggle gives an empty handle, which Show and Shown accept.
platform::Handle<platform::SceneObject> ObjectOf(const platform::Handle<platform::Toggle>& t) {
    platform::Toggle* toggle = t.Get();
    return toggle != nullptr ? platform::Handle<platform::SceneObject>(&toggle->Object())
                             : platform::Handle<platform::SceneObject>();
}

}  // namespace

void ToolBarWidgets::ConfigureForSpecialMode(GameSpecialMode mode, CanvasColorMode colorMode) {
    const bool invisible = mode == GameSpecialMode::Invisible;
    const bool pixel = mode == GameSpecialMode::PixelArt;
    // Invisible mode hides every toggle handled here except the shape's. The brush toggle is not
    // touched in any mode.
    Show(ObjectOf(FillToggle), !invisible);
    Show(ObjectOf(EraserToggle), !invisible);
    Show(ObjectOf(TipExToggle), mode == GameSpecialMode::Normal || pixel);
    Show(ObjectOf(MultiEraserToggle), !invisible && !pixel);
    Show(ObjectOf(ShapeToggle), !pixel);
    Show(ObjectOf(DropperToggle), !invisible && colorMode == CanvasColorMode::RGB);
    Show(NormalCornerButtonsHolder, !pixel);
    Show(NormalExitButtonsHolder, !pixel);
    Show(PixelArtCornerButtonsHolder, pixel);
    Show(PixelArtExitButtonsHolder, pixel);
    // Read back after the calls above, so it must stay below them. ActiveSelf is the object's own
    // flag, so a hidden parent does not make an eraser count as hidden.
    const bool anyEraser =
        Shown(ObjectOf(EraserToggle)) || Shown(ObjectOf(TipExToggle)) || Shown(ObjectOf(MultiEraserToggle));
    for (const auto& o : DisableWhenAllErasersInactive) Show(o, anyEraser);
}

void ToolBarWidgets::ConfigureForColorMode(bool multiBrush, CanvasColorMode colorMode, GameSpecialMode mode) {
    Show(BrushThicknessSelector, multiBrush && mode != GameSpecialMode::PixelArt);
    Show(RGBSelectorButton, colorMode == CanvasColorMode::RGB);
    Show(RGBSelectorObject, colorMode == CanvasColorMode::RGB);
}

void ToolBarWidgets::HighlightButton(DrawTool tool) {
    if (!SetButtonHighlight) return;
    if (EraserToggle) SetButtonHighlight(DrawTool::Eraser, tool == DrawTool::Eraser);
    SetButtonHighlight(DrawTool::MultiEraser, tool == DrawTool::Eraser);
}

// Picks the toggle that belongs to the tool and turns it on with a notification. Listeners
// therefore run, and the code-built bar's handler returns early if the canvas already has that
// tool active.
void ToolBarWidgets::OnDrawingToolChanged(DrawTool tool) {
    platform::Toggle* toggle = nullptr;
    switch (tool) {
        case DrawTool::Eraser: toggle = EraserToggle.Get(); break;
        case DrawTool::Dropper: toggle = DropperToggle.Get(); break;
        case DrawTool::Shape: toggle = ShapeToggle.Get(); break;
        case DrawTool::Fill: toggle = FillToggle.Get(); break;
        case DrawTool::MultiEraser: toggle = MultiEraserToggle.Get(); break;
        case DrawTool::TipEx: toggle = TipExToggle.Get(); break;
        case DrawTool::Brush: break;
    }
    // Also reached when the tool has a toggle of its own but this bar leaves it out.
    if (toggle == nullptr) toggle = BrushToggle.Get();
    if (toggle != nullptr) toggle->SetIsOn(true);
}

void ToolBarWidgets::SetEraseButtons(bool active, GameSpecialMode mode) {
    // Pointers to the handles are listed, so both erasers share one rule without copying the
    // handles.
    for (const auto* t : {&EraserToggle, &MultiEraserToggle})
        if (platform::Toggle* toggle = t->Get()) toggle->SetInteractable(active || mode == GameSpecialMode::PixelArt);
}

void ToolBarWidgets::ColorButtons(platform::Color c) {
    for (const auto& g : ColoredButtons)
        if (platform::Graphic* graphic = g.Get()) graphic->color = c;
    if (platform::Graphic* fill = ColorPickerHandleFill.Get()) fill->color = c;
}

}  // namespace scrivora
