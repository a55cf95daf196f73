/*
 * Converts between the drawing's image type and the platform codec's, moving the pixel buffers
 * across in both directions instead of copying them.
 */
#include "drawing/detail/PngCodec.h"

#include "platform/codec/PngImage.h"

namespace scrivora::drawing_detail {

std::optional<std::vector<std::uint8_t>> EncodePng(RgbaImage image, const PngEncodeOptions& options,
                                                   std::string* error) {
    // Tested while the sizes are still signed: a width of -1 would become 4294967295 in the cast
    // below.
    if (image.width <= 0 || image.height <= 0) {
        if (error) *error = "invalid image size";
        return std::nullopt;
    }
    platform::RgbaImage png;
    png.width = static_cast<std::uint32_t>(image.width);
    png.height = static_cast<std::uint32_t>(image.height);
    png.pixels = std::move(image.pixels);
    platform::PngWriteOptions write;
    write.filter = options.noFilter ? platform::PngFilter::None : platform::PngFilter::Adaptive;
    write.zlibLevel = options.zlibLevel;
    return platform::EncodePng(png, write, error);
}

std::optional<RgbaImage> DecodePng(std::span<const std::uint8_t> bytes, std::string* error) {
    auto decoded = platform::DecodePng(bytes, error);
    // The codec was already given the error pointer, so this path adds no reason of its own.
    if (!decoded) return std::nullopt;
    RgbaImage image;
    image.width = static_cast<int>(decoded->width);
    image.height = static_cast<int>(decoded->height);
    image.pixels = std::move(decoded->pixels);
    return image;
}

}  // namespace scrivora::drawing_detail
