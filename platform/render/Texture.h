#pragma once
// A texture: RGBA pixels (row 0 at the top) that both backends draw. The window backend
// uploads it on first use and again whenever `Version()` changes; the software backend
// samples the pixels directly. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/codec/PngImage.h"
#include "platform/ui/Sprite.h"

namespace scrivora::platform {

class Texture final : public UiTexture {
public:
    explicit Texture(RgbaImage pixels);
    // Nothing (and a reason in `error`) for damaged or oversized PNG bytes.
    static std::shared_ptr<Texture> FromPng(std::span<const std::uint8_t> pngBytes, std::string* error = nullptr);
    // `rgba` holds width * height * 4 bytes; a size mismatch gives nothing.
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::span<const std::uint8_t> rgba);
    static std::shared_ptr<Texture> Solid(int width, int height, std::uint32_t rgba);

    int Width() const override { return int(pixels_.width); }
    int Height() const override { return int(pixels_.height); }
    const RgbaImage& Pixels() const { return pixels_; }
    // Edits the pixels in place; the change is picked up on the next draw.
    RgbaImage& EditPixels() {
        ++version_;
        return pixels_;
    }
    void ReplacePixels(RgbaImage pixels);

    // Unique for the program's lifetime, so backends can key caches on it.
    std::uint64_t Id() const { return id_; }
    std::uint64_t Version() const { return version_; }

private:
    RgbaImage pixels_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
};

// A sprite covering a whole texture, `pixelsPerUnit` pixels per world unit.
std::shared_ptr<const Sprite> MakeSprite(std::string name, std::shared_ptr<const Texture> texture,
                                         float pixelsPerUnit = 100.0f);

}  // namespace scrivora::platform
