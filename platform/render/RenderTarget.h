#pragma once
// An off-screen image a camera renders into. After each render the pixels can be read
// back, or drawn elsewhere through `AsTexture()` (a texture that follows every render).
#include <memory>

#include "platform/codec/PngImage.h"
#include "platform/render/Texture.h"

namespace scrivora::platform {

class RenderTarget {
public:
    RenderTarget(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The pixels of the last render (transparent before the first).
    const RgbaImage& ReadPixels() const { return texture_->Pixels(); }
    std::shared_ptr<const Texture> AsTexture() const { return texture_; }
    std::uint64_t RenderCount() const { return renderCount_; }

    // Called by the scene renderer.
    void Store(RgbaImage pixels);

private:
    int width_, height_;
    std::shared_ptr<Texture> texture_;
    std::uint64_t renderCount_ = 0;
};

}  // namespace scrivora::platform
