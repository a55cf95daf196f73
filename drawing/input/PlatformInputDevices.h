#pragma once
// Drawing's view of the platform input model: the mouse while present, the pen once it
// has reported, the current pointer (the pen while in range, else the mouse, pressure 1
// while its left button is held), and the model's touch list as the classic touch
// source. The desktop has neither enhanced touch nor a touch screen device.
#include "drawing/input/DrawInputDevices.h"
#include "platform/ui/Input.h"

namespace scrivora {

class PlatformInputDevices final : public DrawInputDevices {
public:
    explicit PlatformInputDevices(const platform::Input& input) : input_(&input) {}
    const DrawDeviceState& State() const override;

private:
    const platform::Input* input_;
    mutable DrawDeviceState state_;
};

}  // namespace scrivora
