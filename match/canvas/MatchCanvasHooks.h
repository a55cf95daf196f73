#pragma once
// What an in-match canvas asks of the mode that shows it, which sits above match/: the
// match settings' brush options, the local player's ready mark, the chain mode's last
// canvas background colour, the submit button, the ground of the gravity mode, the set of
// fillable strokes, the tool bar and palette. Each mode's match screens give their own;
// a canvas outside them keeps its NullMatchCanvasHooks.
#include <functional>
#include <optional>
#include <utility>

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
    virtual MatchBrushOptions BrushOptions() const = 0;
    // Marks the local player as submitted on every shown in-match player list.
    virtual void SetLocalReady() = 0;
    // The chain mode's picture view shows later drawings on this colour.
    virtual void SetLastDrawModuleBGColor(platform::Color color) = 0;
    virtual bool SubmitButtonHeld() const = 0;
    virtual double UnscaledTime() const = 0;
    // The ground of the gravity mode: switches gravity and may hand back the surface
    // strokes fall within; disabled for a moment after a submission.
    virtual DrawableSurface* SetGroundGravity(bool on) = 0;
    virtual void DisableGroundTemporarily() = 0;
    virtual void ClearFillableStrokes() = 0;
    virtual void ConfigureToolbar(const MatchBrushOptions& options) = 0;
    virtual void ShowToolbarEraseButtons(bool shown) = 0;
    virtual void ShowPalette(bool shown) = 0;
    virtual void PlayRestoreSound(float volume) = 0;
};

// The answers for a canvas outside a mode's match screens (which give their own): default
// brush options, no player list, picture view, submit button, ground or tool bar, silent.
// Hooks that answer only a few calls derive from it, so the rest visibly do nothing.
class NullMatchCanvasHooks : public MatchCanvasHooks {
public:
    MatchBrushOptions BrushOptions() const override { return {}; }
    void SetLocalReady() override {}
    void SetLastDrawModuleBGColor(platform::Color) override {}
    bool SubmitButtonHeld() const override { return false; }
    double UnscaledTime() const override { return 0; }
    DrawableSurface* SetGroundGravity(bool) override { return nullptr; }
    void DisableGroundTemporarily() override {}
    void ClearFillableStrokes() override {}
    void ConfigureToolbar(const MatchBrushOptions&) override {}
    void ShowToolbarEraseButtons(bool) override {}
    void ShowPalette(bool) override {}
    void PlayRestoreSound(float) override {}
};

}  // namespace scrivora
