/*
 * Runs a real canvas controller without a window or a game around it. A test sets the answers it
 * wants in the services, then calls Press, Drag and Release or a whole Stroke. Each of these
 * stores the pointer and runs Frame, which fills the scripted mouse, ticks the canvas if its
 * preparation allows it, and moves the rig on by one frame. What the canvas did is then read from
 * the recorded events and sounds, from the accolade counters, and from the canvas itself.
 */
#pragma once
// A canvas controller in a test: recording services, a scripted pointer in world units
// and the primary button through the scripted mouse, one frame per call.
#include <set>
#include <string>
#include <vector>

#include "drawing/canvas/DrawModule.h"
#include "drawing/tests/DrawingTestRig.h"

namespace scrivora::testing {

// The defaults describe a player free to draw: startup is complete, no shortcut is blocked, and
// there is no round timer. Sounds and events are kept in the order of the calls, so tests can
// compare whole lists.
class RecordingCanvasServices final : public CanvasServices {
public:
    std::vector<std::string> events;
    std::vector<CanvasSound> sounds;
    std::set<int> shortcuts;  // pressed this frame
    bool holdToClear = false, blocked = false, startup = true, disconnect = false;
    std::optional<float> timer;
    GameSpecialMode strokeMode = GameSpecialMode::Normal;
    CanvasColorMode colorMode = CanvasColorMode::RGB;

    void PlaySound(CanvasSound s) override { sounds.push_back(s); }
    void SetCursorForTool(std::optional<DrawTool>) override {}
    bool StartupComplete() const override { return startup; }
    void DesignEvent(std::string_view e) override { events.emplace_back(e); }
    bool ShortcutPressedThisFrame(int id) const override { return shortcuts.count(id) > 0; }
    bool ShortcutHeld(int id) const override { return held.count(id) > 0; }
    // Unlike the shortcuts, which CanvasRig::Frame empties each time, a held key stays held until
    // the test removes it.
    std::set<int> held;
    bool HoldToClearHeld() const override { return holdToClear; }
    bool ShortcutsBlocked() const override { return blocked; }
    std::optional<float> RoundTimerElapsed() const override { return timer; }
    GameSpecialMode StrokeMode() const override { return strokeMode; }
    CanvasColorMode ColorMode() const override { return colorMode; }
    bool AnyProgressButtonClicked() const override { return false; }
    bool DisconnectPromptShown() const override { return disconnect; }
    std::optional<std::string> LocalPlayerId() const override { return "me"; }
    bool enter = false;
    bool EnterPressedThisFrame() const override { return enter; }
};

// A plain canvas that counts its click-tool calls.
class CountingCanvas final : public DrawModule {
public:
    int fills = 0;

protected:
    // Only counts the call and creates no fill, so the tests see how many clicks got through the
    // canvas's own checks.
    void CreateNewFill(Vector2) override { ++fills; }
};

// The canvas keeps functions that capture this, so a rig must not be copied or moved once it is
// constructed.
struct CanvasRig {
    DrawingRig rig;
    RecordingCanvasServices services;
    DrawModuleAccoladeTracker accolades;
    CountingCanvas* canvas = nullptr;
    platform::Vector2 pointer{0, 0};
    bool overSurface = true;

    CanvasRig() {
        auto* object = platform::SceneObject::Create(rig.runtime, "Canvas");
        canvas = object->AddComponent<CountingCanvas>();
        // The canvas gets the pointer in world units from these fields, so tests need no
        // conversion from the screen. With overSurface false the point is still written, but the
        // pointer is reported as off the surface.
        canvas->PointerOverSurface = [this](platform::Vector2& p) {
            p = pointer;
            return overSurface;
        };
        canvas->Setup(
            rig.drawing, services, accolades, [this] { return rig.clock->NowSeconds(); },
            *platform::SceneObject::Create(rig.runtime, "Lines"));
    }

    // One frame of the canvas with the mouse in the given state.
    void Frame(bool down, bool held, bool up, bool rightDown = false) {
        rig.devices.state.mouse = DrawMouse{{400, 300}, down, held, up, rightDown};
        // The result is stored as well as tested, so a test can read Prepared afterwards to see
        // whether the tick was skipped.
        if ((canvas->Prepared = canvas->PrepareUpdateTick())) canvas->OnUpdateTick();
        // Emptied after the tick has seen them, so a shortcut inserted by a test counts as pressed
        // for one frame only.
        services.shortcuts.clear();
        rig.Frame();
    }
    void Press(platform::Vector2 p) { pointer = p, Frame(true, true, false); }
    void Drag(platform::Vector2 p) { pointer = p, Frame(false, true, false); }
    void Release(platform::Vector2 p) { pointer = p, Frame(false, false, true); }
    // The list must not be empty. The release repeats the last point, so it adds no movement, and
    // n points take n + 1 frames.
    void Stroke(std::initializer_list<platform::Vector2> pts) {
        auto it = pts.begin();
        Press(*it);
        for (++it; it != pts.end(); ++it) Drag(*it);
        Release(*(pts.end() - 1));
    }
};

}  // namespace scrivora::testing
