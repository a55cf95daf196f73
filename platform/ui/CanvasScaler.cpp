// Computes the canvas scale factor from the screen size against the reference resolution.
#include "platform/ui/CanvasScaler.h"

#include <cmath>

#include "platform/runtime/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScreenSettings.h"

namespace scrivora::platform {

// Derives a scale factor from the screen size and hands it to the root canvas on the same object;
// nested canvases are left alone.
float CanvasScaler::ComputeScale(const CanvasScaler& s, Vector2 screen) {
    if (s.uiScaleMode == ScaleMode::ConstantPixelSize) return s.scaleFactor;
    if (s.referenceResolution.x <= 0 || s.referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    const float w = screen.x / s.referenceResolution.x, h = screen.y / s.referenceResolution.y;
    switch (s.screenMatchMode) {
        case ScreenMatchMode::Expand: return std::min(w, h);
        case ScreenMatchMode::Shrink: return std::max(w, h);
        case ScreenMatchMode::MatchWidthOrHeight:
            // Blends in logarithms, so doubling one side and halving the other cancel out at 0.5.
            // With ratios 4 and 1, the midpoint is 2, not 2.5.
            return std::pow(2.0f, Lerp(std::log2(w), std::log2(h), Clamp01(s.matchWidthOrHeight)));
    }
    return 1.0f;
}

void CanvasScaler::Apply() {
    auto* canvas = Object().GetComponent<Canvas>();
    if (!canvas || !canvas->IsRootCanvas()) return;
    const float scale = ComputeScale(*this, ScreenSettings::Main().SizePixels());
    // The canvas is refitted at once, as SetScaleFactor alone leaves its rect unchanged.
    if (scale != canvas->ScaleFactor()) {
        canvas->SetScaleFactor(scale);
        canvas->UpdateRootRect();
    }
}

}  // namespace scrivora::platform
