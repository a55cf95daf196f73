// Merges mouse, touch and pen into the primary and secondary inputs and pressure drawing asks for.
#include "drawing/input/DrawInput.h"

#include <algorithm>

namespace scrivora {
namespace {

using platform::Vector2;

// Compares the squared length, so 1e-10 means within 0.00001 of the origin. PointerPositionScreen
// takes such a position as one the device has not reported.
bool IsZero(Vector2 v) { return v.x * v.x + v.y * v.y < 1e-10f; }

enum class TouchQuery { Start, Active, End };

bool PhaseAnswers(DrawTouchPhase phase, TouchQuery query, bool noneEnds) {
    switch (query) {
        case TouchQuery::Start: return phase == DrawTouchPhase::Began;
        case TouchQuery::Active:
            // Began counts as active too, so a touch is already held in the frame it starts.
            return phase == DrawTouchPhase::Began || phase == DrawTouchPhase::Moved ||
                   phase == DrawTouchPhase::Stationary;
        case TouchQuery::End:
            return phase == DrawTouchPhase::Ended || phase == DrawTouchPhase::Cancelled ||
                   (noneEnds && phase == DrawTouchPhase::None);
    }
    return false;
}

// Asks the three touch sources in order; the first that says yes answers.
bool AskTouch(const DrawDeviceState& s, TouchQuery query) {
    // Only the first touch of a list is asked. A source that says no does not end the search: if
    // the enhanced touch has Moved, a Start query still goes on to the classic list.
    if (s.enhancedTouchEnabled && !s.enhancedTouches.empty() &&
        PhaseAnswers(s.enhancedTouches.front().phase, query, false))
        return true;
    if (!s.classicTouches.empty() && PhaseAnswers(s.classicTouches.front().phase, query, false)) return true;
    // The touch screen's primary touch reports "none" when idle, which counts as ended.
    return s.touchScreenPrimary && PhaseAnswers(s.touchScreenPrimary->phase, query, true);
}

}  // namespace

DrawInput::DrawInput(const DrawInputDevices& devices, DrawingFrameHooks& hooks) : devices_(&devices), hooks_(&hooks) {}

// Takes the lower reading, and a missing device reads 0, so pressure needs both a pointer and a
// pen. A held mouse with pressure 1 and no pen gives min(1, 0) = 0 and is not mistaken for a pen
// stroke.
float DrawInput::GetAnyPressure() const {
    const DrawDeviceState& s = State();
    const float pointer = s.pointer ? s.pointer->pressure : 0.0f;
    const float pen = s.pen ? s.pen->pressure : 0.0f;
    return std::min(pointer, pen);
}

// The recorded pressure changes only at edges, not every frame. From 0, a pressure of 0.3 answers
// true for the whole frame and is recorded at its end; the next frame answers false, and the
// record stays 0.3 even if the pressure rises to 0.8. A frame in which nobody asks records
// nothing.
bool DrawInput::PressureStartedThisFrame() {
    if (*lastFramePressure_ > cutOff) return false;
    const float p = GetAnyPressure();
    if (p < cutOff) return false;
    // The weak pointer lets the step do nothing when the input object has been destroyed before
    // the frame ends.
    std::weak_ptr<float> last = lastFramePressure_;
    hooks_->DoAtEndOfFrameUnique("Pressure Start", [last, p] {
        if (auto value = last.lock()) *value = p;
    });
    return true;
}

// Can only be true after PressureStartedThisFrame has recorded a start, since the record otherwise
// stays 0. Writing 0 at the end of the frame arms the next start.
bool DrawInput::PressureEndedThisFrame() {
    if (*lastFramePressure_ < cutOff || GetAnyPressure() > cutOff) return false;
    std::weak_ptr<float> last = lastFramePressure_;
    hooks_->DoAtEndOfFrameUnique("Pressure End", [last] {
        if (auto value = last.lock()) *value = 0;
    });
    return true;
}

bool DrawInput::TouchStartedThisFrame() const { return AskTouch(State(), TouchQuery::Start); }
bool DrawInput::TouchActive() const { return AskTouch(State(), TouchQuery::Active); }
bool DrawInput::TouchEndedThisFrame() const { return AskTouch(State(), TouchQuery::End); }

// Picks the source by whether it has a touch, not by its phase, so an ended touch that is still
// listed gives its position. Without any source the position is set to (0, 0) and the result is
// false.
bool DrawInput::TouchPosition(Vector2& position) const {
    const DrawDeviceState& s = State();
    if (s.enhancedTouchEnabled && !s.enhancedTouches.empty()) {
        position = s.enhancedTouches.front().position;
        return true;
    }
    if (s.classicTouches.empty()) {
        if (s.touchScreenPrimary) {
            position = s.touchScreenPrimary->position;
            return true;
        }
        position = {0, 0};
        return false;
    }
    position = s.classicTouches.front().position;
    return true;
}

// The first device that answers wins and becomes the input mode, so a contact reported by several
// devices counts once, with the pen before touch and touch before the mouse.
bool DrawInput::GetPrimaryDown() {
    if (PressureStartedThisFrame()) {
        lastInputMode_ = InputMode::Pen;
        return true;
    }
    if (TouchStartedThisFrame()) {
        lastInputMode_ = InputMode::Touch;
        return true;
    }
    if (State().mouse && State().mouse->leftDown) {
        lastInputMode_ = InputMode::Mouse;
        return true;
    }
    return false;
}

// Sets the mode as well, so the mode can change while something is held: pen pressure during a
// mouse drag switches it to Pen.
bool DrawInput::GetPrimary() {
    if (GetAnyPressure() > cutOff) {
        lastInputMode_ = InputMode::Pen;
        return true;
    }
    if (TouchActive()) {
        lastInputMode_ = InputMode::Touch;
        return true;
    }
    if (State().mouse && State().mouse->leftHeld) {
        lastInputMode_ = InputMode::Mouse;
        return true;
    }
    return false;
}

// Asks only the device of the current mode, so letting go of the mouse does not end a touch
// stroke. The mode itself is kept, and the release position still comes from that device.
bool DrawInput::GetPrimaryUp() {
    switch (lastInputMode_) {
        case InputMode::Touch: return TouchEndedThisFrame();
        case InputMode::Pen: return PressureEndedThisFrame();
        case InputMode::Mouse: return State().mouse && State().mouse->leftUp;
    }
    return false;
}

bool DrawInput::GetSecondaryDown() {
    if (State().mouse && State().mouse->rightDown) {
        lastInputMode_ = InputMode::Mouse;
        return true;
    }
    return false;
}

// Goes from the most to the least specific source: the override, the touch or pen of the current
// mode, the current pointer, then the mouse. On false the position is (0, 0), which callers must
// not use as a real point.
bool DrawInput::PointerPositionScreen(Vector2& position) const {
    if (pointerOverride_) {
        position = *pointerOverride_;
        return true;
    }
    const DrawDeviceState& s = State();
    if (lastInputMode_ == InputMode::Touch && TouchPosition(position)) return true;
    if (lastInputMode_ == InputMode::Pen && s.pen && s.pen->inRange && !IsZero(s.pen->position)) {
        position = s.pen->position;
        return true;
    }
    if (s.pointer && !IsZero(s.pointer->position)) {
        position = s.pointer->position;
        return true;
    }
    // Reached when the pointer is missing or at the origin. In mouse mode the mouse is believed
    // even there, so a cursor in the very corner still has a position.
    if (lastInputMode_ == InputMode::Mouse && s.mouse) {
        position = s.mouse->position;
        return true;
    }
    position = {0, 0};
    return false;
}

}  // namespace scrivora
