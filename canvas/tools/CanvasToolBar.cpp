// Builds a canvas's tool bar with undo, redo and hold-to-clear buttons, and tags its
// controls as drawing tools.
#include "canvas/tools/CanvasToolBar.h"

#include "canvas/widgets/WidgetBuild.h"

namespace scrivora {
namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vector2;

// Builds undo, redo and clear buttons around a tool bar and joins them to the bar's hub. The order
// matters: undo and redo must exist before the bar, which receives them, and the hold-to-clear
// control comes after it because it needs the bar's hub. Two recursive helpers then work on any
// finished object tree, one tagging it and one shrinking its captions.
constexpr Color kButton{0.85f, 0.87f, 0.92f, 1};
constexpr Color kInk{0.1f, 0.1f, 0.12f, 1};
constexpr Color kProgress{0.85f, 0.35f, 0.30f, 0.6f};

platform::Button& CaptionButton(SceneObject& parent, const std::string& name, Vector2 position, Vector2 size,
                                const std::string& caption) {
    platform::Image& bg = widgets::Box(parent, name, position, size, kButton);
    auto* button = bg.Object().AddComponent<platform::Button>();
    button->targetGraphic = platform::Handle<platform::Graphic>(&bg);
    // The caption is inset by 4 at each side and 2 at top and bottom, so a 96 by 44 button gets an
    // 88 by 40 caption. ShrinkToolCaptions finds it by the name "Caption", so renaming it here
    // would leave it out.
    platform::Label& label = widgets::Text(bg.Object(), "Caption", {4, 2}, {size.x - 8, size.y - 4}, caption, 14, kInk);
    label.EditSettings().horizontal = platform::HorizontalAlignment::Center;
    label.EditSettings().wrapping = true;
    widgets::ShrinkCaption(label);
    label.raycastTarget = false;
    return *button;
}

}  // namespace

// Visits the children even when the object already has the tag, so a repeated call picks up
// controls added since the last one.
void TagAsDrawingTool(SceneObject& object) {
    if (!object.HasTag("DrawingTool")) object.AddTag("DrawingTool");
    for (SceneObject* child : object.Children()) TagAsDrawingTool(*child);
}

void ShrinkToolCaptions(SceneObject& object, float minSize) {
    if (object.Name() == "Caption")
        if (auto* label = object.GetComponent<platform::Label>()) widgets::ShrinkCaption(*label, minSize);
    for (SceneObject* child : object.Children()) ShrinkToolCaptions(*child, minSize);
}

CanvasToolBar BuildCanvasToolBar(SceneObject& root, DrawModule& canvas, const MatchCanvasToolsLayout& layout,
                                 const std::function<std::string(const char*)>& text, bool isMobile) {
    CanvasToolBar tools;
    const Vector2 size = layout.buttonSize;
    const float step = size.x + layout.buttonSpacing;
    Vector2 at = layout.buttonsOrigin;
    // With the default 96 by 44 size and spacing 6, a row steps 102 to the right and a column
    // steps 50 down, y growing upwards.
    const auto next = [&] {
        if (layout.verticalButtons) at.y -= size.y + layout.buttonSpacing;
        else
            at.x += step;
    };
    tools.undo = &CaptionButton(root, "UndoButton", at, size, text("UndoStroke"));
    next();
    tools.redo = &CaptionButton(root, "RedoButton", at, size, text("RedoStroke"));
    next();
    platform::Button& clear = CaptionButton(root, "ClearButton", at, size, text("EraseAll"));
    tools.bar = &BuildToolBar(root, canvas, layout.bar, text, isMobile, tools.undo, tools.redo);
    DrawingToolHub& hub = tools.bar->Hub();

    // The hold's fill lies over the button's face, under its caption.
    platform::Image& fill = widgets::Box(clear.Object(), "Progress", {0, 0}, {0, 0}, kProgress);
    fill.raycastTarget = false;
    platform::RectTransform& fillRect = platform::RectTransform::Of(fill.Object());
    // Both anchors sit on the left edge and span the full height; with a zero size delta the fill
    // has no width at first.
    fillRect.SetAnchors({0, 0}, {0, 1});
    fillRect.SetSizeDelta({0, 0});
    fill.Object().SetAsFirstSibling();
    tools.clear = clear.Object().AddComponent<HoldToClearButton>();
    tools.clear->Hub = &hub;
    tools.clear->Button = &clear;
    tools.clear->Fill = &fill;
    // Holds a handle, not a pointer, so the shortcut does nothing once the button is gone.
    hub.HoldClearByShortcut = [hold = platform::Handle<HoldToClearButton>(tools.clear)] {
        if (HoldToClearButton* h = hold.Get()) h->HoldByShortcut();
    };
    hub.Widgets.DisableWhenAllErasersInactive.emplace_back(clear.Object().GetHandle());
    return tools;
}

}  // namespace scrivora
