#pragma once
// Sets its root canvas's scale factor each frame: a constant factor, or one derived from
// the screen size against a reference resolution (matching width, height or a blend of
// the two in log space; or expanding / shrinking to fit).
#include "platform/runtime/Component.h"
#include "platform/ui/UiMath.h"

namespace scrivora::platform {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler final : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{1920, 1080};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;  // 0 = width, 1 = height

    static float ComputeScale(const CanvasScaler& s, Vector2 screenPixels);
    // Applies the scale to the canvas on this object now.
    void Apply();

protected:
    void OnEnabled() override { Apply(); }
    void OnUpdate() override { Apply(); }
};

}  // namespace scrivora::platform
