#pragma once
// The brush-size slider of a tool bar: sets the slider's range for the device (2 to 35,
// 28 on phones) and the shared brush size as its value when it starts; each change shows
// the value, scales the brush previews between MinScale and MaxScale and hands the whole
// size to the hub. Main thread only.
#include <vector>

#include "canvas/tools/DrawingToolHub.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace scrivora {

class LineWeightTool final : public platform::Component {
public:
    DrawingToolHub* Hub = nullptr;
    platform::Handle<platform::Slider> Slider;
    platform::Handle<platform::Label> ScaleValue;
    std::vector<platform::Handle<platform::RectTransform>> ScaleTargets;
    float MinScale = 0.2f, MaxScale = 1.0f;

    // Range and value from the hub's device and canvas, and the change handler.
    void Bind();
    void OnSliderValueChanged(float value);

private:
    bool bound_ = false;
};

}  // namespace scrivora
