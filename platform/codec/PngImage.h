#pragma once
// PNG reading and writing on libpng. Images are 8-bit RGBA, row-major, row 0 at the top.
// Decoding outside bytes never throws or crashes: a damaged or oversized PNG gives no
// image and a reason.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/codec/ProtoFields.h"

namespace scrivora::platform {

struct RgbaImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes: R, G, B, A

    RgbaImage() = default;
    RgbaImage(std::uint32_t w, std::uint32_t h) : width(w), height(h), pixels(std::size_t{w} * h * 4, 0) {}
    bool Empty() const { return width == 0 || height == 0; }
    std::uint8_t* Pixel(std::uint32_t x, std::uint32_t y) { return pixels.data() + (std::size_t{y} * width + x) * 4; }
    const std::uint8_t* Pixel(std::uint32_t x, std::uint32_t y) const {
        return pixels.data() + (std::size_t{y} * width + x) * 4;
    }
};

// Row filter of the writer. Adaptive lets libpng choose per row (its default).
enum class PngFilter { None, Sub, Up, Average, Paeth, Adaptive };

struct PngWriteOptions {
    PngFilter filter = PngFilter::Adaptive;
    int zlibLevel = 6;      // 0 (store) .. 9 (smallest)
    bool withAlpha = true;  // false writes RGB and drops the alpha bytes
};

struct PngReadLimits {
    std::uint32_t maxWidthPx = 16384;
    std::uint32_t maxHeightPx = 16384;
    // Bounds the decoded size (4 bytes each) whatever the header claims.
    std::uint64_t maxPixels = 4096ULL * 4096ULL;
};

// Nothing on failure, with the reason in `error` when given.
std::optional<Bytes> EncodePng(const RgbaImage& image, const PngWriteOptions& options = {},
                               std::string* error = nullptr);

// Any PNG colour type and bit depth comes back as 8-bit RGBA.
std::optional<RgbaImage> DecodePng(std::span<const std::uint8_t> bytes, std::string* error = nullptr,
                                   const PngReadLimits& limits = {});

}  // namespace scrivora::platform
