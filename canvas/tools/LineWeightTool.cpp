// Binds the brush-size slider to the shared brush size with the device's range.
#include "canvas/tools/LineWeightTool.h"

#include <string>

namespace scrivora {

// Bind prepares the slider once, and its subscription sends later changes through
// OnSliderValueChanged to the label, the previews and the hub. Without a slider or hub it leaves
// bound_ false, so a later call can still succeed.
void LineWeightTool::Bind() {
    platform::Slider* slider = Slider.Get();
    if (bound_ || slider == nullptr || Hub == nullptr) return;
    bound_ = true;
    slider->SetMinValue(DrawingToolHub::MIN_BRUSH_SIZE);
    slider->SetMaxValue(static_cast<float>(Hub->MaxBrushSize()));
    slider->SetWholeNumbers(true);
    slider->SetValueWithoutNotify(static_cast<float>(Hub->BrushSize()));
    // The handle lets a change that arrives after the tool is gone do nothing.
    slider->onValueChanged.Subscribe([self = platform::Handle<LineWeightTool>(this)](float value) {
        if (LineWeightTool* tool = self.Get()) tool->OnSliderValueChanged(value);
    });
}

void LineWeightTool::OnSliderValueChanged(float value) {
    if (platform::Label* label = ScaleValue.Get()) label->SetText(std::to_string(static_cast<int>(value)));
    const float max = Hub != nullptr ? static_cast<float>(Hub->MaxBrushSize()) : DrawingToolHub::MAX_BRUSH_SIZE;
    // With a range of 2 to 28, value 15 gives share 13/26 = 0.5 and, at the default scales, 0.6.
    const float share = (value - DrawingToolHub::MIN_BRUSH_SIZE) / (max - DrawingToolHub::MIN_BRUSH_SIZE);
    const float scale = (MaxScale - MinScale) * share + MinScale;
    for (const auto& target : ScaleTargets)
        if (platform::RectTransform* rect = target.Get()) rect->SetLocalScale({scale, scale, scale});
    if (Hub != nullptr) Hub->OnSliderValueChanged(value);
}

}  // namespace scrivora
