#pragma once
// A full-screen background: a radial gradient from InnerColor at the centre to
// OuterColor at gradientFactor pixels and beyond, built once when the component starts
// and given to the target image as a sprite.
#include <memory>

#include "platform/codec/RgbaImage.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace scrivora {

// Pixel (x, y) = Outer + (Inner - Outer) * t, t = clamp(1 - d / factor), d the distance
// of (x, y) from (width / 2, height / 2).
platform::RgbaImage BuildRadialGradient(int width, int height, float gradientFactor, platform::Color inner,
                                        platform::Color outer);

class RadialGradientBGTexture final : public platform::Component {
public:
    platform::Handle<platform::Image> targetImage;
    platform::Color InnerColor = platform::Color::White();
    platform::Color OuterColor{0, 0, 0, 1};
    int textureSizeWidth = 1920;
    int textureSizeHeight = 1080;
    float gradientFactor = 1080;
    platform::FilterMode filterMode = platform::FilterMode::Bilinear;

    const std::shared_ptr<const platform::UiTexture>& Texture() const { return texture_; }

protected:
    void OnStarted() override;

private:
    std::shared_ptr<const platform::UiTexture> texture_;
};

}  // namespace scrivora
