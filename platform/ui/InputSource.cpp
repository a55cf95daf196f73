// The device input source and the scripted one that tests build step by step.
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
    return Add({.kind = InputEventKind::MouseMove, .position = position});
}

ScriptedInputSource& ScriptedInputSource::PressMouse(MouseButton button) {
    return Add({.kind = InputEventKind::MouseDown, .button = button});
}

ScriptedInputSource& ScriptedInputSource::ReleaseMouse(MouseButton button) {
    return Add({.kind = InputEventKind::MouseUp, .button = button});
}

ScriptedInputSource& ScriptedInputSource::Scroll(Vector2 delta) {
    return Add({.kind = InputEventKind::Wheel, .delta = delta});
}

ScriptedInputSource& ScriptedInputSource::PressKey(KeyCode key) {
    return Add({.kind = InputEventKind::KeyDown, .key = key});
}

ScriptedInputSource& ScriptedInputSource::ReleaseKey(KeyCode key) {
    return Add({.kind = InputEventKind::KeyUp, .key = key});
}

ScriptedInputSource& ScriptedInputSource::Type(std::string text) {
    return Add({.kind = InputEventKind::Text, .text = std::move(text)});
}

ScriptedInputSource& ScriptedInputSource::Touch(InputEventKind phase, int touchId, Vector2 position) {
    return Add({.kind = phase, .position = position, .touchId = touchId});
}

ScriptedInputSource& ScriptedInputSource::Pen(Vector2 position, float pressure, bool inRange, bool tipDown) {
    return Add({.kind = InputEventKind::Pen,
                .position = position,
                .pressure = pressure,
                .inRange = inRange,
                .tipDown = tipDown});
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
