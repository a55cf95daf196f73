// Builds an in-match canvas's tools beside its drawing area: the shared tool bar, the
// palette, the gravity ground and the hooks that answer the turn's tool-bar calls.
#include "match/canvas/MatchCanvasTools.h"

#include "canvas/CanvasWorldArea.h"
#include "drawing/context/DrawingContext.h"
#include "canvas/physics/CanvasGround.h"
#include "canvas/widgets/WidgetBuild.h"

namespace scrivora {
namespace {

using platform::SceneObject;
using platform::Vector2;

}  // namespace

// Puts a layer of widgets between a canvas and its mode's hooks. Each override here calls Inner
// first and then its own widget, so the mode still hears the call when the widget is absent or
// destroyed. BuildMatchCanvasTools creates the widgets, stores the canvas's present hooks as Inner
// and only then installs the new layer in the canvas.
DrawableSurface* CanvasToolHooks::SetGroundGravity(bool on) {
    DrawableSurface* surface = Inner->SetGroundGravity(on);
    if (GroundLine* ground = Ground.Get()) {
        DrawableSurface* own = nullptr;
        // The ground's surface replaces the mode's answer only when SetGravity returns true;
        // otherwise that answer stands, null included.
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
    // The hub is asked for only after HasHub. SpecialMode goes back through the canvas's hooks, so
    // once installed this object answers it from Inner.
    if (bar != nullptr && bar->HasHub() && canvas != nullptr)
        bar->Hub().Widgets.SetEraseButtons(shown, canvas->SpecialMode());
}

void CanvasToolHooks::ShowPalette(bool shown) {
    Inner->ShowPalette(shown);
    // The canvas asks for the palette only in RGB mode. The handle is empty when no palette was
    // built.
    if (SceneObject* row = PaletteRow.Get()) row->SetActive(shown);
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

    // Points into the bar component, so the bar has to live as long as the canvas uses Colors.
    canvas.Colors = &tools.bar->Colors;
    tools.hooks = root.AddComponent<CanvasToolHooks>();
    // Must be read before canvas.Hooks is replaced below. The other way round Inner would be this
    // object itself, and every forwarded call would recurse without end.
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
                                   // The callback holds a handle instead of the raw pointer, so it
                                   // reports false once the drawing area is gone.
                                   const platform::RectTransform* a = handle.Get();
                                   return a != nullptr && WorldBoxOf(*a, c, s);
                               });
        tools.hooks->Ground = tools.ground;
    }
    canvas.Hooks = tools.hooks;
    // Comes after the bar and palette are built under the root, so that their controls exist when
    // the tag is set.
    TagAsDrawingTool(root);
    return tools;
}

}  // namespace scrivora
