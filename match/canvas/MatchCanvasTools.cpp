// Builds an in-match canvas's tools beside its drawing area: tool bar, undo, redo and
// hold-to-clear.
#include "match/canvas/MatchCanvasTools.h"

#include <algorithm>

#include "canvas/CanvasWorldArea.h"
#include "drawing/context/DrawingContext.h"
#include "canvas/physics/CanvasGround.h"
#include "canvas/widgets/WidgetBuild.h"

namespace scrivora {
namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vector2;

constexpr Color kButton{0.85f, 0.87f, 0.92f, 1};
constexpr Color kInk{0.1f, 0.1f, 0.12f, 1};
constexpr Color kProgress{0.85f, 0.35f, 0.30f, 0.6f};

platform::Button& CaptionButton(SceneObject& parent, const std::string& name, Vector2 position, Vector2 size,
                                const std::string& caption) {
    platform::Image& bg = widgets::Box(parent, name, position, size, kButton);
    auto* button = bg.Object().AddComponent<platform::Button>();
    button->targetGraphic = platform::Handle<platform::Graphic>(&bg);
    platform::Label& label = widgets::Text(bg.Object(), "Caption", {4, 2}, {size.x - 8, size.y - 4}, caption, 14, kInk);
    label.EditSettings().horizontal = platform::HorizontalAlignment::Center;
    label.EditSettings().wrapping = true;
    label.raycastTarget = false;
    return *button;
}

}  // namespace

void TagAsDrawingTool(SceneObject& object) {
    if (!object.HasTag("DrawingTool")) object.AddTag("DrawingTool");
    for (SceneObject* child : object.Children()) TagAsDrawingTool(*child);
}

void ShrinkToolCaptions(SceneObject& object) {
    if (object.Name() == "Caption")
        if (auto* label = object.GetComponent<platform::Label>()) {
            auto& settings = label->EditSettings();
            settings.fontSizeMax = settings.fontSize;
            settings.fontSizeMin = std::min(8.0f, settings.fontSize);
            settings.autoSize = true;
        }
    for (SceneObject* child : object.Children()) ShrinkToolCaptions(*child);
}

DrawableSurface* CanvasToolHooks::SetGroundGravity(bool on) {
    DrawableSurface* surface = Inner->SetGroundGravity(on);
    if (GroundLine* ground = Ground.Get()) {
        DrawableSurface* own = nullptr;
        if (ground->SetGravity(on, own)) surface = own;
    }
    return surface;
}

void CanvasToolHooks::DisableGroundTemporarily() {
    Inner->DisableGroundTemporarily();
    if (GroundLine* ground = Ground.Get()) ground->DisableTemp();
}

void CanvasToolHooks::ConfigureToolbar(const MatchBrushOptions& options) {
    Inner->ConfigureToolbar(options);
    DrawingToolBar* bar = ToolBar.Get();
    if (bar == nullptr) return;
    bar->Configure(options.StrokeMode, options.ColorMode, options.MultipleBrushes);
    bar->OnCanvasShown();
}

void CanvasToolHooks::ShowToolbarEraseButtons(bool shown) {
    Inner->ShowToolbarEraseButtons(shown);
    DrawingToolBar* bar = ToolBar.Get();
    IngameDrawModule* canvas = Canvas.Get();
    if (bar != nullptr && bar->HasHub() && canvas != nullptr)
        bar->Hub().Widgets.SetEraseButtons(shown, canvas->SpecialMode());
}

void CanvasToolHooks::ShowPalette(bool shown) {
    Inner->ShowPalette(shown);
    if (SceneObject* row = PaletteRow.Get()) row->SetActive(shown);
}

CanvasToolBar BuildCanvasToolBar(SceneObject& root, DrawModule& canvas, const MatchCanvasToolsLayout& layout,
                                 const std::function<std::string(const char*)>& text, bool isMobile) {
    CanvasToolBar tools;
    const Vector2 size = layout.buttonSize;
    const float step = size.x + layout.buttonSpacing;
    Vector2 at = layout.buttonsOrigin;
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
    fillRect.SetAnchors({0, 0}, {0, 1});
    fillRect.SetSizeDelta({0, 0});
    fill.Object().SetAsFirstSibling();
    tools.clear = clear.Object().AddComponent<HoldToClearButton>();
    tools.clear->Hub = &hub;
    tools.clear->Button = &clear;
    tools.clear->Fill = &fill;
    hub.HoldClearByShortcut = [hold = platform::Handle<HoldToClearButton>(tools.clear)] {
        if (HoldToClearButton* h = hold.Get()) h->HoldByShortcut();
    };
    hub.Widgets.DisableWhenAllErasersInactive.emplace_back(clear.Object().GetHandle());
    return tools;
}

MatchCanvasTools BuildMatchCanvasTools(SceneObject& screen, IngameDrawModule& canvas,
                                       const MatchCanvasToolsLayout& layout,
                                       const std::function<std::string(const char*)>& text, bool isMobile,
                                       PaletteServices* palette, platform::RectTransform* area) {
    MatchCanvasTools tools;
    SceneObject& root = widgets::Fill(screen, "CanvasTools");
    const CanvasToolBar bar = BuildCanvasToolBar(root, canvas, layout, text, isMobile);
    tools.bar = bar.bar;
    tools.undo = bar.undo;
    tools.redo = bar.redo;
    tools.clear = bar.clear;

    canvas.Colors = &tools.bar->Colors;
    tools.hooks = root.AddComponent<CanvasToolHooks>();
    tools.hooks->Inner = canvas.Hooks;
    tools.hooks->ToolBar = tools.bar;
    tools.hooks->Canvas = &canvas;
    if (palette != nullptr) {
        PaletteWidgets built = BuildPalette(root, *palette, layout.palette);
        if (built.manager != nullptr) {
            built.manager->Attach(canvas);
            tools.palette = built.manager;
            tools.hooks->Palette = built.manager;
            tools.hooks->PaletteRow = built.manager->Object().GetHandle();
        }
    }
    if (area != nullptr) {
        SceneObject* world = SceneObject::Create(screen.GetRuntime(), canvas.Object().Name() + "Ground");
        tools.ground =
            &BuildCanvasGround(*world, canvas.GetContext().Physics(),
                               [handle = platform::Handle<platform::RectTransform>(area)](Vector2& c, Vector2& s) {
                                   const platform::RectTransform* a = handle.Get();
                                   return a != nullptr && WorldBoxOf(*a, c, s);
                               });
        tools.hooks->Ground = tools.ground;
    }
    canvas.Hooks = tools.hooks;
    TagAsDrawingTool(root);
    return tools;
}

}  // namespace scrivora
