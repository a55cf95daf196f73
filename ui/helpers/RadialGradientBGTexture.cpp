#include "ui/helpers/RadialGradientBGTexture.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Texture.h"

namespace scrivora {

namespace {
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

platform::RgbaImage BuildRadialGradient(int width, int height, float factor, platform::Color inner,
                                        platform::Color outer) {
    if (width <= 0 || height <= 0) return {};
    platform::RgbaImage image{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)};
    const float cx = float(width) / 2, cy = float(height) / 2;
    const float delta[4] = {inner.r - outer.r, inner.g - outer.g, inner.b - outer.b, inner.a - outer.a};
    const float base[4] = {outer.r, outer.g, outer.b, outer.a};
    const bool flat = !(factor > 0);
    // Pixel (x, y) is at row y of the buffer.
    std::uint8_t* out = image.pixels.data();
    for (int y = 0; y < height; ++y) {
        const float dy = float(y) - cy;
        const float dy2 = dy * dy;
        for (int x = 0; x < width; ++x, out += 4) {
            const float dx = float(x) - cx;
            const float t = flat ? 0.0f : std::clamp(1.0f - std::sqrt(dx * dx + dy2) / factor, 0.0f, 1.0f);
            for (int c = 0; c < 4; ++c) out[c] = ToByte(base[c] + delta[c] * t);
        }
    }
    return image;
}

void RadialGradientBGTexture::OnStarted() {
    auto texture = std::make_shared<platform::Texture>(
        BuildRadialGradient(textureSizeWidth, textureSizeHeight, gradientFactor, InnerColor, OuterColor));
    texture->filterMode = filterMode;
    texture_ = texture;
    if (auto* image = targetImage.Get()) image->SetSprite(platform::Sprite::FromTexture("RadialGradient", texture_));
}

}  // namespace scrivora
