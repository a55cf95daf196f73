#pragma once
// Protocol Buffers form of the drawing records (see docs/drawing-records.md).
// Decoding outside input never throws: it fails with a reason that the caller logs.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "drawing/DrawingContainer.h"
#include "drawing/LineInformation.h"
#include "drawing/RasterizedDrawingContainer.h"
#include "drawing/VectorDrawingContainer.h"

namespace scrivora {

// Which record class a message field is declared to carry.
enum class DrawingKind { Any, Vector, Raster };

struct DrawingDecodeResult {
    std::unique_ptr<DrawingContainer> drawing;  // null on failure
    std::string error;
    explicit operator bool() const { return drawing != nullptr; }
};

class DrawingWire {
public:
    static std::vector<std::uint8_t> EncodePoint(const SerializableV2& point);
    static std::vector<std::uint8_t> EncodeLine(const LineInformation& line);
    // Always the base message: subtype field 103 or 104 first, then fields 1 to 5.
    static std::vector<std::uint8_t> EncodeDrawing(const DrawingContainer& drawing);

    static bool DecodePoint(std::span<const std::uint8_t> bytes, SerializableV2& point, std::string& error);
    static bool DecodeLine(std::span<const std::uint8_t> bytes, LineInformation& line, std::string& error);
    // The subtype field decides the class; a field declared as one subtype accepts a
    // record without subtype field as that subtype and refuses the other one.
    static DrawingDecodeResult DecodeDrawing(std::span<const std::uint8_t> bytes,
                                             DrawingKind expected = DrawingKind::Any);
};

}  // namespace scrivora
