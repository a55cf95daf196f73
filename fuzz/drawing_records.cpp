// Drawing records from peers and files: the Protocol Buffers decoder, the JSON reader,
// the store merge and the raster-to-vector conversion must take any bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "drawing/DrawingContainerLookup.h"
#include "drawing/DrawingJson.h"
#include "drawing/DrawingWire.h"

using namespace scrivora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);

    LineInformation line;
    std::string error;
    if (DrawingWire::DecodeLine(bytes, line, error)) {
        // Whatever decodes re-encodes to bytes that decode again; after one round (zero
        // floats read back as their defaults) the encoding is stable.
        LineInformation once, twice;
        if (!DrawingWire::DecodeLine(DrawingWire::EncodeLine(line), once, error)) std::abort();
        if (!DrawingWire::DecodeLine(DrawingWire::EncodeLine(once), twice, error)) std::abort();
        if (DrawingWire::EncodeLine(twice) != DrawingWire::EncodeLine(once)) std::abort();
    }

    for (DrawingKind kind : {DrawingKind::Any, DrawingKind::Vector}) {
        DrawingDecodeResult result = DrawingWire::DecodeDrawing(bytes, kind);
        if (!result) continue;
        const auto encoded = DrawingWire::EncodeDrawing(*result.drawing);
        if (!DrawingWire::DecodeDrawing(encoded)) std::abort();
        DrawingContainerLookup store;
        if (auto* raster = dynamic_cast<RasterizedDrawingContainer*>(result.drawing.get())) {
            store.Upsert(*raster);
        } else if (auto* vector = dynamic_cast<VectorDrawingContainer*>(result.drawing.get())) {
            auto stored = std::make_shared<VectorDrawingContainer>(*vector);
            store.Upsert(stored);
            store.Finalize(stored->DrawingId, stored->FinalHash);
            store.DrawingDelete(DeleteRowEdit{stored->DrawingId, -2147483647 - 1, 2147483647});
            (void)stored->AsRasterized();
        }
        (void)store.GetState();
    }

    std::vector<LineInformation> lines;
    (void)DrawingJson::LinesFromJson(std::string(reinterpret_cast<const char*>(data), size), lines, error);
    return 0;
}
