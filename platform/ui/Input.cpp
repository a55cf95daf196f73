// Applies each frame's input events in order: presses and releases where they happened, touch
// phases, auto-repeats that are no new press.
#include "platform/ui/Input.h"

#include <algorithm>

namespace scrivora::platform {

// Each frame's events are folded into state that queries then read unchanged until the next frame.
// Held keys and buttons, the mouse position and the pen carry over between frames, while presses,
// releases, typed text, wheel and pointer events start empty each time. Events are applied in
// order, because a press takes its position from the moves before it and a release counts only if
// its press was seen. The primary pointer queries choose between touch, pen and mouse on top of
// this state.
Input& Input::Main() {
    static Input input;
    return input;
}

void Input::Update(InputSource& source) {
    scratch_.clear();
    source.TakeFrameEvents(scratch_);
    ApplyFrame(scratch_);
}

void Input::ApplyFrame(const std::vector<InputEvent>& events) {
    down_.reset();
    up_.reset();
    repeat_.reset();
    mouseDown_.fill(false);
    mouseUp_.fill(false);
    typed_.clear();
    wheel_ = {};
    pointerEvents_.clear();
    // Taken before any event is applied, for the frame's delta at the end.
    const Vector2 previousMouse = mousePosition_;
    // Touches that ended last frame are gone; the others are stationary until they move.
    std::erase_if(touches_,
                  [](const TouchState& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    // Deltas restart at zero because ApplyTouch adds every move of the frame to them.
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }

    for (const auto& e : events) {
        switch (e.kind) {
            case InputEventKind::KeyDown:
                // None is no real key, and Count is the size of the bitsets, where test() and
                // set() would throw from that index on.
                if (e.key == KeyCode::None || e.key >= KeyCode::Count) break;
                // An auto-repeat is not a new press.
                if (held_.test(Index(e.key))) repeat_.set(Index(e.key));
                else
                    down_.set(Index(e.key));
                // A press and release within one frame leave both down_ and up_ set while held_
                // ends clear, so the tap is still seen.
                held_.set(Index(e.key));
                break;
            case InputEventKind::KeyUp:
                if (e.key == KeyCode::None || e.key >= KeyCode::Count) break;
                // A release without a known press, such as one arriving after Reset(), is not
                // reported.
                if (held_.test(Index(e.key))) up_.set(Index(e.key));
                held_.reset(Index(e.key));
                break;
            case InputEventKind::Text: typed_ += e.text; break;
            case InputEventKind::MouseMove:
                mousePosition_ = e.position;
                mousePresent_ = true;
                pointerEvents_.push_back({PointerEventKind::Move, e.position, e.time});
                break;
            case InputEventKind::MouseDown:
                if (Index(e.button) >= kMouseButtonCount) break;
                mouseDown_[Index(e.button)] = true;
                mouseHeld_[Index(e.button)] = true;
                // Only the left button enters the ordered list. A move to (5, 5), a press and a
                // move to (9, 9) record the press at (5, 5), though the frame ends at (9, 9).
                if (e.button == MouseButton::Left)
                    pointerEvents_.push_back({PointerEventKind::Down, mousePosition_, e.time});
                break;
            case InputEventKind::MouseUp:
                if (Index(e.button) >= kMouseButtonCount) break;
                // As with keys, a release counts only while the button is held.
                if (mouseHeld_[Index(e.button)]) {
                    mouseUp_[Index(e.button)] = true;
                    if (e.button == MouseButton::Left)
                        pointerEvents_.push_back({PointerEventKind::Up, mousePosition_, e.time});
                }
                mouseHeld_[Index(e.button)] = false;
                break;
            // Several wheel events in one frame add up.
            case InputEventKind::Wheel: wheel_ = wheel_ + e.delta; break;
            case InputEventKind::MouseLeft: mousePresent_ = false; break;
            case InputEventKind::Pen:
                pen_.present = true;
                pen_.position = e.position;
                pen_.pressure = std::clamp(e.pressure, 0.0f, 1.0f);
                pen_.inRange = e.inRange;
                pen_.tipDown = e.tipDown;
                break;
            case InputEventKind::TouchBegan:
            case InputEventKind::TouchMoved:
            case InputEventKind::TouchEnded:
            case InputEventKind::TouchCanceled: ApplyTouch(e); break;
        }
    }
    // The net movement only: a move out and back gives zero, while pointerEvents_ still holds both
    // steps.
    mouseDelta_ = mousePosition_ - previousMouse;
}

void Input::ApplyTouch(const InputEvent& e) {
    auto it =
        std::find_if(touches_.begin(), touches_.end(), [&](const TouchState& t) { return t.fingerId == e.touchId; });
    if (e.kind == InputEventKind::TouchBegan) {
        // A repeated begin for a finger already listed is ignored, so a finger has at most one
        // entry.
        if (it == touches_.end()) {
            touches_.push_back({e.touchId, e.position, {}, TouchPhase::Began});
        }
        return;
    }
    if (it == touches_.end()) return;  // a move or end of a touch we never saw begin
    // Adds up the frame's moves: from x = 10 to 14 and then 20 gives 4 + 6 = 10.
    it->deltaPosition = it->deltaPosition + (e.position - it->position);
    it->position = e.position;
    if (e.kind == InputEventKind::TouchMoved) {
        // A touch that begins and moves in the same frame stays Began, so its start is not missed.
        if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
    } else {
        it->phase = e.kind == InputEventKind::TouchEnded ? TouchPhase::Ended : TouchPhase::Canceled;
    }
}

unsigned Input::Modifiers() const {
    // A modifier pressed and released within one frame still counts for that frame, so a
    // quick Ctrl+V between two frames is not read as a plain V.
    auto on = [&](KeyCode a, KeyCode b) { return GetKey(a) || GetKey(b) || GetKeyDown(a) || GetKeyDown(b); };
    unsigned m = kModifierNone;
    if (on(KeyCode::LeftShift, KeyCode::RightShift)) m |= kModifierShift;
    if (on(KeyCode::LeftControl, KeyCode::RightControl)) m |= kModifierControl;
    if (on(KeyCode::LeftAlt, KeyCode::RightAlt)) m |= kModifierAlt;
    if (on(KeyCode::LeftMeta, KeyCode::RightMeta)) m |= kModifierMeta;
    return m;
}

Vector2 Input::PrimaryPointerPosition() const {
    // New touches are appended and removal keeps their order, so the front is the longest listed.
    // When it ends, the next finger becomes primary one frame later.
    if (!touches_.empty()) return touches_.front().position;
    if (pen_.present && pen_.inRange) return pen_.position;
    return mousePosition_;
}

bool Input::PrimaryPointerDown() const {
    if (!touches_.empty()) return touches_.front().phase == TouchPhase::Began;
    return GetMouseButtonDown(MouseButton::Left);
}

bool Input::PrimaryPointerPressed() const {
    if (!touches_.empty())
        return touches_.front().phase != TouchPhase::Ended && touches_.front().phase != TouchPhase::Canceled;
    if (pen_.present && pen_.inRange) return pen_.tipDown;
    return GetMouseButton(MouseButton::Left);
}

float Input::PrimaryPointerPressure() const {
    // Touches outrank the pen here as well. A pen hovering in range gives 0, whatever pressure it
    // last reported.
    if (touches_.empty() && pen_.present && pen_.inRange) return pen_.tipDown ? pen_.pressure : 0.0f;
    return PrimaryPointerPressed() ? 1.0f : 0.0f;
}

std::string Input::KeyDisplayName(KeyCode key) const {
    // An empty name from the provider also falls back to the English one.
    if (keyNames_) {
        std::string name = keyNames_(key);
        if (!name.empty()) return name;
    }
    return std::string(KeyEnglishName(key));
}

// With held_ and mouseHeld_ cleared, a later release of something pressed before the reset gives
// no up, and an auto-repeat of a key still down counts as a new press. Positions and the pen's
// state are kept.
void Input::Reset() {
    held_.reset();
    repeat_.reset();
    down_.reset();
    up_.reset();
    mouseHeld_.fill(false);
    mouseDown_.fill(false);
    mouseUp_.fill(false);
    touches_.clear();
    typed_.clear();
    wheel_ = {};
}

}  // namespace scrivora::platform
