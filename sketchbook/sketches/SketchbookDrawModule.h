#pragma once
// The canvas on which the player edits one sketch: a layered canvas used offline (nothing
// is sent, colours are always full RGB). Loading renumbers the sketch's strokes so that
// the lowest sorts at MinSortingOrder, restores the layers' stroke counters and forgets
// the undo history; the canvas tracks whether the image changed since it was loaded or
// saved, and saves or duplicates through the sketches tab. Main thread only.
//
// Saving clears the changed flag, so leaving right after a save does not ask about
// unsaved changes. Loading, saving, duplicating and showing the canvas send their
// "Sketchbook:DrawModule:..." analytics events through the canvas services.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/RequiredHook.h"
#include "canvas/layers/LayerDrawModule.h"
#include "drawing/pixel/PixelGridSize.h"
#include "canvas/tools/ToolBarBuilder.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "sketchbook/matches/SavedMatch.h"

namespace scrivora {

class SBSketchesTab_Abstract;

class SketchbookDrawModule final : public LayerDrawModule {
public:
    platform::Handle<platform::SceneObject> ExitPrompt, LayerToolHolder, PixelArtBG;
    platform::Handle<platform::RectTransform> PixelArtDrawingAreaBG;
    std::int32_t MinSortingOrder = 512;
    std::int8_t Granularity = 3;
    GameSpecialMode DrawingMode = GameSpecialMode::Normal;
    // Runs first in each Load: the screen places the drawing surface and the layers on
    // its drawing area (the screen size may have changed since the last sketch).
    RequiredHook<void()> PlaceCanvas{"SketchbookDrawModule", "PlaceCanvas"};
    // The tool bar (none: the canvas draws with the brush only). Each load shows the
    // buttons of the sketch's mode; showing the canvas starts it from the stored colour.
    platform::Handle<DrawingToolBar> ToolBar;

    // The layered canvas sends the first-stroke event of the sketchbook for this canvas.
    SketchbookDrawModule() { IsSketchbookCanvas = true; }
    GameSpecialMode SpecialMode() const override { return DrawingMode; }
    CanvasColorMode ColorMode() const override { return CanvasColorMode::RGB; }
    std::string DumpClassName() const override { return "SketchbookDrawModule"; }

    void LinkSketchesTab(SBSketchesTab_Abstract& tab) { sketchesTab_ = &tab; }
    SBSketchesTab_Abstract* SketchesTab() const { return sketchesTab_; }
    void Load(std::shared_ptr<SavedDrawing> drawing);
    void ReceiveLine(LineInformation line);
    void Exit();
    void Save();
    void SaveAndExit();
    void SaveDuplicate();
    void OnGranularityChanged(std::int32_t value) { Granularity = static_cast<std::int8_t>(value); }

    bool ImageIsDirty() const { return imageIsDirty_; }
    const std::shared_ptr<SavedDrawing>& CurrentDrawing() const { return currentDrawing_; }
    // What the canvas saves: the pixel cells in pixel-art mode, else its strokes
    // normalised for export.
    std::vector<LineInformation> LinesToSave();
    // The pixel grid in cells ((0, 0) without a pixel grid).
    PixelGridSize PixelCanvasSize() const;

    // Moves every order by the same amount (16-bit wrap-around) so the lowest becomes
    // `minSortingOrder`.
    static void ValidateStrokeCount(std::vector<LineInformation>& lines, std::int32_t minSortingOrder);
    // Per layer present in the lines: the stroke and fill counters raised to the highest
    // order of its strokes (and of its fills) + 1, 0 + 1 when it has none.
    static void SetLayerStrokeCounts(LayerSortOrder& order, const std::vector<LineInformation>& lines);

protected:
    void OnImageChanged() override { imageIsDirty_ = true; }
    void OnEnabled() override;
    void OnDisabled() override { isActive_ = false; }
    void OnUpdate() override;

private:
    std::shared_ptr<SavedDrawing> currentDrawing_;
    SBSketchesTab_Abstract* sketchesTab_ = nullptr;
    bool isActive_ = false;
    bool imageIsDirty_ = false;
};

// Links the tab and its canvas both ways: the tab's edit and create load sketches into
// the canvas, hiding it deactivates it, and the grid choice is the canvas's Granularity
// (the pixel grid is rebuilt at the new size).
void ConnectSketchCanvas(SBSketchesTab_Abstract& tab, SketchbookDrawModule& canvas);

}  // namespace scrivora
