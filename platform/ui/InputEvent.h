#pragma once
// One raw input event as a device source reports it. Screen positions are in pixels with
// the origin at the bottom-left of the window (y up), as the UI model uses them.
#include <string>

#include "platform/ui/KeyCode.h"
#include "platform/ui/UiMath.h"

namespace scrivora::platform {

enum class InputEventKind {
    KeyDown,
    KeyUp,
    Text,  // typed text (UTF-8), after the keyboard layout and input method
    MouseMove,
    MouseDown,
    MouseUp,
    Wheel,  // delta in notches, y up
    TouchBegan,
    TouchMoved,
    TouchEnded,
    TouchCanceled,
    Pen,        // pen state: position, pressure, in range, tip down
    MouseLeft,  // the mouse left the window (or the device went away)
};

struct InputEvent {
    InputEventKind kind = InputEventKind::MouseMove;
    KeyCode key = KeyCode::None;
    MouseButton button = MouseButton::Left;
    Vector2 position{};
    Vector2 delta{};
    int touchId = 0;
    float pressure = 0;
    bool inRange = false;
    bool tipDown = false;
    std::string text{};
    double time = 0;  // seconds on the source's clock when the device reported it
};

}  // namespace scrivora::platform
