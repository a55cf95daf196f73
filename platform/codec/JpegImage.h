#pragma once
// JPEG writing on libjpeg, for screenshots attached to issue reports. The alpha channel is
// dropped (JPEG has none). Encoding never throws: a failure gives no bytes and a reason.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/codec/PngImage.h"

namespace scrivora::platform {

// Quality 1 (smallest) .. 100 (best); values outside are clamped.
std::vector<std::uint8_t> EncodeJpeg(const RgbaImage& image, int quality, std::string* error = nullptr);

}  // namespace scrivora::platform
