// Builds the radial gradient picture of the full-screen background; colour channels out of range
// (or not numbers) are clamped once, and a zero factor gives a flat picture.
#include "ui/helpers/RadialGradientBGTexture.h"

#include <algorithm>
#include <cmath>

namespace scrivora {

namespace {
// Rounds a value in 0..1 to the nearest byte.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(static_cast<int>(v * 255.0f + 0.5f)); }
}  // namespace

platform::RgbaImage BuildRadialGradient(int width, int height, float factor, platform::Color inner,
                                        platform::Color outer) {
    if (width <= 0 || height <= 0) return {};
    platform::RgbaImage image{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)};
    const float cx = float(width) / 2, cy = float(height) / 2;
    // Channels outside 0..1 (or not numbers) are brought into range once, so every blend
    // stays in range.
    const auto fix = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; };
    const float base[4] = {fix(outer.r), fix(outer.g), fix(outer.b), fix(outer.a)};
    const float delta[4] = {fix(inner.r) - base[0], fix(inner.g) - base[1], fix(inner.b) - base[2],
                            fix(inner.a) - base[3]};
    const bool flat = !(factor > 0) || !std::isfinite(factor);
    const float inverse = flat ? 0.0f : 1.0f / factor;
    // Pixel (x, y) is at row y of the buffer.
    std::uint8_t* out = image.pixels.data();
    for (int y = 0; y < height; ++y) {
        const float dy = float(y) - cy;
        const float dy2 = dy * dy;
        for (int x = 0; x < width; ++x, out += 4) {
            const float dx = float(x) - cx;
            const float t = flat ? 0.0f : std::clamp(1.0f - std::sqrt(dx * dx + dy2) * inverse, 0.0f, 1.0f);
            for (int c = 0; c < 4; ++c) out[c] = ToByte(base[c] + delta[c] * t);
        }
    }
    return image;
}

}  // namespace scrivora
