#pragma once
// Everything a canvas needs from the application above drawing/, behind one narrow
// interface: sounds, the mouse cursor, analytics, shortcut queries, the hold-to-clear
// button, chat focus, the round timer, the match settings' stroke and colour modes, the
// reconnection prompt and the local player. The composition root fills it at start-up;
// tests give a recording fake. Main thread only.
#include <optional>
#include <string>
#include <string_view>

#include "drawing/DrawTool.h"
#include "drawing/GameSpecialMode.h"

namespace scrivora {

// The match settings' colour modes a canvas distinguishes (same numbers as on the wire).
enum class CanvasColorMode : int { Single = 0, RGB = 3 };

enum class CanvasSound { Eraser, Dropper, Fill, ShapePoint, ColorChange, ShapeFinalPoint };

// Shortcut ids the canvas asks about (the menus' key configuration numbers).
enum class CanvasShortcut : int { UndoStroke = 10, RedoStroke = 11 };

class CanvasServices {
public:
    virtual ~CanvasServices() = default;
    virtual void PlaySound(CanvasSound sound) = 0;
    virtual void SetCursorForTool(std::optional<DrawTool> tool) = 0;  // none: the default cursor
    virtual bool StartupComplete() const = 0;
    virtual void DesignEvent(std::string_view eventName) = 0;
    virtual bool ShortcutPressedThisFrame(int shortcutId) const = 0;
    virtual bool ShortcutHeld(int shortcutId) const = 0;
    virtual bool HoldToClearHeld() const = 0;
    // The in-match chat input has focus, or a panel that blocks shortcuts is open.
    virtual bool ShortcutsBlocked() const = 0;
    // Elapsed game seconds of the active round timer, none without one.
    virtual std::optional<float> RoundTimerElapsed() const = 0;
    virtual GameSpecialMode StrokeMode() const = 0;
    virtual CanvasColorMode ColorMode() const = 0;
    virtual bool DisconnectPromptShown() const = 0;
    // A progress button of the match screens was clicked (for the state dump).
    virtual bool AnyProgressButtonClicked() const = 0;
    virtual std::optional<std::string> LocalPlayerId() const = 0;
    // Enter or keypad Enter went down this frame (closes an open shape).
    virtual bool EnterPressedThisFrame() const { return false; }
};

// The plain answers where no application stands behind a canvas (the lobby's, a match
// scene without the application's, tests and benchmarks): no sounds, cursor, analytics,
// shortcuts, round timer or prompts, start-up done, normal strokes in free colours, no
// local player. Each user overrides what it knows.
class PlainCanvasServices : public CanvasServices {
public:
    void PlaySound(CanvasSound) override {}
    void SetCursorForTool(std::optional<DrawTool>) override {}
    bool StartupComplete() const override { return true; }
    void DesignEvent(std::string_view) override {}
    bool ShortcutPressedThisFrame(int) const override { return false; }
    bool ShortcutHeld(int) const override { return false; }
    bool HoldToClearHeld() const override { return false; }
    bool ShortcutsBlocked() const override { return false; }
    std::optional<float> RoundTimerElapsed() const override { return std::nullopt; }
    GameSpecialMode StrokeMode() const override { return GameSpecialMode::Normal; }
    CanvasColorMode ColorMode() const override { return CanvasColorMode::RGB; }
    bool DisconnectPromptShown() const override { return false; }
    bool AnyProgressButtonClicked() const override { return false; }
    std::optional<std::string> LocalPlayerId() const override { return std::nullopt; }
};

// The local player's counters for the current drawing turn (read at submission).
struct DrawModuleAccoladeTracker {
    int NrOfClears = 0;
    int NrOfUndos = 0;
    int NrOfErases = 0;
    float ElapsedTimeOnFirstDraw = 0;
    int MaxGravityBounces = 0;
    int NrOfShortcutUses = 0;
    bool CreatedAPalette = false;
    void Reset() { *this = {}; }
};

}  // namespace scrivora
