#pragma once
// The one input layer of drawing: mouse, touch and pen merged into a primary input (went
// down / held / went up this frame), a secondary input (the right mouse button) and one
// pointer position in screen pixels. The device of the last primary input answers the
// later questions (release, position). A pen counts by its pressure against a cut-off;
// the pressure seen when a pen stroke started or ended is recorded at the end of that
// frame, so every caller within one frame sees the same edge. One per client (it lives
// in the DrawingContext). Missing devices count as not pressed and without position.
// Main thread only.
#include <memory>
#include <optional>
#include <vector>

#include "drawing/context/DrawingFrameHooks.h"
#include "drawing/input/DrawInputDevices.h"

namespace scrivora {

class DrawInput {
public:
    enum class InputMode { Mouse = 0, Touch = 1, Pen = 2 };
    static constexpr float cutOff = 0.05f;

    DrawInput(const DrawInputDevices& devices, DrawingFrameHooks& hooks);

    bool GetPrimaryDown();
    bool GetPrimary();
    bool GetPrimaryUp();
    bool GetSecondaryDown();
    bool PointerPositionScreen(platform::Vector2& position) const;

    float GetAnyPressure() const;
    bool PressureStartedThisFrame();
    bool PressureEndedThisFrame();

    bool TouchStartedThisFrame() const;
    bool TouchActive() const;
    bool TouchEndedThisFrame() const;
    bool TouchPosition(platform::Vector2& position) const;

    // This frame's mouse presses, moves and releases in order, each with its own position
    // and time stamp (empty when the devices give none).
    const std::vector<DrawPointerEvent>& MouseEvents() const { return State().mouseEvents; }
    // While set, the pointer position is `at` (a canvas replaying the frame's events one by
    // one); reset with none.
    void SetPointerOverride(std::optional<platform::Vector2> at) { pointerOverride_ = at; }
    const std::optional<platform::Vector2>& PointerOverride() const { return pointerOverride_; }

    void UpdateCurrentInputMode(InputMode mode) { lastInputMode_ = mode; }
    InputMode LastInputMode() const { return lastInputMode_; }
    float LastFramePressure() const { return *lastFramePressure_; }

    const DrawInputDevices& Devices() const { return *devices_; }

private:
    const DrawDeviceState& State() const { return devices_->State(); }

    const DrawInputDevices* devices_;
    DrawingFrameHooks* hooks_;
    InputMode lastInputMode_ = InputMode::Mouse;
    std::optional<platform::Vector2> pointerOverride_;
    // Shared with the pending end-of-frame steps, which may outlive this object.
    std::shared_ptr<float> lastFramePressure_ = std::make_shared<float>(0.0f);
};

}  // namespace scrivora
