#pragma once
// The devices drawing input reads, as one snapshot per frame: a mouse, a pen, the
// current pointer device (whichever device moved last), and the three touch sources
// in the order they are asked (enhanced touch, the classic touch list, the touch screen
// device). A missing device is an empty optional. PlatformInputDevices fills it from
// the platform input model; tests script it directly.
#include <optional>
#include <vector>

#include "platform/ui/UiMath.h"

namespace scrivora {

enum class DrawTouchPhase { None, Began, Moved, Stationary, Ended, Cancelled };

struct DrawTouch {
    platform::Vector2 position;
    DrawTouchPhase phase = DrawTouchPhase::None;
};

struct DrawMouse {
    platform::Vector2 position;
    bool leftDown = false, leftHeld = false, leftUp = false;  // this frame
    bool rightDown = false;
};

struct DrawPen {
    platform::Vector2 position;
    float pressure = 0;  // 0..1
    bool inRange = false;
};

// One mouse press, move or release of the frame, where and when it happened.
enum class DrawPointerEventKind { Down, Move, Up };
struct DrawPointerEvent {
    DrawPointerEventKind kind = DrawPointerEventKind::Move;
    platform::Vector2 position;
    double time = 0;
};

struct DrawPointerDevice {
    platform::Vector2 position;
    float pressure = 0;
};

struct DrawDeviceState {
    std::optional<DrawMouse> mouse;
    std::vector<DrawPointerEvent> mouseEvents;  // this frame's, in order (the mouse's end state above)
    std::optional<DrawPen> pen;
    std::optional<DrawPointerDevice> pointer;
    bool enhancedTouchEnabled = false;
    std::vector<DrawTouch> enhancedTouches;  // active touches, first is primary
    std::vector<DrawTouch> classicTouches;
    std::optional<DrawTouch> touchScreenPrimary;  // present when a touch screen exists
};

class DrawInputDevices {
public:
    virtual ~DrawInputDevices() = default;
    // The state of the current frame. Main thread.
    virtual const DrawDeviceState& State() const = 0;
};

// Scripted devices: tests set `state` frame by frame.
class ScriptedDrawDevices final : public DrawInputDevices {
public:
    DrawDeviceState state;
    const DrawDeviceState& State() const override { return state; }
};

}  // namespace scrivora
