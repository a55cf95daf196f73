#pragma once
// PNG encoding and decoding of the drawing's RGBA images through the platform codec.
// Decoding never throws: a damaged PNG is an empty result with a reason.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "drawing/RgbaImage.h"

namespace scrivora::drawing_detail {

struct PngEncodeOptions {
    bool noFilter = true;  // filter type 0 on every row; else libpng's adaptive choice
    int zlibLevel = 9;     // 0..9
};

// Takes the image by value so that callers can hand over big buffers without a copy.
std::optional<std::vector<std::uint8_t>> EncodePng(RgbaImage image, const PngEncodeOptions& options,
                                                   std::string* error = nullptr);
std::optional<RgbaImage> DecodePng(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

}  // namespace scrivora::drawing_detail
