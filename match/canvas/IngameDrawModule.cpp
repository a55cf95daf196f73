// The match canvases' base: tools from the match settings, the prompt word, and a grid kept across
// repeated setups.
#include "match/canvas/IngameDrawModule.h"

#include <algorithm>
#include <locale>
#include <memory>
#include <sstream>

#include "core/log/LogHelper.h"
#include "core/persistence/PersistentSettings.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/elements/DrawableElement.h"
#include "drawing/elements/DrawableSurface.h"
#include "drawing/elements/FadeOutDrawElement.h"
#include "drawing/factory/DrawHelpers.h"
#include "drawing/pixel/PixelArtDrawModule.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

// Carries a match canvas through a drawing turn: SetActive opens it, SubmitDrawing closes it and
// RestoreOwnDrawing refills it while it holds no own strokes. Stroke and colour mode are not
// stored but asked of Hooks at each use, so changed match settings take effect at the next call.
// Pixel art lives in the PixelArtHost and other strokes under the line parent, which is why
// clearing and restoring treat them separately. UpdateInstance makes this the context's current
// canvas.
void IngameDrawModule::UpdateInstance() {
    GetContext().SetDrawModuleInstance(this);
    if (DrawableSurface* surface = Surface()) surface->Init();
}

void IngameDrawModule::SetActive(const std::string& word, const TurnTimer* timer, bool showPrepareAnimation,
                                 bool clearCanvas, bool resetSubcomponents) {
    // The flag is true here, so going from "house" to "tree" clears the canvas even when
    // clearCanvas is false.
    SetWord(word, true);
    if (clearCanvas) ClearCanvas();
    if (Colors != nullptr) Colors->AssignWord(word);
    Hooks->ClearFillableStrokes();
    Hooks->SetLastDrawModuleBGColor(BackgroundColor);
    if (resetSubcomponents) {
        for (const auto& o : ButtonsToDisableOnSubmit)
            if (platform::SceneObject* button = o.Get()) button->SetActive(true);
        ConfigureTools();
        // Fills and lines are counted separately, so both counts restart.
        ResetStrokeCount(true);
        ResetStrokeCount(false);
        Undos().Reset();
        if (OnUndoStateChanged) OnUndoStateChanged(false, false);
        ActivateTool(DrawTool::Brush, false, true);
    }
    // ConfigureTools runs only when the sub-components are reset; this call brings the tool bar up
    // to date in the other case too.
    Hooks->ConfigureToolbar(Hooks->BrushOptions());
    Hooks->ShowToolbarEraseButtons(false);
    ActivateTool(DrawTool::Brush, false, true);
    Object().SetActive(true);
    OnSetActive(timer, showPrepareAnimation);
    // Also called with false outside the Weight mode, so that gravity is switched off for this
    // turn. A null answer keeps the present surface. It has to come before ForceInit, which must
    // act on the surface that was just put in.
    if (DrawableSurface* ground = Hooks->SetGroundGravity(SpecialMode() == GameSpecialMode::Weight)) SetSurface(ground);
    if (DrawableSurface* surface = Surface()) surface->ForceInit();
    else
        LogHelper::Warn("Unable to init DrawSurface: it's not set!");
}

void IngameDrawModule::SetWord(const std::string& word, bool clearDrawingOnWordChange) {
    const std::string trimmed = PersistentString::Trim(word);
    // Both words are compared trimmed, so "tree" and " tree " count as the same word. LastWord is
    // a public field and may hold blanks, hence its own trim: a blank earlier word means there was
    // none, and nothing is cleared.
    if (clearDrawingOnWordChange && trimmed != LastWord && !PersistentString::Trim(LastWord).empty()) ClearCanvas();
    LastWord = trimmed;
}

void IngameDrawModule::ConfigureTools() {
    const MatchBrushOptions options = Hooks->BrushOptions();
    if (options.StrokeMode == GameSpecialMode::PixelArt && PixelDrawModule != nullptr) {
        PixelArtHost* host = PixelDrawModule->PixelHost.Get();
        // A repeated setup keeps the grid: a turn with another granularity rebuilds it.
        if (host != nullptr && host->Initialised && configuredGranularity_ != options.PAGranularity)
            host->RefreshPixelCanvasWithNewGranularity(options.PAGranularity);
        PixelDrawModule->Setup(*this, options.PAGranularity, true, PixelEraseCallback(), PixelColorCallback());
        // Starts at -1, so a host initialised before the first call here is refreshed for any
        // granularity from 0 up. Going from 0 to 2 later refreshes it again, while 2 to 2 leaves
        // the grid alone.
        configuredGranularity_ = options.PAGranularity;
    }
    Hooks->ConfigureToolbar(options);
    Hooks->ShowPalette(options.ColorMode == CanvasColorMode::RGB);
}

void IngameDrawModule::ClearCanvas() {
    if (platform::SceneObject* parent = LineParent()) parent->DestroyAllChildren();
    if (IsPixelArt())
        if (PixelArtHost* host = PixelDrawModule->PixelHost.Get()) host->Clear(false);
}

void IngameDrawModule::OnClear() {
    if (IsPixelArt())
        if (PixelArtHost* host = PixelDrawModule->PixelHost.Get()) host->Clear(true);
}

// Applies the mode to a stroke, whether new or restored, and passes null through. Gravity is
// initialised in every mode, with false outside Weight, while the fade starts only in Invisible.
DrawableElement* IngameDrawModule::CheckSpecialMode(DrawableElement* element, bool newlyCreatedByOwner) {
    if (element == nullptr) return nullptr;
    const GameSpecialMode mode = SpecialMode();
    if (mode == GameSpecialMode::Invisible)
        if (FadeOutDrawElement* fade = element->MyFadeOutDrawElement.Get()) fade->FadeOut();
    element->InitGravityEnabled(mode == GameSpecialMode::Weight, newlyCreatedByOwner);
    return element;
}

void IngameDrawModule::SubmitDrawing() {
    ActivateTool(DrawTool::Brush, false, true);
    GetServices().SetCursorForTool(std::nullopt);
    Hooks->SetLocalReady();
    for (const auto& o : ButtonsToDisableOnSubmit)
        if (platform::SceneObject* button = o.Get()) button->SetActive(false);
    IsActive = false;
    HasSubmitted = true;
    TimeOfLastSubmission = Hooks->UnscaledTime();
    if (SpecialMode() == GameSpecialMode::Weight) {
        int bounces = 0;
        // Switching gravity off returns the element's bounces, and the highest is kept: 2, 5 and 3
        // give 5. Without elements 0 is stored.
        for (DrawableElement* e : GetMyDrawnElements()) bounces = std::max(bounces, e->SetGravityEnabled(false));
        GetAccolades().MaxGravityBounces = bounces;
    }
    Hooks->DisableGroundTemporarily();
}

void IngameDrawModule::RestoreOwnDrawing(const VectorDrawingContainer* drawing, bool newlyCreatedByOwner) {
    // Checked before the sound and any change, so a second restore over existing own strokes does
    // nothing at all.
    if (drawing == nullptr || drawing->GetLines().empty() || NumberOfOwnLines() > 0) return;
    Hooks->PlayRestoreSound(0.4f);
    const std::vector<LineInformation>& lines = drawing->GetLines();
    if (drawing->IsPixelArt && PixelDrawModule != nullptr) {
        // The host gets its own shared copy of the lines, independent of the caller's drawing.
        if (PixelArtHost* host = PixelDrawModule->PixelHost.Get())
            host->Reload(std::make_shared<const std::vector<LineInformation>>(lines), false, true);
    } else if (platform::SceneObject* parent = LineParent()) {
        const std::optional<std::string> me = GetServices().LocalPlayerId();
        for (const LineInformation& line : lines) {
            DrawableElement* element = nullptr;
            if (!GetContext().Helpers().SpawnDrawElement(element, this, line, *parent, 0, false) || element == nullptr)
                continue;
            element = CheckSpecialMode(element, newlyCreatedByOwner);
            if (element == nullptr) continue;
            // Lines of other owners are shown but not adopted. Without a local player id none are
            // adopted.
            if (me && line.Owner == *me) AdoptOwnElement(*element);
            const bool isFill = line.DrawElementType == DrawElementT::Fill;
            // Raises the count past the restored stroke so that the next one sorts above it: order
            // 7 with a count of 5 gives 8. A lower order never reduces the count.
            if (line.SortingOrder >= StrokeCount(isFill)) SetStrokeCount(line.SortingOrder + 1, isFill);
        }
    }
    // Runs over all lines, including pixel art and those that failed to spawn, so that new strokes
    // get identifiers above every restored one.
    std::int32_t highest = 0;
    for (const LineInformation& line : lines) highest = std::max(highest, line.Ident);
    GetContext().StrokeIds().IncreaseIfHigher(highest);
    // LastVersion is static and therefore shared by all drawing containers, not kept per canvas.
    DrawingContainer::LastVersion = drawing->Version;
    OnOwnLineRestore();
}

std::string IngameDrawModule::Dumped() {
    auto yes = [](bool b) { return b ? "True" : "False"; };
    std::ostringstream out;
    // Keeps the text independent of the process's global locale.
    out.imbue(std::locale::classic());
    out << DrawModule::Dumped() << "\tIngame specific:\n"
        << "\t\tIsActive: " << yes(IsActive) << "\n"
        << "\t\tIsPrepared: " << yes(Prepared) << "\n"
        << "\t\tPreventNextDrawingTick: " << yes(PreventNextDrawingTick()) << "\n";
    return out.str();
}

}  // namespace scrivora
