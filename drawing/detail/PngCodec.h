#pragma once
// PNG encoding and decoding of RGBA images through libpng, with the row filter and
// zlib level chosen by the caller. Decoding never throws: a damaged PNG is an empty
// result with a reason.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "drawing/RgbaImage.h"

namespace scrivora::drawing_detail {

struct PngEncodeOptions {
    bool noFilter = true;       // filter type 0 on every row
    int zlibLevel = 9;          // 0..9
};

// Empty optional on failure, with the reason in error when given.
std::optional<std::vector<std::uint8_t>> EncodePng(const RgbaImage& image, const PngEncodeOptions& options,
                                                   std::string* error = nullptr);
std::optional<RgbaImage> DecodePng(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

}  // namespace scrivora::drawing_detail
