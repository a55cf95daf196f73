// A pixel drawing's PNG bytes, decoded on first use; an image far beyond the block grid from a peer
// is not expanded.
#include "drawing/RasterizedDrawingContainer.h"

#include <string>

#include "core/DeterministicHasher.h"
#include "core/log/LogHelper.h"
#include "drawing/VectorDrawingContainer.h"
#include "platform/codec/PngImage.h"

namespace scrivora {
namespace {

// A pixel drawing has at most 77 x 38 blocks; a much larger image from a peer is not
// turned into one record per pixel (that would take gigabytes for a big PNG).
constexpr long kMaxConvertedPixels = 1024L * 1024L;

}  // namespace

// Forgets both the decoded image and the fact that a decode was tried, so the next size or
// conversion call works on the new bytes. A pointer obtained earlier from Decoded() points into
// decoded_ and must not be used after this.
void RasterizedDrawingContainer::SetPngBytes(std::vector<std::uint8_t> bytes) {
    pngBytes_ = std::move(bytes);
    decodeTried_ = false;
    decoded_.reset();
}

// Decodes at most once per SetPngBytes. A failure is remembered as an empty decoded_ with
// decodeTried_ set, so a damaged PNG costs one attempt and not one per Width() or Height() call.
// The cache is filled from a const method without a lock, so calls on one container must not
// overlap.
const platform::RgbaImage* RasterizedDrawingContainer::Decoded() const {
    if (!decodeTried_) {
        decodeTried_ = true;
        decoded_ = platform::DecodePng(pngBytes_);
    }
    return decoded_ ? &*decoded_ : nullptr;
}

int RasterizedDrawingContainer::Width() const {
    // Unset bytes skip the decoder and leave decodeTried_ alone. The result 0 therefore stands for
    // a missing PNG as well as a damaged one.
    const platform::RgbaImage* image = pngBytes_.empty() ? nullptr : Decoded();
    return image ? static_cast<int>(image->width) : 0;
}

int RasterizedDrawingContainer::Height() const {
    const platform::RgbaImage* image = pngBytes_.empty() ? nullptr : Decoded();
    return image ? static_cast<int>(image->height) : 0;
}

std::int32_t RasterizedDrawingContainer::Hash() const {
    DeterministicHasher hasher;
    hasher.Add(DrawingId).Add(static_cast<std::int32_t>(pngBytes_.size()));
    // Covers the encoded bytes and not the pixels, so two PNGs of the same picture that were
    // compressed differently hash differently.
    for (std::uint8_t b : pngBytes_) hasher.Add(b);
    return hasher.GetHashCode();
}

VectorDrawingContainer RasterizedDrawingContainer::AsVector() const {
    VectorDrawingContainer vector;
    vector.CopyHeaderFrom(*this);
    std::string tag = "[";
    tag.append(std::to_string(DrawingId)).append("_v").append(std::to_string(Version)).append("] ");
    const platform::RgbaImage* image = pngBytes_.empty() ? nullptr : Decoded();
    if (!image) {
        LogHelper::Warn(tag +
                        (pngBytes_.empty() ? "Unable to convert png to VectorData: png not set!"
                                           : "Unable to convert png to VectorData: Received corrupt png bytes!") +
                        " Changing insertion mode to '" + RecordModeName(RecordMode::Lazy) +
                        "' to not override existing data!");
        vector.Mode = RecordMode::Lazy;
        return vector;
    }
    // The limit is on the pixel count, not on either side: 1024 x 1024 still passes, 1025 x 1024
    // does not.
    if (static_cast<long>(image->width) * image->height > kMaxConvertedPixels) {
        LogHelper::Warn(tag + "Unable to convert png to VectorData: the image is too large (" +
                        std::to_string(image->width) + "x" + std::to_string(image->height) +
                        ")! Changing insertion mode to '" + RecordModeName(RecordMode::Lazy) +
                        "' to not override existing data!");
        vector.Mode = RecordMode::Lazy;
        return vector;
    }
    std::vector<LineInformation> lines;
    const int width = static_cast<int>(image->width), height = static_cast<int>(image->height);
    // Goes column by column, so the records are not in Ident order: a 3 x 2 image yields 0, 3, 1,
    // 4, 2, 5.
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* px = image->Pixel(x, y);
            // Only alpha 0 is left out. A pixel with alpha 1 becomes a full block, since the
            // record's colour has no alpha part.
            if (px[3] == 0) continue;
            LineInformation line;
            line.DrawElementType = DrawElementT::PixelArt;
            line.Points = {{static_cast<float>(x), static_cast<float>(y)}};
            line.Color = (px[0] << 16) | (px[1] << 8) | px[2];
            line.Ident = x + y * width;  // the block index, as pixel records carry it
            lines.push_back(std::move(line));
        }
    }
    // A PNG with nothing but transparent pixels arrives here with an empty list and, unlike a
    // damaged one, does not switch the mode to Lazy.
    vector.SetLines(std::move(lines));
    return vector;
}

}  // namespace scrivora
