#pragma once
// A pixel drawing as PNG bytes. The decoded image is made on first use and kept.
#include <cstdint>
#include <optional>
#include <vector>

#include "drawing/DrawingContainer.h"
#include "platform/codec/RgbaImage.h"

namespace scrivora {

class VectorDrawingContainer;

class RasterizedDrawingContainer : public DrawingContainer {
public:
    // Decode into a fresh record: the codec writes the bytes past the decoded image.
    using ProtoBase = DrawingContainer;
    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "PngBytes", &RasterizedDrawingContainer::pngBytes_).Replace().NoJson());
    }

    RasterizedDrawingContainer() = default;

    const std::vector<std::uint8_t>& PngBytes() const { return pngBytes_; }
    void SetPngBytes(std::vector<std::uint8_t> bytes);

    int Width() const;
    int Height() const;

    // Starts at 17, adds DrawingId, then the byte count and every byte. Never compared
    // between peers (raster records are sent without a final hash).
    std::int32_t Hash() const override;

    // Each opaque pixel becomes one PixelArt line with Ident = x + y * width. A missing or
    // damaged PNG gives an empty record in mode Lazy, so a store keeps what it holds.
    VectorDrawingContainer AsVector() const;

private:
    const platform::RgbaImage* Decoded() const;

    std::vector<std::uint8_t> pngBytes_;
    mutable bool decodeTried_ = false;
    mutable std::optional<platform::RgbaImage> decoded_;
};

}  // namespace scrivora
