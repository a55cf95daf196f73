#pragma once
// Per-frame input state: keys and mouse buttons down/held/up this frame, mouse position
// and wheel, touches with phases, pen pressure, typed text and key display names.
// Update() is called once at the start of each frame with the frame's events; queries
// answer for the whole frame. Main thread only.
#include <array>
#include <bitset>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Callback.h"
#include "platform/ui/InputSource.h"

namespace scrivora::platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct TouchState {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// A press, move or release of the left mouse button's pointer, at the position it
// happened at (a press or release where the pointer then was).
enum class PointerEventKind { Down, Move, Up };
struct PointerEvent {
    PointerEventKind kind = PointerEventKind::Move;
    Vector2 position;
    double time = 0;  // the event's own time stamp
};

struct PenState {
    bool present = false;  // a pen has reported at least once
    bool inRange = false;
    bool tipDown = false;
    float pressure = 0;  // 0..1
    Vector2 position;
};

class Input {
public:
    // The instance the UI event system reads unless given another.
    static Input& Main();

    // Takes the frame's events from `source` and applies them.
    void Update(InputSource& source);
    // Applies `events` as one frame.
    void ApplyFrame(const std::vector<InputEvent>& events);

    bool GetKey(KeyCode key) const { return held_.test(Index(key)); }
    bool GetKeyDown(KeyCode key) const { return down_.test(Index(key)); }
    bool GetKeyUp(KeyCode key) const { return up_.test(Index(key)); }
    bool AnyKeyDown() const { return down_.any(); }
    // Pressed this frame or repeated by the keyboard's auto-repeat (for text editing).
    bool GetKeyDownOrRepeat(KeyCode key) const { return down_.test(Index(key)) || repeat_.test(Index(key)); }
    unsigned Modifiers() const;
    // Text typed this frame (UTF-8); "\b" is not included, edits come as keys.
    const std::string& InputString() const { return typed_; }

    Vector2 MousePosition() const { return mousePosition_; }
    Vector2 MouseDelta() const { return mouseDelta_; }
    bool MousePresent() const { return mousePresent_; }
    bool GetMouseButton(MouseButton b) const { return mouseHeld_[Index(b)]; }
    bool GetMouseButtonDown(MouseButton b) const { return mouseDown_[Index(b)]; }
    bool GetMouseButtonUp(MouseButton b) const { return mouseUp_[Index(b)]; }
    Vector2 MouseScrollDelta() const { return wheel_; }
    // This frame's mouse moves and left-button presses and releases in the order they came:
    // a release and a new press within one frame, or the path between two frames, are not
    // lost to the frame's end state.
    const std::vector<PointerEvent>& PointerEvents() const { return pointerEvents_; }

    // Touches of this frame; an ended or cancelled touch is listed once, in that phase.
    const std::vector<TouchState>& Touches() const { return touches_; }
    int TouchCount() const { return int(touches_.size()); }
    const PenState& Pen() const { return pen_; }

    // The primary pointer: the first touch if any, else the pen while in range, else the
    // mouse. Pressure is 1 for a mouse button or touch without pressure data.
    Vector2 PrimaryPointerPosition() const;
    bool PrimaryPointerDown() const;     // pressed this frame
    bool PrimaryPointerPressed() const;  // held
    float PrimaryPointerPressure() const;
    // Desktop builds always have a keyboard; every listed key code exists.
    bool KeyboardPresent() const { return true; }
    static bool KeyExists(KeyCode key) { return key > KeyCode::None && key < KeyCode::Count; }

    // Display name of a key in the current keyboard layout: the provider installed by the
    // window backend, else the English name.
    std::string KeyDisplayName(KeyCode key) const;
    void SetKeyNameProvider(std::function<std::string(KeyCode)> provider) { keyNames_ = std::move(provider); }

    // Forgets everything held (focus loss: no key stays stuck).
    void Reset();

private:
    static std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
    static std::size_t Index(MouseButton b) { return static_cast<std::size_t>(b); }
    void ApplyTouch(const InputEvent& e);

    static constexpr std::size_t kKeyCount = static_cast<std::size_t>(KeyCode::Count);
    std::bitset<kKeyCount> held_, down_, up_, repeat_;
    std::string typed_;
    Vector2 mousePosition_, mouseDelta_, wheel_;
    bool mousePresent_ = true;
    std::array<bool, kMouseButtonCount> mouseHeld_{}, mouseDown_{}, mouseUp_{};
    std::vector<TouchState> touches_;
    std::vector<PointerEvent> pointerEvents_;
    PenState pen_;
    Callback<std::string(KeyCode)> keyNames_;
    std::vector<InputEvent> scratch_;
};

}  // namespace scrivora::platform
