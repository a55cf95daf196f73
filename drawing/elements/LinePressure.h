#pragma once
// Pen pressure on a line being drawn: while enabled (between Activate and Finish), each
// frame's pressure above the cut-off adds a brush size between Min and Max to a smoothed
// value, and the line is shown at that size; Finish makes it the line's brush size.
// Works only with the "penpressure" setting on and a pen present.
#include <cstdint>
#include <optional>

#include "core/SmoothedValue.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"

namespace scrivora {

class ConfigureSize;
class DrawableElement;

class LinePressure final : public platform::Component {
public:
    int Smoothing = 10;
    int Drop = 5;
    std::uint8_t Min = 2;
    std::uint8_t Max = 35;

    void Activate();
    void Finish();
    // The smoothed size so far (tests, diagnostics); none before the first sample.
    std::optional<int> CurrentSize() const;

protected:
    void OnCreated() override { SetEnabled(false); }
    void OnUpdate() override;

private:
    std::optional<SmoothedValue> smoothed_;
    platform::Handle<DrawableElement> element_;
    platform::Handle<ConfigureSize> size_;
};

}  // namespace scrivora
