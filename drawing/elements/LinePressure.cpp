// Grows a line's shown size from pen pressure while drawing and sets the brush size at the end;
// without a sample it keeps its size.
#include "drawing/elements/LinePressure.h"

#include "core/EasingFunction.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/elements/ConfigureSize.h"
#include "drawing/elements/DrawableElement.h"
#include "drawing/input/DrawInput.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {
namespace {

const DrawPen* PenOf(const DrawableElement* element) {
    if (element == nullptr || element->Context() == nullptr) return nullptr;
    const auto& pen = element->Context()->Devices().State().pen;
    return pen ? &*pen : nullptr;
}

}  // namespace

void LinePressure::Activate() {
    auto* element = Object().GetComponent<DrawableElement>();
    const bool on = element != nullptr && element->Context() != nullptr && element->Context()->UsePenPressure();
    if (!on || PenOf(element) == nullptr) {
        SetEnabled(false);
        return;
    }
    SetEnabled(true);
    smoothed_.emplace(Smoothing);
    element_ = element;
    size_ = Object().GetComponent<ConfigureSize>();
}

void LinePressure::OnUpdate() {
    DrawableElement* element = element_.Get();
    const DrawPen* pen = PenOf(element);
    if (pen == nullptr || !smoothed_) return;
    if (pen->pressure > DrawInput::cutOff) {
        const float v = EasingFunction::Linear(static_cast<float>(Min), static_cast<float>(Max), pen->pressure);
        smoothed_->AddValue(static_cast<std::uint8_t>(v));
    }
    // Only the shown size changes; the brush size is set at Finish. Without a sample the
    // line keeps its size instead of shrinking to nothing.
    if (!smoothed_->HasValue()) return;
    if (ConfigureSize* size = size_.Get())
        size->Configure(*element, static_cast<std::uint8_t>(smoothed_->SmoothValue(Drop)));
}

void LinePressure::Finish() {
    if (!Enabled()) return;
    SetEnabled(false);
    DrawableElement* element = element_.Get();
    if (!smoothed_ || !smoothed_->HasValue() || element == nullptr) return;
    const auto value = static_cast<std::uint8_t>(smoothed_->SmoothValue(Drop));
    if (ConfigureSize* size = size_.Get()) size->Configure(*element, value);
    element->BrushSize = value;
}

std::optional<int> LinePressure::CurrentSize() const {
    if (!smoothed_ || !smoothed_->HasValue()) return std::nullopt;
    return smoothed_->SmoothValue(Drop);
}

}  // namespace scrivora
