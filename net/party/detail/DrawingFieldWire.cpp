// Encodes and decodes message bodies whose fields are drawing records; a peer's invalid UTF-8 is
// replaced before JSON is built.
#include "net/party/detail/DrawingFieldWire.h"

#include <exception>

#include <protozero/pbf_reader.hpp>

#include "drawing/DrawingJson.h"
#include "drawing/DrawingWire.h"

namespace scrivora::party_detail {
namespace {

// Calls read(bytes) for every occurrence of the field; the first failure ends the scan.
template <class Read>
DecodeResult ForEachOccurrence(std::span<const std::uint8_t> body, std::uint32_t number, Read&& read) {
    // The protozero reader throws on malformed input, such as a varint cut short or a length that
    // runs past the end of the body. The catch below turns that into a failed result, so callers
    // have one way of learning about bad bytes.
    try {
        protozero::pbf_reader reader(reinterpret_cast<const char*>(body.data()), body.size());
        while (reader.next()) {
            // The body also holds the fields that the codec reads in its own pass. Each must be
            // skipped explicitly, because the reader has to consume a value before it can move on
            // to the next tag.
            if (reader.tag() != number) {
                reader.skip();
                continue;
            }
            // Checked before get_view(), which expects a length-delimited value and is not meant
            // to be called on another wire type.
            if (reader.wire_type() != protozero::pbf_wire_type::length_delimited) {
                return DecodeResult::Failure("field " + std::to_string(number) +
                                             " has the wrong wire type, expected length-delimited");
            }
            // The view points into body and copies nothing, so read() must take what it needs
            // before body goes away.
            const protozero::data_view view = reader.get_view();
            const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(view.data()), view.size());
            std::string error;
            if (!read(bytes, error)) return DecodeResult::Failure(error);
        }
        // Zero occurrences also end here: an absent field is a success and leaves the caller's
        // value as it was.
        return {};
    } catch (const std::exception& e) {
        return DecodeResult::Failure(e.what());
    }
}

template <class T>
DecodeResult ReadDrawing(std::span<const std::uint8_t> body, std::uint32_t number, DrawingKind kind,
                         std::shared_ptr<T>& drawing) {
    return ForEachOccurrence(body, number, [&](std::span<const std::uint8_t> bytes, std::string& error) {
        DrawingDecodeResult decoded = DrawingWire::DecodeDrawing(bytes, kind);
        // The cast of a null pointer is null too, so the one test below covers both a failed
        // decode and a record of another class; decoded.error tells them apart.
        auto* typed = dynamic_cast<T*>(decoded.drawing.get());
        if (typed == nullptr) {
            error = decoded.error.empty() ? std::string("drawing record of the wrong kind") : decoded.error;
            return false;
        }
        // Ownership moves from decoded to the shared pointer. Without the release both would
        // delete the object. A second occurrence replaces the first drawing here, whereas strokes
        // merge.
        decoded.drawing.release();
        drawing.reset(typed);
        return true;
    });
}

// A peer's text made valid UTF-8 (invalid bytes replaced), so the stroke's JSON can be built.
std::string ValidUtf8(const std::string& text) {
    // The replacement happens while dumping; parsing the dumped text then gives the repaired
    // string back. Text that does not come back as a JSON string yields an empty one.
    const auto parsed = platform::ParseJson(platform::DumpJson(Json(text)));
    return parsed && parsed->is_string() ? parsed->get<std::string>() : std::string();
}

std::string LineJsonText(const LineInformation& line) {
    try {
        return DrawingJson::LineToJson(line);
    } catch (const std::exception&) {
        // The stroke's JSON writer refuses invalid UTF-8 in the owner id a peer sent.
        LineInformation printable = line;
        // Only the owner id is repaired, and on a copy, so the message keeps the bytes it
        // received. If the second attempt throws as well, the exception reaches the caller.
        if (printable.Owner) printable.Owner = ValidUtf8(*printable.Owner);
        return DrawingJson::LineToJson(printable);
    }
}

Json ParsedOrText(const std::string& text) {
    // Text that does not parse is kept as a JSON string instead of being lost, which is why the
    // callers below check is_object() before adding keys.
    if (auto parsed = platform::ParseJson(text)) return std::move(*parsed);
    return Json(text);
}

}  // namespace

void AppendDrawingValue(Bytes& out, std::uint32_t number, const LineInformation& line) {
    platform::proto::AppendLengthDelimited(out, number, DrawingWire::EncodeLine(line));
}

void AppendDrawingValue(Bytes& out, std::uint32_t number, const std::shared_ptr<VectorDrawingContainer>& drawing) {
    // A null drawing writes no field at all, and a reader that finds no occurrence leaves its own
    // pointer unchanged.
    if (drawing) platform::proto::AppendLengthDelimited(out, number, DrawingWire::EncodeDrawing(*drawing));
}

void AppendDrawingValue(Bytes& out, std::uint32_t number, const std::shared_ptr<RasterizedDrawingContainer>& drawing) {
    if (drawing) platform::proto::AppendLengthDelimited(out, number, DrawingWire::EncodeDrawing(*drawing));
}

DecodeResult ReadDrawingValue(std::span<const std::uint8_t> body, std::uint32_t number, LineInformation& line) {
    // A nested record met twice merges, as everywhere in the codec.
    return ForEachOccurrence(body, number, [&](std::span<const std::uint8_t> bytes, std::string& error) {
        return DrawingWire::DecodeLine(bytes, line, error);
    });
}

DecodeResult ReadDrawingValue(std::span<const std::uint8_t> body, std::uint32_t number,
                              std::shared_ptr<VectorDrawingContainer>& drawing) {
    return ReadDrawing(body, number, DrawingKind::Vector, drawing);
}

DecodeResult ReadDrawingValue(std::span<const std::uint8_t> body, std::uint32_t number,
                              std::shared_ptr<RasterizedDrawingContainer>& drawing) {
    return ReadDrawing(body, number, DrawingKind::Raster, drawing);
}

Json DrawingJsonValue(const LineInformation& line) { return ParsedOrText(LineJsonText(line)); }

Json DrawingJsonValue(const std::shared_ptr<VectorDrawingContainer>& drawing) {
    // JSON shows a missing drawing as null, although the wire form leaves the field out.
    if (!drawing) return Json(nullptr);
    Json json = ParsedOrText(DrawingJson::HeaderToJson(*drawing));
    if (json.is_object()) {
        Json lines = Json::array();
        // Each stroke goes through the overload for LineInformation, so one bad owner id is
        // repaired without affecting the other strokes.
        for (const LineInformation& line : drawing->GetLines()) lines.push_back(DrawingJsonValue(line));
        json["Lines"] = std::move(lines);
    }
    return json;
}

Json DrawingJsonValue(const std::shared_ptr<RasterizedDrawingContainer>& drawing) {
    if (!drawing) return Json(nullptr);
    Json json = ParsedOrText(DrawingJson::HeaderToJson(*drawing));
    // The JSON carries the size of the image, not its bytes.
    if (json.is_object()) json["PngByteCount"] = drawing->PngBytes().size();
    return json;
}

}  // namespace scrivora::party_detail
