#pragma once
// PNG reading and writing on libpng, of RgbaImage pictures.
// Decoding outside bytes never throws or crashes: a damaged or oversized PNG gives no
// image and a reason.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/codec/ProtoFields.h"
#include "platform/codec/RgbaImage.h"

namespace scrivora::platform {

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
