#pragma once
// The one 8-bit RGBA picture type: row-major, row 0 at the top, four bytes a pixel
// (R, G, B, A). Codecs, the renderers and the drawing exports all pass pictures as this.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace scrivora::platform {

struct RgbaImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes: R, G, B, A

    RgbaImage() = default;
    RgbaImage(std::uint32_t w, std::uint32_t h) : width(w), height(h), pixels(std::size_t{w} * h * 4, 0) {}
    bool Empty() const { return width == 0 || height == 0; }
    // For signed coordinates computed by drawing code: true when (x, y) is a pixel.
    bool Contains(std::int64_t x, std::int64_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    std::uint8_t* Pixel(std::uint32_t x, std::uint32_t y) { return pixels.data() + (std::size_t{y} * width + x) * 4; }
    const std::uint8_t* Pixel(std::uint32_t x, std::uint32_t y) const {
        return pixels.data() + (std::size_t{y} * width + x) * 4;
    }
};

}  // namespace scrivora::platform
