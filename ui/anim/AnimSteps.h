#pragma once
// Small pieces the animation components share: the frame's scaled or real delta, eased
// progress with a fallback for an unknown curve, and blends of vectors.
#include "core/EasingFunction.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/UiMath.h"

namespace scrivora::anim {

inline float FrameTime(const platform::Component& c) { return static_cast<float>(c.GetRuntime().DeltaTime()); }
inline float RealFrameTime(const platform::Component& c) {
    return static_cast<float>(c.GetRuntime().UnscaledDeltaTime());
}

inline float Eased(Ease ease, float start, float end, float progress) {
    auto f = EasingFunction::GetEasingFunction(ease);
    return f != nullptr ? f(start, end, progress) : EasingFunction::Linear(start, end, progress);
}
inline float ClampedEased(Ease ease, float progress) { return platform::Clamp01(Eased(ease, 0, 1, progress)); }

// Progress of `elapsed` in `duration`; a duration of 0 or less is complete at once.
inline float Fraction(float elapsed, float duration) { return duration > 0 ? elapsed / duration : 1.0f; }

inline platform::Vector2 Lerp(platform::Vector2 a, platform::Vector2 b, float u) { return a + (b - a) * u; }
inline platform::Vector3 Lerp(platform::Vector3 a, platform::Vector3 b, float u) { return a + (b - a) * u; }

}  // namespace scrivora::anim
