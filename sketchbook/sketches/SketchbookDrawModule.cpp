// The offline layered canvas that edits one sketch, with stroke counts rebuilt per layer on load.
#include "sketchbook/sketches/SketchbookDrawModule.h"

#include <algorithm>
#include <limits>
#include <map>

#include "core/log/LogHelper.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/factory/DrawHelpers.h"
#include "drawing/pixel/PixelArtDrawModule.h"
#include "drawing/pixel/PixelArtHost.h"
#include "drawing/tools/SelectiveFillableLine.h"
#include "sketchbook/sketches/SBSketchesTab.h"

namespace scrivora {

// Runs the editing cycle of one sketch: Load puts its lines on the layered surface or the pixel
// grid, edits raise a changed flag through OnImageChanged, and Exit and Save act on that flag. The
// record's strokes are renumbered in place before the layer counters are read from them, and only
// then are they spawned. Saving goes through the linked sketches tab, so Save and SaveDuplicate do
// nothing until ConnectSketchCanvas or LinkSketchesTab has run.
void SketchbookDrawModule::ValidateStrokeCount(std::vector<LineInformation>& lines, std::int32_t minSortingOrder) {
    if (lines.empty()) return;
    std::int16_t lowest = std::numeric_limits<std::int16_t>::max();
    for (const auto& line : lines) lowest = std::min(lowest, line.SortingOrder);
    // Kept unsigned so that a downward move works by wrap-around. Orders 3, 5, 9 with a minimum of
    // 512 give a delta of 509 and become 512, 514, 518; a lowest order of 600 gives 65448, and 600
    // + 65448 wraps to 512.
    const auto delta = static_cast<std::uint16_t>(static_cast<std::int16_t>(minSortingOrder) - lowest);
    for (auto& line : lines)
        line.SortingOrder = static_cast<std::int16_t>(static_cast<std::uint16_t>(line.SortingOrder) + delta);
}

void SketchbookDrawModule::SetLayerStrokeCounts(LayerSortOrder& order, const std::vector<LineInformation>& lines) {
    std::map<int, std::pair<int, int>> highest;  // layer -> (strokes, fills)
    for (const auto& line : lines) {
        // The first access to a layer creates the pair (0, 0), so a layer with fills only still
        // gets a stroke counter of 1.
        auto& [strokes, fills] = highest[line.Layer];
        (line.IsFill() ? fills : strokes) = std::max(line.IsFill() ? fills : strokes, int{line.SortingOrder});
    }
    for (const auto& [layer, counts] : highest) {
        // One above the highest order in use, so the next stroke does not share an order with a
        // loaded one. Strokes at 512 and 514 with a fill at 513 ask for 515 for strokes and 514
        // for fills.
        order.SetStrokeCountForLayerIfHigher(layer, counts.first + 1, false);
        order.SetStrokeCountForLayerIfHigher(layer, counts.second + 1, true);
    }
}

// A null drawing leaves the canvas as it was. The drawing is shared, not copied: the renumbering
// below changes the caller's record as well.
void SketchbookDrawModule::Load(std::shared_ptr<SavedDrawing> drawing) {
    if (drawing == nullptr) return;
    if (PlaceCanvas) PlaceCanvas();
    const bool pixel = drawing->IsPixelArt;
    // Both callbacks mark the image as changed. The grid size is the canvas's current Granularity;
    // the one stored in the drawing is not read here, so a caller that wants it sets it before
    // loading.
    if (PixelDrawModule != nullptr)
        PixelDrawModule->Setup(
            *this, Granularity, true, [this](auto&&...) { OnImageChanged(); }, [this](auto&&...) { OnImageChanged(); });
    ValidateStrokeCount(drawing->Lines, MinSortingOrder);
    // Set before the lines are placed because SpecialMode() and LinesToSave() answer from this
    // field.
    DrawingMode = pixel ? GameSpecialMode::PixelArt : GameSpecialMode::Normal;
    if (auto* bar = ToolBar.Get()) bar->Configure(DrawingMode, CanvasColorMode::RGB, true);
    ClearCanvas();
    // The destroyed strokes leave the own list now; found later, they would count as a
    // change to the sketch just loaded (and Exit would ask about unsaved changes).
    (void)GetMyDrawnElements();
    if (auto* surface = Surface()) surface->ForceInit();
    Undos().Reset();
    if (auto* prompt = ExitPrompt.Get()) prompt->SetActive(false);
    currentDrawing_ = drawing;
    // Must follow ValidateStrokeCount: with raw orders 3 to 9 the counter would be asked for 10
    // while the renumbered strokes reach 518.
    SetLayerStrokeCounts(SortOrder(), drawing->Lines);
    // Hidden in both modes first; the pixel branch below shows it again once it has been sized.
    if (auto* bg = PixelArtDrawingAreaBG.Get()) bg->Object().SetActive(false);
    auto* host = PixelDrawModule != nullptr ? PixelDrawModule->PixelHost.Get() : nullptr;
    if (host != nullptr) host->Object().SetActive(pixel);
    if (auto* surface = Surface()) surface->Object().SetActive(!pixel);
    if (auto* tools = LayerToolHolder.Get()) tools->SetActive(!pixel);
    if (auto* bg = PixelArtBG.Get()) bg->SetActive(pixel);
    if (pixel && host != nullptr) {
        if (auto* bg = PixelArtDrawingAreaBG.Get()) {
            const auto size = host->GetWidthAndHeight();
            // The background is slightly larger than the grid: a host of 600 by 400 gets 602 by
            // 401.
            bg->SetSizeDelta({size.x + 2, size.y + 1});
            bg->Object().SetActive(true);
        }
        // Done even when the sketch has no lines, so an empty pixel sketch starts as a cleared
        // grid that accepts drawing.
        host->Clear(false);
        host->SetCanDraw(true);
    }
    if (!drawing->Lines.empty()) {
        if (pixel) {
            if (host != nullptr) {
                // The host gets its own copy of the lines, so the record is not shared with it.
                host->Reload(std::make_shared<const std::vector<LineInformation>>(drawing->Lines), false, true);
                host->SetCanDraw(true);
            }
        } else {
            std::vector<DrawableElement*> spawned;
            for (const auto& line : drawing->Lines) ReceiveLine(line);
            // A single normalised line is enough to skip the fitting. Otherwise it works on the
            // elements found on the canvas, so it has to come after the lines are spawned.
            const bool anyNormalised = std::any_of(drawing->Lines.begin(), drawing->Lines.end(),
                                                   [](const LineInformation& l) { return l.IsNormalized; });
            if (!anyNormalised)
                if (auto* first = LayerParent(0))
                    GetContext().Helpers().ForceLinesInBoundsForPreNormalised(*first, GetMyDrawnElements());
        }
    }
    // Cleared after the content is in place, since any step above that reaches OnImageChanged
    // would leave a freshly loaded sketch marked as changed.
    imageIsDirty_ = false;
    Object().SetActive(true);
    GetServices().DesignEvent("Sketchbook:DrawModule:LoadedImage");
}

void SketchbookDrawModule::ReceiveLine(LineInformation line) {
    if (line.Points.empty()) {
        LogHelper::Warn("Received request to spawn lineinfo without points! is array initialised: False");
        return;
    }
    // A line for which no layer is found is dropped without a log entry.
    platform::SceneObject* parent = DetermineLikelyLayer(line);
    if (parent == nullptr) return;
    DrawableElement* element = nullptr;
    // The element is adopted only when the call succeeds and also hands one back; the erase
    // buttons then become usable because there is something to erase.
    if (GetContext().Helpers().SpawnDrawElement(element, this, line, *parent, 0, false) && element != nullptr) {
        AdoptOwnElement(*element);
        SetEraseButtons(true);
    }
}

// Answers from the pixel host whatever the mode is, so Save passes the pixel flag separately.
PixelGridSize SketchbookDrawModule::PixelCanvasSize() const {
    if (PixelDrawModule != nullptr)
        if (auto* host = PixelDrawModule->PixelHost.Get()) return host->GetCanvasPixelWidthAndHeight();
    return {};
}

std::vector<LineInformation> SketchbookDrawModule::LinesToSave() {
    // Pixel mode without a host falls through to the stroke export.
    if (DrawingMode == GameSpecialMode::PixelArt && PixelDrawModule != nullptr)
        if (auto* host = PixelDrawModule->PixelHost.Get()) return host->CreatePoints();
    return LayerDrawModule::GetDrawingAsLineInfo(true, true);
}

// An unchanged image closes at once. A changed one only opens the prompt, and the canvas stays up
// until one of its choices acts.
void SketchbookDrawModule::Exit() {
    if (!imageIsDirty_) {
        if (sketchesTab_ != nullptr) sketchesTab_->HideDrawModule();
        return;
    }
    if (sketchesTab_ != nullptr) SketchbookServices::Play(sketchesTab_->S().clickSound);
    if (auto* prompt = ExitPrompt.Get()) prompt->SetActive(true);
}

void SketchbookDrawModule::Save() {
    if (sketchesTab_ == nullptr || currentDrawing_ == nullptr) return;
    SketchbookServices::Play(sketchesTab_->S().clickSound);
    const PixelGridSize grid = PixelCanvasSize();
    const std::int32_t width = grid.columns, height = grid.rows;
    const bool pixel = DrawingMode == GameSpecialMode::PixelArt;
    // A failed save keeps the flag, so Exit still asks about the changes.
    if (sketchesTab_->Save(currentDrawing_, LinesToSave(), true, pixel, Granularity, width, height))
        imageIsDirty_ = false;
    GetServices().DesignEvent("Sketchbook:DrawModule:SavedImage");
}

void SketchbookDrawModule::SaveAndExit() {
    Save();
    if (sketchesTab_ != nullptr) sketchesTab_->HideDrawModule();
}

// Needs no current drawing, unlike Save: the lines go out as a new sketch and the loaded record is
// not passed along.
void SketchbookDrawModule::SaveDuplicate() {
    if (sketchesTab_ == nullptr) return;
    SketchbookServices::Play(sketchesTab_->S().clickSound);
    const PixelGridSize grid = PixelCanvasSize();
    const std::int32_t width = grid.columns, height = grid.rows;
    sketchesTab_->SaveDuplicate(LinesToSave(), DrawingMode == GameSpecialMode::PixelArt, Granularity, width, height,
                                false);
    sketchesTab_->HideDrawModule();
    GetServices().DesignEvent("Sketchbook:DrawModule:SavedDuplicate");
}

void ConnectSketchCanvas(SBSketchesTab_Abstract& tab, SketchbookDrawModule& canvas) {
    canvas.LinkSketchesTab(tab);
    // The tab's hooks hold a handle instead of a pointer, so calls after the canvas is destroyed
    // do nothing and the granularity reads as 3. The canvas keeps a plain pointer to the tab,
    // which therefore has to outlive its use of it.
    platform::Handle<SketchbookDrawModule> handle(&canvas);
    tab.DrawModule.load = [handle](std::shared_ptr<SavedDrawing> drawing) {
        if (auto* c = handle.Get()) c->Load(std::move(drawing));
    };
    tab.DrawModule.hide = [handle] {
        auto* c = handle.Get();
        if (c == nullptr) return;
        // The drawing cursor belongs to the canvas: the sketch list gets the default one.
        if (c->HasServices()) c->GetServices().SetCursorForTool(std::nullopt);
        c->Object().SetActive(false);
    };
    tab.DrawModule.granularity = [handle] { return handle.Get() != nullptr ? handle.Get()->Granularity : 3; };
    tab.DrawModule.setGranularity = [handle](std::int32_t value) {
        auto* c = handle.Get();
        if (c == nullptr) return;
        // The value is stored even without a pixel host, so the next Load sets the grid up with
        // it.
        c->OnGranularityChanged(value);
        if (c->PixelDrawModule != nullptr)
            if (auto* host = c->PixelDrawModule->PixelHost.Get()) host->RefreshPixelCanvasWithNewGranularity(value);
    };
}

void SketchbookDrawModule::OnEnabled() {
    LayerDrawModule::OnEnabled();
    if (HasServices()) {
        GetServices().DesignEvent("Sketchbook:DrawModule:Enabled");
        if (auto* bar = ToolBar.Get()) bar->OnCanvasShown();
        GetServices().SetCursorForTool(DrawTool::Brush);
        // Fills of an earlier canvas must not be picked on this one.
        GetContext().Fillables().Clear();
    }
    isActive_ = true;
}


void SketchbookDrawModule::OnUpdate() {
    if (!isActive_) return;
    // The assignment is intended: the result is kept in Prepared and also decides whether the tick
    // runs.
    if ((Prepared = PrepareUpdateTick())) OnUpdateTick();
}

}  // namespace scrivora
