// Builds the background's gradient once when it starts and shows it on its raw image.
#include "ui/helpers/RadialGradientBGTexture.h"

#include "platform/render/Texture.h"

namespace scrivora {

void RadialGradientBGTexture::OnStarted() {
    auto texture = std::make_shared<platform::Texture>(
        BuildRadialGradient(textureSizeWidth, textureSizeHeight, gradientFactor, InnerColor, OuterColor));
    texture->filterMode = filterMode;
    texture_ = texture;
    if (auto* image = targetImage.Get()) image->SetSprite(platform::Sprite::FromTexture("RadialGradient", texture_));
}

}  // namespace scrivora
