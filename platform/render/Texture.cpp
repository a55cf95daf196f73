// Makes textures from PNG bytes, pixels or a solid colour; replacing the pixels bumps the version
// the window backend uploads on.
#include "platform/render/Texture.h"

#include <atomic>

#include "platform/runtime/RuntimeLog.h"

namespace scrivora::platform {
namespace {
// Textures get their identity from a shared atomic counter that starts at 1, and their pixels from
// factories that return null when the input is unusable. ReplacePixels keeps the id and raises
// only the version, so the pair tells which texture it is and which contents it holds. MakeSprite
// wraps a whole texture as a sprite.
std::atomic<std::uint64_t> g_nextTextureId{1};
}

Texture::Texture(RgbaImage pixels) : pixels_(std::move(pixels)), id_(g_nextTextureId++) {}

std::shared_ptr<Texture> Texture::FromPng(std::span<const std::uint8_t> pngBytes, std::string* error) {
    std::string why;
    auto image = DecodePng(pngBytes, &why);
    if (!image) {
        RuntimeLog::Warn("[Render] texture from PNG refused: " + why);
        if (error) *error = why;
        return nullptr;
    }
    return std::make_shared<Texture>(std::move(*image));
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::span<const std::uint8_t> rgba) {
    // The size must match exactly: 2 by 3 pixels need 24 bytes. The signs are tested first because
    // a negative int would become a huge size_t.
    if (width <= 0 || height <= 0 || rgba.size() != std::size_t(width) * std::size_t(height) * 4) return nullptr;
    RgbaImage image{std::uint32_t(width), std::uint32_t(height)};
    std::copy(rgba.begin(), rgba.end(), image.pixels.begin());
    return std::make_shared<Texture>(std::move(image));
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, std::uint32_t rgba) {
    if (width <= 0 || height <= 0) return nullptr;
    RgbaImage image{std::uint32_t(width), std::uint32_t(height)};
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        // Red is the top byte: 0x11223344 is stored as 0x11, 0x22, 0x33, 0x44.
        image.pixels[i] = std::uint8_t(rgba >> 24);
        image.pixels[i + 1] = std::uint8_t(rgba >> 16);
        image.pixels[i + 2] = std::uint8_t(rgba >> 8);
        image.pixels[i + 3] = std::uint8_t(rgba);
    }
    return std::make_shared<Texture>(std::move(image));
}

void Texture::ReplacePixels(RgbaImage pixels) {
    pixels_ = std::move(pixels);
    ++version_;
}

std::shared_ptr<const Sprite> MakeSprite(std::string name, std::shared_ptr<const Texture> texture,
                                         float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    // Reads the size before the move below empties texture; without a texture the region keeps its
    // default.
    if (texture) sprite->rectPixels = {0, 0, float(texture->Width()), float(texture->Height())};
    sprite->texture = std::move(texture);
    // Zero or a negative value becomes 100, so a sprite 200 pixels wide measures 2 units.
    sprite->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    return sprite;
}

}  // namespace scrivora::platform
