// Two bars without animation: an image fill and a resized rectangle.
#include "ui/progress/SimpleProgressBars.h"

#include <algorithm>

namespace scrivora {

// Shows a progress value at once, as an image's fill amount or as a rectangle's size. Both bars
// clamp to 0..1, ignore the reset flag and do nothing while their handle is empty.
void SimpleProgressBarImageFill::SetProgress(float value, bool) {
    if (auto* image = _image.Get()) image->SetFillAmount(std::clamp(value, 0.0f, 1.0f));
}

void SimpleProgressBarRectSize::SetProgress(float value, bool) {
    auto* bar = BarTransform.Get();
    if (bar == nullptr) return;
    const float p = std::clamp(value, 0.0f, 1.0f);
    const platform::Vector2 size = bar->SizeDelta();
    switch (_direction) {
        // With FullX 200, a value of 0.25 gives width 50.
        case Direction::Horizontal: bar->SetSizeDelta({p * FullX, size.y}); break;
        case Direction::Vertical: bar->SetSizeDelta({size.x, p * FullY}); break;
        case Direction::Both: bar->SetSizeDelta({p * FullX, p * FullY}); break;
    }
}

}  // namespace scrivora
