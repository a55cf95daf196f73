#pragma once
// One peer's drawing input in a match screen test without a camera: scripted devices, the
// quiet canvas services and the accolade tracker the screens draw with, and a pointer in
// world units that the draw module reads instead of a camera's. Stroke plays a press, a
// move, a hold and a release, one frame each, then lets go.
#include <functional>

#include "drawing/canvas/CanvasServices.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/input/DrawInputDevices.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/ui/UiMath.h"
#include "testsupport/drawing/QuietCanvas.h"

namespace scrivora::testsupport {

struct ScriptedPeerCanvas {
    ScriptedDrawDevices devices;
    NoFrameSteps frameSteps;
    platform::MemoryKeyValueStore drawingPreferences;
    DrawingContext drawing{drawingPreferences, devices, frameSteps};
    QuietCanvasServices canvasServices;
    DrawModuleAccoladeTracker accolades;
    platform::Vector2 pointer{0, 0};

    // The draw module's pointer over its surface is this script's.
    template <class TDrawModule>
    void Steer(TDrawModule& draw) {
        draw.PointerOverSurface = [this](platform::Vector2& p) {
            p = pointer;
            return true;
        };
    }

    // A stroke from `from` to `to`; `frame` steps the peers one frame.
    void Stroke(platform::Vector2 from, platform::Vector2 to, const std::function<void()>& frame) {
        auto step = [&](platform::Vector2 at, bool down, bool held, bool up) {
            pointer = at;
            devices.state.mouse = DrawMouse{{400, 300}, down, held, up, false};
            frame();
        };
        step(from, true, true, false);
        step({(from.x + to.x) / 2, (from.y + to.y) / 2}, false, true, false);
        step(to, false, true, false);
        step(to, false, false, true);
        devices.state.mouse = DrawMouse{{400, 300}, false, false, false, false};
        frame();
    }
};

}  // namespace scrivora::testsupport
