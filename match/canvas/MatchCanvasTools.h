#pragma once
// The tools of an in-match canvas, built in code beside its drawing area: the tool bar
// (toggles, brush size, colour picker), undo, redo and hold-to-clear buttons, the
// palette and, when the screen gives its parts, the ground of the gravity mode. Every
// control carries the "DrawingTool" tag so that pressing it draws nothing. The canvas's
// hooks are put behind CanvasToolHooks, which answers the tool-bar calls of a turn
// (ConfigureToolbar, ShowPalette, ShowToolbarEraseButtons, SetGroundGravity) with these
// widgets and passes every other call to the mode's hooks. Main thread only.
#include <functional>
#include <string>

#include "match/canvas/IngameDrawModule.h"
#include "canvas/palette/PaletteBuilder.h"
#include "canvas/physics/GroundLine.h"
#include "canvas/tools/HoldToClearButton.h"
#include "canvas/tools/ToolBarBuilder.h"

namespace scrivora {

class CanvasToolHooks final : public platform::Component, public MatchCanvasHooks {
public:
    MatchCanvasHooks* Inner = &MatchCanvasHooks::None();
    platform::Handle<DrawingToolBar> ToolBar;
    platform::Handle<PaletteManager> Palette;
    platform::Handle<platform::SceneObject> PaletteRow;
    platform::Handle<GroundLine> Ground;
    platform::Handle<IngameDrawModule> Canvas;

    MatchBrushOptions BrushOptions() const override { return Inner->BrushOptions(); }
    void SetLocalReady() override { Inner->SetLocalReady(); }
    void SetLastDrawModuleBGColor(platform::Color color) override { Inner->SetLastDrawModuleBGColor(color); }
    bool SubmitButtonHeld() const override { return Inner->SubmitButtonHeld(); }
    double UnscaledTime() const override { return Inner->UnscaledTime(); }
    void ClearFillableStrokes() override { Inner->ClearFillableStrokes(); }
    void PlayRestoreSound(float volume) override { Inner->PlayRestoreSound(volume); }

    DrawableSurface* SetGroundGravity(bool on) override;
    void DisableGroundTemporarily() override;
    void ConfigureToolbar(const MatchBrushOptions& options) override;
    void ShowToolbarEraseButtons(bool shown) override;
    void ShowPalette(bool shown) override;
};

struct MatchCanvasToolsLayout {
    // In the screen's units from its bottom-left corner, as ToolBarLayout.
    ToolBarLayout bar;
    platform::Vector2 buttonsOrigin{0, 0};  // undo, redo and clear, side by side
    // The three buttons top down from buttonsOrigin (the top one's bottom-left corner).
    bool verticalButtons = false;
    platform::Vector2 buttonSize{96, 44};
    float buttonSpacing = 6;
    PaletteLayout palette;
};

struct MatchCanvasTools {
    DrawingToolBar* bar = nullptr;
    CanvasToolHooks* hooks = nullptr;
    platform::Button* undo = nullptr;
    platform::Button* redo = nullptr;
    HoldToClearButton* clear = nullptr;
    PaletteManager* palette = nullptr;
    GroundLine* ground = nullptr;
};

// The tool bar with undo, redo and the hold-to-clear button, for any canvas (set up):
// built under `root` with `layout`'s bar and buttons, the clear button's hold wired to the
// hub (and to the erase-all shortcut). Used by the match screens and the lobby's panel.
struct CanvasToolBar {
    DrawingToolBar* bar = nullptr;
    platform::Button* undo = nullptr;
    platform::Button* redo = nullptr;
    HoldToClearButton* clear = nullptr;
};
CanvasToolBar BuildCanvasToolBar(platform::SceneObject& root, DrawModule& canvas, const MatchCanvasToolsLayout& layout,
                                 const std::function<std::string(const char*)>& text, bool isMobile);

// Builds the tools under `screen` for `canvas` (set up, its hooks the mode's), puts the
// hooks behind the tools' and tags the controls. `palette` null: no palette. `area` (the
// screen's drawing area) given: the gravity mode's ground lies along its bottom.
MatchCanvasTools BuildMatchCanvasTools(platform::SceneObject& screen, IngameDrawModule& canvas,
                                       const MatchCanvasToolsLayout& layout,
                                       const std::function<std::string(const char*)>& text, bool isMobile,
                                       PaletteServices* palette, platform::RectTransform* area);

// Marks `object` and everything under it as a drawing tool (no strokes start there).
void TagAsDrawingTool(platform::SceneObject& object);
// Lets every tool and button caption under `object` shrink until it fits (for tools in
// narrow columns; wrapped captions keep their lines).
void ShrinkToolCaptions(platform::SceneObject& object);

}  // namespace scrivora
