#include "platform/ui/InputSource.h"

namespace scrivora::platform {

void DeviceInputSource::TakeFrameEvents(std::vector<InputEvent>& out) {
    for (auto& e : pending_) out.push_back(std::move(e));
    pending_.clear();
}

ScriptedInputSource& ScriptedInputSource::Add(InputEvent event) {
    writing_.push_back(std::move(event));
    return *this;
}

ScriptedInputSource& ScriptedInputSource::MoveMouse(Vector2 position) {
    InputEvent e;
    e.kind = InputEventKind::MouseMove;
    e.position = position;
    return Add(e);
}

ScriptedInputSource& ScriptedInputSource::PressMouse(MouseButton button) {
    InputEvent e;
    e.kind = InputEventKind::MouseDown;
    e.button = button;
    return Add(e);
}

ScriptedInputSource& ScriptedInputSource::ReleaseMouse(MouseButton button) {
    InputEvent e;
    e.kind = InputEventKind::MouseUp;
    e.button = button;
    return Add(e);
}

ScriptedInputSource& ScriptedInputSource::Scroll(Vector2 delta) {
    InputEvent e;
    e.kind = InputEventKind::Wheel;
    e.delta = delta;
    return Add(e);
}

ScriptedInputSource& ScriptedInputSource::PressKey(KeyCode key) {
    InputEvent e;
    e.kind = InputEventKind::KeyDown;
    e.key = key;
    return Add(e);
}

ScriptedInputSource& ScriptedInputSource::ReleaseKey(KeyCode key) {
    InputEvent e;
    e.kind = InputEventKind::KeyUp;
    e.key = key;
    return Add(e);
}

ScriptedInputSource& ScriptedInputSource::Type(std::string text) {
    InputEvent e;
    e.kind = InputEventKind::Text;
    e.text = std::move(text);
    return Add(e);
}

ScriptedInputSource& ScriptedInputSource::Touch(InputEventKind phase, int touchId, Vector2 position) {
    InputEvent e;
    e.kind = phase;
    e.touchId = touchId;
    e.position = position;
    return Add(e);
}

ScriptedInputSource& ScriptedInputSource::Pen(Vector2 position, float pressure, bool inRange, bool tipDown) {
    InputEvent e;
    e.kind = InputEventKind::Pen;
    e.position = position;
    e.pressure = pressure;
    e.inRange = inRange;
    e.tipDown = tipDown;
    return Add(e);
}

ScriptedInputSource& ScriptedInputSource::NextFrame() {
    frames_.push_back(std::move(writing_));
    writing_.clear();
    return *this;
}

ScriptedInputSource& ScriptedInputSource::Drag(Vector2 from, Vector2 to, int steps, MouseButton button) {
    MoveMouse(from).PressMouse(button).NextFrame();
    if (steps < 1) steps = 1;
    for (int i = 1; i <= steps; ++i) {
        const float t = float(i) / float(steps);
        MoveMouse(from + (to - from) * t).NextFrame();
    }
    return ReleaseMouse(button).NextFrame();
}

ScriptedInputSource& ScriptedInputSource::Click(Vector2 at, MouseButton button) {
    return MoveMouse(at).PressMouse(button).NextFrame().ReleaseMouse(button).NextFrame();
}

void ScriptedInputSource::TakeFrameEvents(std::vector<InputEvent>& out) {
    if (frames_.empty()) return;
    for (auto& e : frames_.front()) out.push_back(std::move(e));
    frames_.pop_front();
}

}  // namespace scrivora::platform
