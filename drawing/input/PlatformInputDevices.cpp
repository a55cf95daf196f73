// Drawing's view of the platform input: mouse, pen and pointer state translated into drawing's
// types.
#include "drawing/input/PlatformInputDevices.h"

namespace scrivora {
namespace {

DrawTouchPhase ToPhase(platform::TouchPhase phase) {
    switch (phase) {
        case platform::TouchPhase::Began: return DrawTouchPhase::Began;
        case platform::TouchPhase::Moved: return DrawTouchPhase::Moved;
        case platform::TouchPhase::Stationary: return DrawTouchPhase::Stationary;
        case platform::TouchPhase::Ended: return DrawTouchPhase::Ended;
        case platform::TouchPhase::Canceled: return DrawTouchPhase::Cancelled;
    }
    return DrawTouchPhase::None;
}

// Move shares the final return, which also serves any value outside the three kinds.
DrawPointerEventKind ToKind(platform::PointerEventKind kind) {
    switch (kind) {
        case platform::PointerEventKind::Down: return DrawPointerEventKind::Down;
        case platform::PointerEventKind::Up: return DrawPointerEventKind::Up;
        case platform::PointerEventKind::Move: break;
    }
    return DrawPointerEventKind::Move;
}

}  // namespace

// Rebuilds the snapshot on every call and returns the same member each time. A reference or
// iterator into its lists is therefore invalid after the next call, so a loop over the mouse
// events must not query the input again unless it works on a copy.
const DrawDeviceState& PlatformInputDevices::State() const {
    using platform::MouseButton;
    const platform::Input& in = *input_;
    // Clearing first empties the optionals of devices that have gone and keeps the event and touch
    // lists from growing from call to call.
    state_ = {};
    if (in.MousePresent()) {
        // The values follow the field order of DrawMouse: position, left down, left held, left up,
        // right down.
        state_.mouse = DrawMouse{in.MousePosition(), in.GetMouseButtonDown(MouseButton::Left),
                                 in.GetMouseButton(MouseButton::Left), in.GetMouseButtonUp(MouseButton::Left),
                                 in.GetMouseButtonDown(MouseButton::Right)};
        for (const platform::PointerEvent& e : in.PointerEvents())
            state_.mouseEvents.push_back(DrawPointerEvent{ToKind(e.kind), e.position, e.time});
    }
    const platform::PenState& pen = in.Pen();
    if (pen.present) state_.pen = DrawPen{pen.position, pen.pressure, pen.inRange};
    // With the pen in range, pointer and pen carry the same pressure, so the minimum in
    // DrawInput::GetAnyPressure is the pen's own value.
    if (pen.present && pen.inRange) state_.pointer = DrawPointerDevice{pen.position, pen.pressure};
    else if (state_.mouse)
        state_.pointer = DrawPointerDevice{state_.mouse->position, state_.mouse->leftHeld ? 1.0f : 0.0f};
    for (const platform::TouchState& touch : in.Touches())
        state_.classicTouches.push_back(DrawTouch{touch.position, ToPhase(touch.phase)});
    return state_;
}

}  // namespace scrivora
