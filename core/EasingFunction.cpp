// The easing curves in single-precision floats, with the constants they were tuned with; the
// numbering of Ease is stored and must not change.
#include "core/EasingFunction.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace scrivora {

namespace {

// Single-precision constants, as the curves were tuned with them.
constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kBackS = 1.70158f;          // overshoot of the back curves
constexpr float kBackS1 = 2.70158f;         // s + 1
constexpr float kBackInOutS = 2.5949094f;   // s * 1.525
constexpr float kBackInOutS1 = 3.5949094f;  // s * 1.525 + 1
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticShift = 0.075f;  // period / 4 (amplitude equals the range)

// Applied by EaseInCirc, Linear and Spring; the other curves use v as it comes, so they continue
// past the range when v leaves 0..1.
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Pow2(float x) { return std::exp2(x); }

// The unit bounce parabola b(x) of the bounce curves.
float BounceUnit(float x) {
    // Four arcs of equal steepness meet at the value 1, which keeps the curve unbroken: at x =
    // 4/11 this one gives 7.5625 * 16/121 = 1 and the next gives 0.25 + 0.75 = 1.
    if (x < 0.36363637f) return 7.5625f * x * x;
    if (x < 0.72727275f) {
        // Measuring from the arc's centre puts its lowest point there: at x = 6/11 the value dips
        // to 0.75, and the later arcs dip less, to 0.9375 and 0.984375.
        const float y = x - 0.54545456f;
        return 7.5625f * y * y + 0.75f;
    }
    // This one boundary is compared in double precision.
    if (static_cast<double>(x) < 0.9090909090909091) {
        const float y = x - 0.8181818f;
        return 7.5625f * y * y + 0.9375f;
    }
    // At x = 1, y is about 0.04545, so 0.015625 + 0.984375 = 1 and the bounce lands on the target.
    const float y = x - 0.95454544f;
    return 7.5625f * y * y + 0.984375f;
}

float Bounce(float e, float x) { return e * BounceUnit(x); }

// The quarter-period shift makes this -1 at u = 0, where the elastic curves rely on it to meet
// start, end or the midpoint. At u = 1 and u = -1 it is 0.5, not 0.
float ElasticSine(float u) { return std::sin((u - kElasticShift) * kTwoPi / kElasticPeriod); }

}  // namespace

float EasingFunction::EaseInQuad(float start, float end, float v) { return start + (end - start) * v * v; }
float EasingFunction::EaseOutQuad(float start, float end, float v) { return start - (end - start) * v * (v - 2.0f); }
float EasingFunction::EaseInOutQuad(float start, float end, float v) {
    const float e = end - start;
    const float w = v * 2.0f;
    // The in-out curves run the ease-in over half the range, then a mirrored ease-out. Here v =
    // 0.25 gives w = 0.5 and 0.125 of the range.
    if (w < 1.0f) return start + (e * 0.5f) * w * w;
    const float u = w - 1.0f;
    // At v = 0.5, u is 0 and this gives half the range, joining the first branch; v = 0.75 gives
    // 0.875.
    return start - (e * 0.5f) * (u * (u - 2.0f) - 1.0f);
}
float EasingFunction::EaseInCubic(float start, float end, float v) { return start + (end - start) * v * v * v; }
float EasingFunction::EaseOutCubic(float start, float end, float v) {
    const float u = v - 1.0f;
    return start + (end - start) * (u * u * u + 1.0f);
}
float EasingFunction::EaseInOutCubic(float start, float end, float v) {
    const float e = end - start;
    const float w = v * 2.0f;
    if (w < 1.0f) return start + (e * 0.5f) * w * w * w;
    const float u = w - 2.0f;
    return start + (e * 0.5f) * (u * u * u + 2.0f);
}
float EasingFunction::EaseInQuart(float start, float end, float v) { return start + (end - start) * v * v * v * v; }
float EasingFunction::EaseOutQuart(float start, float end, float v) {
    const float u = v - 1.0f;
    // An even power loses the sign of u, so the range is subtracted here where the cubic and
    // quintic add it: at v = 0.5, -(0.0625 - 1) = 0.9375.
    return start - (end - start) * (u * u * u * u - 1.0f);
}
float EasingFunction::EaseInOutQuart(float start, float end, float v) {
    const float e = end - start;
    const float w = v * 2.0f;
    if (w < 1.0f) return start + (e * 0.5f) * w * w * w * w;
    const float u = w - 2.0f;
    return start - (e * 0.5f) * (u * u * u * u - 2.0f);
}
float EasingFunction::EaseInQuint(float start, float end, float v) { return start + (end - start) * v * v * v * v * v; }
float EasingFunction::EaseOutQuint(float start, float end, float v) {
    const float u = v - 1.0f;
    return start + (end - start) * (u * u * u * u * u + 1.0f);
}
float EasingFunction::EaseInOutQuint(float start, float end, float v) {
    const float e = end - start;
    const float w = v * 2.0f;
    if (w < 1.0f) return start + (e * 0.5f) * w * w * w * w * w;
    const float u = w - 2.0f;
    return start + (e * 0.5f) * (u * u * u * u * u + 2.0f);
}
float EasingFunction::EaseInSine(float start, float end, float v) {
    const float e = end - start;
    return start + (e - e * std::cos(v * kHalfPi));
}
float EasingFunction::EaseOutSine(float start, float end, float v) {
    return start + (end - start) * std::sin(v * kHalfPi);
}
float EasingFunction::EaseInOutSine(float start, float end, float v) {
    return start - ((end - start) * 0.5f) * (std::cos(v * kPi) - 1.0f);
}
float EasingFunction::EaseInExpo(float start, float end, float v) {
    // There is no special case for the ends: v = 1 gives end, but v = 0 gives start plus 1/1024 of
    // the range.
    return start + (end - start) * Pow2(10.0f * (v - 1.0f));
}
float EasingFunction::EaseOutExpo(float start, float end, float v) {
    return start + (end - start) * (1.0f - Pow2(-10.0f * v));
}
float EasingFunction::EaseInOutExpo(float start, float end, float v) {
    const float e = end - start;
    const float w = v * 2.0f;
    if (w < 1.0f) return start + (e * 0.5f) * Pow2(10.0f * (w - 1.0f));
    // Both branches give half the range at w = 1. At v = 1 the result stays 1/2048 of the range
    // short of end.
    return start + (e * 0.5f) * (2.0f - Pow2(-10.0f * (w - 1.0f)));
}
float EasingFunction::EaseInCirc(float start, float end, float v) {
    const float c = Clamp01(v);
    // The clamp keeps the root's argument from going negative.
    return start - (end - start) * (std::sqrt(1.0f - c * c) - 1.0f);
}
float EasingFunction::EaseOutCirc(float start, float end, float v) {
    const float u = v - 1.0f;
    // Not clamped: v must stay within 0..2 for the root to be real.
    return start + (end - start) * std::sqrt(1.0f - u * u);
}
float EasingFunction::EaseInOutCirc(float start, float end, float v) {
    const float e = end - start;
    const float w = v * 2.0f;
    if (w < 1.0f) return start - (e * 0.5f) * (std::sqrt(1.0f - w * w) - 1.0f);
    const float u = w - 2.0f;
    return start + (e * 0.5f) * (std::sqrt(1.0f - u * u) + 1.0f);
}
float EasingFunction::Linear(float start, float end, float v) { return start + (end - start) * Clamp01(v); }
float EasingFunction::Spring(float start, float end, float v) {
    const float c = Clamp01(v);
    // The clamp also keeps the base of the fractional power from going negative, which would give
    // NaN. k is 0 at c = 0 and 1 at c = 1, but overshoots between: c = 0.5 gives about 1.05.
    const float k =
        (std::sin(c * kPi * (0.2f + 2.5f * c * c * c)) * std::pow(1.0f - c, 2.2f) + c) * (1.0f + 1.2f * (1.0f - c));
    return start + (end - start) * k;
}
float EasingFunction::EaseInBounce(float start, float end, float v) {
    const float e = end - start;
    // The ease-out bounce played backwards and upside down: v = 0 reads the bounce at 1, which
    // cancels e and leaves start.
    return start + (e - Bounce(e, 1.0f - v));
}
float EasingFunction::EaseOutBounce(float start, float end, float v) { return start + Bounce(end - start, v); }
float EasingFunction::EaseInOutBounce(float start, float end, float v) {
    const float e = end - start;
    if (v < 0.5f) return start + (e - Bounce(e, 1.0f - v * 2.0f)) * 0.5f;
    return start + (Bounce(e, v * 2.0f - 1.0f) * 0.5f + e * 0.5f);
}
float EasingFunction::EaseInBack(float start, float end, float v) {
    // The last factor is negative until v is about 0.63, so the curve first moves away from end: v
    // = 0.5 gives about -0.088 of the range.
    return start + (end - start) * v * v * (kBackS1 * v - kBackS);
}
float EasingFunction::EaseOutBack(float start, float end, float v) {
    const float u = v - 1.0f;
    // Mirror of EaseInBack, overshooting end before settling: v = 0.5 gives about 1.088 of the
    // range.
    return start + (end - start) * (u * u * (kBackS1 * u + kBackS) + 1.0f);
}
float EasingFunction::EaseInOutBack(float start, float end, float v) {
    const float e = end - start;
    const float w = v * 2.0f;
    if (w < 1.0f) return start + (e * 0.5f) * (w * w * (kBackInOutS1 * w - kBackInOutS));
    const float u = w - 2.0f;
    return start + (e * 0.5f) * (u * u * (kBackInOutS1 * u + kBackInOutS) + 2.0f);
}
float EasingFunction::EaseInElastic(float start, float end, float v) {
    const float e = end - start;
    // The exact test is needed because the formula would give start minus about 0.0005 of the
    // range here, as 2^-10 * 0.5 is not 0.
    if (v == 0.0f) return start;
    if (v == 1.0f) return start + e;
    const float u = v - 1.0f;
    return start - e * Pow2(10.0f * u) * ElasticSine(u);
}
float EasingFunction::EaseOutElastic(float start, float end, float v) {
    const float e = end - start;
    if (v == 0.0f) return start;
    // Without this the remaining swing would leave the result about 0.0005 of the range past end.
    if (v == 1.0f) return start + e;
    return start + (e + e * Pow2(-10.0f * v) * ElasticSine(v));
}
float EasingFunction::EaseInOutElastic(float start, float end, float v) {
    const float e = end - start;
    if (v == 0.0f) return start;
    const float w = v * 2.0f;
    if (w == 2.0f) return start + e;
    const float u = w - 1.0f;
    const float s = ElasticSine(u);
    // As w nears 1, u nears 0 and s nears -1, so this reaches half the range, where the last line
    // takes over with e - 0.5 * e.
    if (w < 1.0f) return start - 0.5f * e * Pow2(10.0f * u) * s;
    return start + (e + 0.5f * e * Pow2(-10.0f * u) * s);
}

EasingFunction::Function EasingFunction::GetEasingFunction(std::int32_t number) {
    // A function's position is its number, so moving an entry changes the curve that a stored
    // number selects. Too few entries would still compile and leave null pointers at the end.
    static constexpr std::array<Function, kCount> kTable{
        &EaseInQuad,     &EaseOutQuad,      &EaseInOutQuad,  &EaseInCubic, &EaseOutCubic,  &EaseInOutCubic,
        &EaseInQuart,    &EaseOutQuart,     &EaseInOutQuart, &EaseInQuint, &EaseOutQuint,  &EaseInOutQuint,
        &EaseInSine,     &EaseOutSine,      &EaseInOutSine,  &EaseInExpo,  &EaseOutExpo,   &EaseInOutExpo,
        &EaseInCirc,     &EaseOutCirc,      &EaseInOutCirc,  &Linear,      &Spring,        &EaseInBounce,
        &EaseOutBounce,  &EaseInOutBounce,  &EaseInBack,     &EaseOutBack, &EaseInOutBack, &EaseInElastic,
        &EaseOutElastic, &EaseInOutElastic,
    };
    // Numbers outside the table give null rather than a default curve, so callers must check
    // before calling the result.
    if (number < 0 || number >= kCount) return nullptr;
    return kTable[static_cast<std::size_t>(number)];
}

EasingFunction::Function EasingFunction::GetEasingFunction(Ease easingFunction) {
    // An Ease cast from an unknown number passes through the same range check and also gives null.
    return GetEasingFunction(static_cast<std::int32_t>(easingFunction));
}

}  // namespace scrivora
