// Decodes drawing records from the wire into fresh records of the declared class, failing with a
// reason instead of throwing.
#include "drawing/DrawingWire.h"

#include "platform/codec/ProtoCodec.h"

namespace scrivora {
namespace {

namespace proto = platform::proto;

template <typename T>
DrawingDecodeResult DecodeAs(std::span<const std::uint8_t> bytes) {
    // Into a fresh record of the declared class: a record without subtype field reads as
    // that class, one carrying the other subtype fails.
    auto record = std::make_unique<T>();
    DrawingDecodeResult result;
    if (auto status = proto::DecodeInto(bytes, *record); !status) {
        result.error = status.Error();
        return result;
    }
    result.drawing = std::move(record);
    return result;
}

}  // namespace

std::vector<std::uint8_t> DrawingWire::EncodePoint(const SerializableV2& point) { return proto::Encode(point); }

std::vector<std::uint8_t> DrawingWire::EncodeLine(const LineInformation& line) { return proto::Encode(line); }

std::vector<std::uint8_t> DrawingWire::EncodeDrawing(const DrawingContainer& drawing) { return proto::Encode(drawing); }

bool DrawingWire::DecodePoint(std::span<const std::uint8_t> bytes, SerializableV2& point, std::string& error) {
    SerializableV2 fresh;
    auto status = proto::DecodeInto(bytes, fresh);
    if (!status) {
        error = "point: " + status.Error();
        return false;
    }
    point = fresh;
    return true;
}

bool DrawingWire::DecodeLine(std::span<const std::uint8_t> bytes, LineInformation& line, std::string& error) {
    LineInformation fresh;
    auto status = proto::DecodeInto(bytes, fresh);
    if (!status) {
        error = "stroke record: " + status.Error();
        return false;
    }
    line = std::move(fresh);
    return true;
}

DrawingDecodeResult DrawingWire::DecodeDrawing(std::span<const std::uint8_t> bytes, DrawingKind expected) {
    if (expected == DrawingKind::Vector) return DecodeAs<VectorDrawingContainer>(bytes);
    if (expected == DrawingKind::Raster) return DecodeAs<RasterizedDrawingContainer>(bytes);
    DrawingDecodeResult result;
    std::unique_ptr<DrawingContainer> drawing;
    if (auto status = proto::DecodeNew(bytes, drawing); !status) {
        result.error = "drawing record: " + status.Error();
        return result;
    }
    result.drawing = std::move(drawing);
    return result;
}

}  // namespace scrivora
