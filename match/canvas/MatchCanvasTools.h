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
#include "canvas/physics/GroundLine.h"
#include "canvas/tools/CanvasToolBar.h"

namespace scrivora {

class CanvasToolHooks final : public platform::Component, public MatchCanvasHooks {
public:
    MatchCanvasHooks* Inner = &noInner_;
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

private:
    NullMatchCanvasHooks noInner_;  // until the tools are put in front of a canvas's hooks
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

// Builds the tools under `screen` for `canvas` (set up, its hooks the mode's), puts the
// hooks behind the tools' and tags the controls. `palette` null: no palette. `area` (the
// screen's drawing area) given: the gravity mode's ground lies along its bottom.
MatchCanvasTools BuildMatchCanvasTools(platform::SceneObject& screen, IngameDrawModule& canvas,
                                       const MatchCanvasToolsLayout& layout,
                                       const std::function<std::string(const char*)>& text, bool isMobile,
                                       PaletteServices* palette, platform::RectTransform* area);

}  // namespace scrivora
