#pragma once
// Where the input model gets its events: DeviceInputSource is fed by the window backend,
// ScriptedInputSource replays a scripted sequence frame by frame for tests.
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "platform/ui/InputEvent.h"

namespace scrivora::platform {

class InputSource {
public:
    virtual ~InputSource() = default;
    // Appends the events of the frame that starts now. Main thread.
    virtual void TakeFrameEvents(std::vector<InputEvent>& out) = 0;
};

// Events pushed by the window backend as they arrive (main thread); each frame takes all.
class DeviceInputSource final : public InputSource {
public:
    void Push(InputEvent event) { pending_.push_back(std::move(event)); }
    void TakeFrameEvents(std::vector<InputEvent>& out) override;

private:
    std::vector<InputEvent> pending_;
};

// A script of frames. Helpers append events to the frame being written; NextFrame()
// closes it. Each TakeFrameEvents() consumes one written frame (nothing once the script
// has run out), so a test controls exactly what each frame sees.
class ScriptedInputSource final : public InputSource {
public:
    ScriptedInputSource& Add(InputEvent event);
    ScriptedInputSource& MoveMouse(Vector2 position);
    ScriptedInputSource& PressMouse(MouseButton button = MouseButton::Left);
    ScriptedInputSource& ReleaseMouse(MouseButton button = MouseButton::Left);
    ScriptedInputSource& Scroll(Vector2 delta);
    ScriptedInputSource& PressKey(KeyCode key);
    ScriptedInputSource& ReleaseKey(KeyCode key);
    ScriptedInputSource& Type(std::string text);
    ScriptedInputSource& Touch(InputEventKind phase, int touchId, Vector2 position);
    ScriptedInputSource& Pen(Vector2 position, float pressure, bool inRange, bool tipDown);
    ScriptedInputSource& NextFrame();

    // Press at `from`, move in `steps` frames to `to`, release: one frame per step.
    ScriptedInputSource& Drag(Vector2 from, Vector2 to, int steps, MouseButton button = MouseButton::Left);
    // Move, press and release over two frames.
    ScriptedInputSource& Click(Vector2 at, MouseButton button = MouseButton::Left);

    void TakeFrameEvents(std::vector<InputEvent>& out) override;
    std::size_t FramesLeft() const { return frames_.size(); }

private:
    std::deque<std::vector<InputEvent>> frames_;
    std::vector<InputEvent> writing_;
};

}  // namespace scrivora::platform
