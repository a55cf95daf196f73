// Keeps the pixels of the last render into an off-screen image.
#include "platform/render/RenderTarget.h"

#include <algorithm>

namespace scrivora::platform {

RenderTarget::RenderTarget(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      texture_(std::make_shared<Texture>(RgbaImage(std::uint32_t(width_), std::uint32_t(height_)))) {}

void RenderTarget::Store(RgbaImage pixels) {
    texture_->ReplacePixels(std::move(pixels));
    ++renderCount_;
}

}  // namespace scrivora::platform
