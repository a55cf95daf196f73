// Builds a canvas's tool bar in code from platform widgets, with the cut eraser's line beside the
// stroke layers.
#include "canvas/tools/ToolBarBuilder.h"

#include <cmath>
#include <iterator>
#include <string>
#include <utility>

#include "drawing/factory/DrawHelpers.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "canvas/tools/LineWeightTool.h"
#include "canvas/widgets/RowLayout.h"
#include "canvas/widgets/WidgetBuild.h"
#include "platform/render/Transform2D.h"
#include "platform/ui/ToggleGroup.h"

namespace scrivora {
namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vector2;
using widgets::Box;
using widgets::Child;
using widgets::Text;

// BuildToolBar creates the bar component and its hub first, because the toggles, slider and picker
// made afterwards store their handles in the hub's widgets or in the bar. User input goes from a
// widget to the canvas or hub, and Refresh then reads the canvas's brush size and the picker's hue
// back to update the number and the shades. Callbacks hold handles, so they do nothing once their
// target is gone. After building, Configure fits the bar to a mode and OnCanvasShown brings it in
// line with the canvas.
constexpr Color kToggle{0.85f, 0.87f, 0.92f, 1};
constexpr Color kChosen{0.25f, 0.30f, 0.55f, 1};
constexpr Color kInk{0.1f, 0.1f, 0.12f, 1};
constexpr Color kTrack{0.75f, 0.75f, 0.82f, 1};
constexpr int kHueSegments = 24;
constexpr Color kCutLine{0.15f, 0.15f, 0.18f, 0.8f};
constexpr float kCutLineThickness = 0.04f;  // world units, about a thin brush
constexpr int kCutLineOrder = 32767;        // above every stroke of its layer

// The cut eraser's line: a world object beside the canvas's stroke layers, placed as the
// strokes are so that its points are in their units, drawn above every layer and hidden
// until a cut is dragged. None when the canvas's strokes have no parent to share.
platform::PolylineShape* MakeCutLine(DrawModule& canvas) {
    // The line becomes a sibling of the stroke parent rather than its child, so it does not count
    // among that object's children.
    SceneObject* strokes = canvas.LineParent();
    SceneObject* world = strokes != nullptr ? strokes->Parent() : nullptr;
    if (world == nullptr) return nullptr;
    SceneObject* object = SceneObject::Create(world->GetRuntime(), "CutLine", world);
    platform::Transform2D::Of(*object).SetWorldPosition({0, 0, 0});
    auto* line = object->AddComponent<platform::PolylineShape>();
    line->SetThickness(kCutLineThickness);
    line->color = kCutLine;
    line->sortingLayerID = DrawHelpers::GetSortingLayer(DrawingSortingLayers::kHighestLayer, false, true);
    line->sortingOrder = kCutLineOrder;
    line->SetEnabled(false);
    return line;
}

// Builds one toggle from a background box, a bar that marks it as chosen and a caption. Bar and
// caption are not raycast targets, which leaves the background as the part that takes the pointer.
// The click handler is added by the caller.
platform::Toggle& MakeToggle(SceneObject& parent, platform::ToggleGroup& group, const std::string& name,
                             Vector2 position, const ToolBarLayout& layout, const std::string& caption) {
    const Vector2 size = layout.toggleSize;
    platform::Image& bg = Box(parent, name, position, size, kToggle);
    auto* toggle = bg.Object().AddComponent<platform::Toggle>();
    toggle->targetGraphic = platform::Handle<platform::Graphic>(&bg);
    // The chosen tool's toggle shows a dark bar along its bottom.
    platform::Image& mark = Box(bg.Object(), "Chosen", {0, 0}, {size.x, 5}, kChosen);
    mark.raycastTarget = false;
    toggle->graphic = platform::Handle<platform::Graphic>(&mark);
    platform::Label& label =
        Text(bg.Object(), "Caption", {4, 4}, {size.x - 8, size.y - 6}, caption, layout.toggleFontSize, kInk);
    label.EditSettings().horizontal = platform::HorizontalAlignment::Center;
    label.EditSettings().wrapping = true;  // long names take two lines
    // A name too long even for two lines shrinks rather than breaking inside a word.
    widgets::ShrinkCaption(label);
    label.raycastTarget = false;
    // Each toggle starts off, without a notification, before it joins the group; OnCanvasShown
    // later turns on the one for the active tool.
    toggle->SetIsOnWithoutNotify(false);
    toggle->SetGroup(&group);
    return *toggle;
}

// Builds the caption, number, track, fill and handle, and records the number's label in the bar.
// Range and value are not set here: LineWeightTool::Bind does that once the hub is wired.
platform::Slider& MakeSlider(SceneObject& parent, const ToolBarLayout& layout, DrawingToolBar& bar,
                             ToolBarWidgets& widgets, const std::string& caption) {
    SceneObject& holder = Child(parent, "BrushThicknessSelector", layout.sliderOrigin, {layout.sliderWidth, 44});
    widgets.BrushThicknessSelector = holder.GetHandle();
    widgets::ShrinkCaption(Text(holder, "Caption", {0, 26}, {layout.sliderWidth - 40, 18}, caption, 14, kInk))
        .raycastTarget = false;
    // The caption ends 40 units before the right edge and the number starts 36 before it: at width
    // 220 they cover 0 to 180 and 184 to 220.
    platform::Label& number = Text(holder, "BrushSize", {layout.sliderWidth - 36, 26}, {36, 18}, "", 14, kInk);
    number.raycastTarget = false;
    bar.BrushSizeNumber = platform::Handle<platform::Label>(&number);
    platform::Image& track = Box(holder, "BrushSlider", {0, 6}, {layout.sliderWidth, 12}, kTrack);
    auto* slider = track.Object().AddComponent<platform::Slider>();
    slider->targetGraphic = platform::Handle<platform::Graphic>(&track);
    auto* fill = widgets::Fill(track.Object(), "Fill").AddComponent<platform::Image>();
    fill->color = kChosen;
    fill->raycastTarget = false;
    slider->fillRect = &platform::RectTransform::Of(fill->Object());
    // The handle is 24 high on a track of 12, so the offset of -6 lets it stand out by 6 above and
    // below.
    platform::Image& handle = Box(track.Object(), "Handle", {0, -6}, {14, 24}, kInk);
    handle.raycastTarget = false;
    slider->handleRect = &platform::RectTransform::Of(handle.Object());
    return *slider;
}

// Lays out the hue bar on top, the square below it and the swatch at the right, and gives the
// picker the two areas it reads. The square's cells stay in the track colour until
// DrawingToolBar::Refresh shades them.
platform::ColorPicker& MakePicker(SceneObject& parent, const ToolBarLayout& layout, DrawingToolBar& bar,
                                  ToolBarWidgets& widgets) {
    const Vector2 size = layout.pickerSize;
    constexpr float kHueHeight = 20, kGap = 6, kSwatch = 28;
    platform::Image& frame = Box(parent, "RGBSelector", layout.pickerOrigin, size, kTrack);
    auto* picker = frame.Object().AddComponent<platform::ColorPicker>();
    widgets.RGBSelectorObject = frame.Object().GetHandle();
    // The hue bar runs through the hues left to right (the picker reads the position).
    const float squareWidth = size.x - kSwatch - 3 * kGap;
    // At the default 220 by 140, squareWidth is 220 - 28 - 18 = 174. The hue bar then starts at y
    // 114, and the swatch at x 186, one gap beyond the square's right edge at 180.
    SceneObject& hue = Child(frame.Object(), "Hue", {kGap, size.y - kHueHeight - kGap}, {squareWidth, kHueHeight});
    const float segment = squareWidth / kHueSegments;
    // Widths are rounded up so that no seam shows between neighbours: 174 / 24 = 7.25 becomes 8.
    // Each strip takes the hue at its middle, the first one 0.5 / 24.
    for (int i = 0; i < kHueSegments; ++i)
        Box(hue, "Hue" + std::to_string(i), {segment * static_cast<float>(i), 0}, {std::ceil(segment), kHueHeight},
            platform::HslToColor({(static_cast<float>(i) + 0.5f) / kHueSegments, 1, 0.5f}))
            .raycastTarget = false;
    // The square: saturation to the right, lightness upwards, in cells of the picked hue.
    const float squareHeight = size.y - kHueHeight - 3 * kGap;
    // The height left after the hue bar and three gaps is 140 - 20 - 18 = 102 at the default size,
    // so the square reaches y 108 and one gap remains below the hue bar.
    SceneObject& square = Child(frame.Object(), "SaturationLightness", {kGap, kGap}, {squareWidth, squareHeight});
    bar.SquareColumns = 10;
    bar.SquareRows = 7;
    const float cw = squareWidth / static_cast<float>(bar.SquareColumns);
    const float ch = squareHeight / static_cast<float>(bar.SquareRows);
    // Cells are stored row by row from the bottom, left to right. Refresh works out row and column
    // from the index alone, so this order must match its arithmetic.
    for (int row = 0; row < bar.SquareRows; ++row)
        for (int column = 0; column < bar.SquareColumns; ++column) {
            platform::Image& cell =
                Box(square, "Shade", {cw * static_cast<float>(column), ch * static_cast<float>(row)},
                    {std::ceil(cw), std::ceil(ch)}, kTrack);
            cell.raycastTarget = false;
            bar.SquareCells.emplace_back(&cell);
        }
    picker->hueArea = &platform::RectTransform::Of(hue);
    picker->saturationLightnessArea = &platform::RectTransform::Of(square);
    // The current colour beside the square (tinted by the hub with every change).
    platform::Image& swatch =
        Box(frame.Object(), "CurrentColour", {size.x - kSwatch - kGap, kGap}, {kSwatch, size.y - 2 * kGap}, kInk);
    swatch.raycastTarget = false;
    widgets.ColorPickerHandleFill = platform::Handle<platform::Graphic>(&swatch);
    platform::Handle<DrawingToolBar> self(&bar);
    // The colour passed in is ignored because Refresh takes the hue from the picker itself.
    picker->onValueChanged.Subscribe([self](Color) {
        if (auto* b = self.Get()) b->Refresh();
    });
    return *picker;
}

}  // namespace

// Constructs the hub in place inside the bar. A second call would destroy the first hub, along
// with the widgets that references and slot pointers taken from it refer to.
DrawingToolHub& DrawingToolBar::MakeHub(DrawModule& canvas, bool isMobile) {
    // A plain pointer, unlike the handles in the callbacks: the canvas must outlive any call here
    // that reads it.
    canvas_ = &canvas;
    return hub_.emplace(canvas, canvas.GetServices(), Colors, isMobile);
}

// Does nothing before MakeHub. The widgets are shown or hidden first; the eraser toggles'
// interactable state is a separate setting and comes from the canvas.
void DrawingToolBar::Configure(GameSpecialMode mode, CanvasColorMode colorMode, bool multiBrush) {
    if (!hub_) return;
    hub_->Widgets.ConfigureForSpecialMode(mode, colorMode);
    hub_->Widgets.ConfigureForColorMode(multiBrush, colorMode, mode);
    if (canvas_ != nullptr) hub_->Widgets.SetEraseButtons(canvas_->EraseButtonsActive(), mode);
}

void DrawingToolBar::OnCanvasShown() {
    if (!hub_ || canvas_ == nullptr) return;
    hub_->OnEnabled();
    // Set without notifying, so that matching the toggles to the canvas does not run their click
    // handlers and choose a tool again.
    for (auto& [tool, toggle] : Toggles)
        if (platform::Toggle* t = toggle.Get()) t->SetIsOnWithoutNotify(tool == canvas_->ActiveDrawTool());
    canvas_->InitColors(hub_->PreviousColor());
    // The brush size is shared by every canvas: another may have changed it meanwhile.
    if (auto* slider = hub_->BrushSlider.Get()) slider->SetValueWithoutNotify(static_cast<float>(canvas_->BrushSize));
    if (auto* b = hub_->UndoButton.Get()) b->SetInteractable(canvas_->Undos().CanUndo());
    if (auto* b = hub_->RedoButton.Get()) b->SetInteractable(canvas_->Undos().CanRedo());
    Refresh();
}

// The number and the square are updated independently: a missing label does not stop the shading,
// and without a picker or a built square the number is still written. The size comes from the
// canvas, not from the slider.
void DrawingToolBar::Refresh() {
    if (!hub_) return;
    if (auto* number = BrushSizeNumber.Get(); number != nullptr && canvas_ != nullptr)
        number->SetText(std::to_string(static_cast<int>(canvas_->BrushSize)));
    platform::ColorPicker* picker = hub_->RGBSelector.Get();
    if (picker == nullptr || SquareColumns <= 0 || SquareRows <= 0) return;
    // Just the hue matters for the shades, so picking another point in the square leaves the cells
    // as they are.
    const float hue = picker->Value().h;
    for (std::size_t i = 0; i < SquareCells.size(); ++i) {
        platform::Image* cell = SquareCells[i].Get();
        if (cell == nullptr) continue;
        // With 10 columns and 7 rows, cell 23 is column 3, row 2. Sampled at its middle, it gets
        // saturation 3.5 / 10 = 0.35 and lightness 2.5 / 7, about 0.36.
        const int column = static_cast<int>(i) % SquareColumns, row = static_cast<int>(i) / SquareColumns;
        cell->color =
            platform::HslToColor({hue, (static_cast<float>(column) + 0.5f) / static_cast<float>(SquareColumns),
                                  (static_cast<float>(row) + 0.5f) / static_cast<float>(SquareRows)});
    }
}

// Creates the hub, then the toggles, the cut eraser, the slider and the picker, and wires them
// last. The steps depend on each other: BuildToolHub needs the finished picker, and the
// line-weight tool needs the hub, the slider and the number's label.
DrawingToolBar& BuildToolBar(SceneObject& parent, DrawModule& canvas, const ToolBarLayout& layout,
                             const std::function<std::string(const char*)>& text, bool isMobile, platform::Button* undo,
                             platform::Button* redo) {
    SceneObject& root = widgets::Fill(parent, "DrawingToolBar");
    auto* bar = root.AddComponent<DrawingToolBar>();
    DrawingToolHub& hub = bar->MakeHub(canvas, isMobile);
    ToolBarWidgets& w = hub.Widgets;

    auto* group = root.AddComponent<platform::ToggleGroup>();
    // One row of the table below. The slot points at the handle inside the hub's widgets that the
    // loop fills in, and the key is what the text callback receives.
    struct Tool {
        DrawTool tool;
        const char* name;
        const char* key;
        platform::Handle<platform::Toggle>* slot;
    };
    // The order here is the order on screen. The column's height follows the table's size, so an
    // added tool is counted there too.
    const Tool tools[] = {
        {DrawTool::Brush, "BrushToggle", "Brush", &w.BrushToggle},
        {DrawTool::Eraser, "EraserToggle", "Eraser", &w.EraserToggle},
        {DrawTool::MultiEraser, "MultiEraserToggle", "MultiEraser", &w.MultiEraserToggle},
        {DrawTool::Fill, "FillToggle", "FillTool", &w.FillToggle},
        {DrawTool::Shape, "ShapeToggle", "ShapeTool", &w.ShapeToggle},
        {DrawTool::Dropper, "DropperToggle", "DropperTool", &w.DropperToggle},
        {DrawTool::TipEx, "TipExToggle", "SetBGColor", &w.TipExToggle},
    };
    // The width starts at 0 and is set after the loop, when the toggles' total is known.
    SceneObject& row = Child(root, "ToolToggles", layout.togglesOrigin, {0, layout.toggleSize.y});
    const platform::Handle<DrawModule> target(&canvas);
    float x = 0;
    for (const Tool& t : tools) {
        platform::Toggle& toggle = MakeToggle(row, *group, t.name, {x, 0}, layout, text(t.key));
        x += layout.toggleSize.x + layout.toggleSpacing;
        *t.slot = platform::Handle<platform::Toggle>(&toggle);
        bar->Toggles.emplace_back(t.tool, platform::Handle<platform::Toggle>(&toggle));
        // Copied for the lambda, since the table is a local that no longer exists when a click
        // arrives.
        const DrawTool tool = t.tool;
        // A click on another tool's toggle chooses it; the canvas's tool change then
        // turns that toggle on (the hub), which finds the tool already active.
        toggle.onValueChanged.Subscribe([target, tool](bool on) {
            DrawModule* c = target.Get();
            // Choosing a tool also switches the previous toggle off, and that notification is
            // ignored. The check on the active tool ends the loop in which the canvas's own tool
            // change turns the toggle on.
            if (!on || c == nullptr || c->ActiveDrawTool() == tool) return;
            // The background colour tool is made active before its colour is selected. The brush
            // is activated directly, while the other tools go through ToggleTool.
            if (tool == DrawTool::TipEx) {
                c->ActivateTool(DrawTool::TipEx, false, true);
                c->SelectBGColor(DrawingToolTrigger::Button);
            } else if (tool == DrawTool::Brush) {
                c->ActivateTool(DrawTool::Brush, false, true);
            } else {
                c->ToggleTool(tool, DrawingToolTrigger::Button);
            }
        });
    }
    // Toggles a mode hides leave no gap.
    auto* packing = row.AddComponent<widgets::RowLayout>();
    packing->Spacing = layout.toggleSpacing;
    if (layout.verticalToggles) {
        // Seven toggles of height 44 with spacing 6 need 7 * 50 - 6 = 344; the last one has no
        // spacing after it. Toggles that a mode hides later are counted as well.
        const float count = static_cast<float>(std::size(tools));
        platform::RectTransform::Of(row).SetSizeDelta(
            {layout.toggleSize.x, count * (layout.toggleSize.y + layout.toggleSpacing) - layout.toggleSpacing});
        packing->Vertical = true;
        packing->CellSize = layout.toggleSize.y;
        // The loop placed the toggles along x, so the column has to be arranged here.
        packing->Arrange();
    } else {
        platform::RectTransform::Of(row).SetSizeDelta({x, layout.toggleSize.y});
    }
    // The cut eraser's drag is read by its own component while its tool is active.
    hub.MultiEraser = SceneObject::Create(root.GetRuntime(), "CutEraser", &root)->AddComponent<LineMultiEraser>();
    // This may be null, when the canvas's strokes have no parent to share.
    hub.MultiEraser->lineRenderer = MakeCutLine(canvas);

    // Must come before the line-weight tool is set up, because it fills the BrushSizeNumber handle
    // that is copied there.
    platform::Slider& slider = MakeSlider(root, layout, *bar, w, text("BrushSize"));
    platform::ColorPicker& picker = MakePicker(root, layout, *bar, w);
    // The slider reaches the hub through its line-weight tool.
    BuildToolHub(hub, canvas, &picker, nullptr, undo, redo);
    // BuildToolHub was not passed this slider, so it is assigned here; OnCanvasShown uses it to
    // show the shared brush size.
    hub.BrushSlider = &slider;
    auto* weight = slider.Object().AddComponent<LineWeightTool>();
    // Hub and Slider must be set before Bind, which returns without subscribing if either is
    // missing.
    weight->Hub = &hub;
    weight->Slider = &slider;
    weight->ScaleValue = bar->BrushSizeNumber;
    weight->Bind();
    const platform::Handle<DrawingToolBar> self(bar);
    // Added after Bind's own handler, which hands the new size to the hub; this one rewrites the
    // number from the canvas's size.
    slider.onValueChanged.Subscribe([self](float) {
        if (auto* b = self.Get()) b->Refresh();
    });
    // A colour from elsewhere (palette, dropper) moves the picker: its square follows.
    canvas.OnColorApplied = [applied = std::move(canvas.OnColorApplied), self](Color c, bool updatePicker) {
        // The earlier handler runs first, so that Refresh reads the picker's hue after that
        // handler has had its chance to move it.
        if (applied) applied(c, updatePicker);
        if (auto* b = self.Get()) b->Refresh();
    };
    // Bind set the slider silently and the cells still have the track colour, so this first call
    // fills in the number and the shades.
    bar->Refresh();
    return *bar;
}

}  // namespace scrivora
