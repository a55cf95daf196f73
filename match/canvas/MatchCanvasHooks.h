#pragma once
// What an in-match canvas asks of the match framework and the tool bar above drawing/:
// the match settings' brush options, the local player's ready mark, the chain mode's
// last canvas background colour, the submit button, the ground of the gravity mode, the
// set of fillable strokes, the tool bar and palette. The composition root gives each
// client one; every call has a do-nothing default.
#include <optional>

#include "drawing/GameSpecialMode.h"
#include "drawing/canvas/CanvasServices.h"
#include "platform/ui/UiMath.h"

namespace scrivora {

class DrawableSurface;

// The brush options of the match settings (GameSpec) a canvas reads.
struct MatchBrushOptions {
    GameSpecialMode StrokeMode = GameSpecialMode::Normal;
    CanvasColorMode ColorMode = CanvasColorMode::RGB;
    bool MultipleBrushes = true;
    int PAGranularity = 1;
};

// The round timer of the turn being opened (the mode's SyncedTimerState).
class TurnTimer {
public:
    virtual ~TurnTimer() = default;
    virtual float ElapsedGametimeInSec() const = 0;
};

class MatchCanvasHooks {
public:
    virtual ~MatchCanvasHooks() = default;
    virtual MatchBrushOptions BrushOptions() const { return {}; }
    // Marks the local player as submitted on every shown in-match player list.
    virtual void SetLocalReady() {}
    // The chain mode's picture view shows later drawings on this colour.
    virtual void SetLastDrawModuleBGColor(platform::Color color) { (void)color; }
    virtual bool SubmitButtonHeld() const { return false; }
    virtual double UnscaledTime() const { return 0; }
    // The ground of the gravity mode: switches gravity and may hand back the surface
    // strokes fall within; disabled for a moment after a submission.
    virtual DrawableSurface* SetGroundGravity(bool on) {
        (void)on;
        return nullptr;
    }
    virtual void DisableGroundTemporarily() {}
    virtual void ClearFillableStrokes() {}
    virtual void ConfigureToolbar(const MatchBrushOptions& options) { (void)options; }
    virtual void ShowToolbarEraseButtons(bool shown) { (void)shown; }
    virtual void ShowPalette(bool shown) { (void)shown; }
    virtual void PlayRestoreSound(float volume) { (void)volume; }

    // A canvas shown outside a mode's match screens (which give their own): default brush
    // options, no player list, picture view, submit button, ground or tool bar.
    static MatchCanvasHooks& None() {
        static MatchCanvasHooks none;
        return none;
    }
};

}  // namespace scrivora
