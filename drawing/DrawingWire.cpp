#include "drawing/DrawingWire.h"

#include "drawing/detail/ProtoWire.h"

namespace scrivora {
namespace {

using drawing_detail::ProtoField;
using drawing_detail::ProtoReader;
using drawing_detail::ProtoWriter;
using drawing_detail::WireType;

// Field numbers.
constexpr std::uint32_t kPointX = 1, kPointY = 2;
constexpr std::uint32_t kLineType = 1, kLinePoints = 2, kLineBrushSize = 3, kLineColor = 4, kLineIdent = 5,
                        kLineOwner = 6, kLineSortingOrder = 7, kLineLayer = 8, kLineIsNormalized = 9,
                        kLineAspectRatio = 10, kLineScaleFactorWidth = 11, kLineIsMobile = 12;
constexpr std::uint32_t kDrawingId = 1, kFinalHash = 2, kMode = 3, kVersion = 4, kIsPixelArt = 5,
                        kVectorSubtype = 103, kRasterSubtype = 104;
constexpr std::uint32_t kVectorLines = 1, kRasterPngBytes = 1;

void WriteLine(ProtoWriter& w, const LineInformation& line) {
    if (line.DrawElementType != DrawElementT::Line)
        w.UInt32Field(kLineType, static_cast<std::uint8_t>(line.DrawElementType));
    for (const auto& p : line.Points) w.BytesField(kLinePoints, DrawingWire::EncodePoint(p));
    if (line.BrushSize != 0) w.UInt32Field(kLineBrushSize, line.BrushSize);
    if (line.Color != 0) w.Int32Field(kLineColor, line.Color);
    if (line.Ident != 0) w.Int32Field(kLineIdent, line.Ident);
    if (line.Owner) w.StringField(kLineOwner, *line.Owner);
    if (line.SortingOrder != 0) w.Int32Field(kLineSortingOrder, line.SortingOrder);
    w.Int32Field(kLineLayer, line.Layer);  // always written, even when 0
    if (line.IsNormalized) w.BoolField(kLineIsNormalized, true);
    if (line.AspectRatio != 0.0f) w.FloatField(kLineAspectRatio, line.AspectRatio);
    if (line.ScaleFactorWidth != 0.0f) w.FloatField(kLineScaleFactorWidth, line.ScaleFactorWidth);
    if (line.IsMobileLine) w.BoolField(kLineIsMobile, true);
}

bool Expect(const ProtoField& f, WireType type, std::string& error) {
    if (f.type == type) return true;
    error = "field " + std::to_string(f.number) + " has wire type " + std::to_string(static_cast<int>(f.type));
    return false;
}

bool ReadLines(std::span<const std::uint8_t> bytes, std::vector<LineInformation>& lines, std::string& error) {
    ProtoReader reader(bytes);
    ProtoField f;
    lines.clear();  // the list is replaced, not merged
    while (reader.Next(f)) {
        if (f.number != kVectorLines) continue;
        if (!Expect(f, WireType::LengthDelimited, error)) return false;
        LineInformation line;
        if (!DrawingWire::DecodeLine(f.bytes, line, error)) return false;
        lines.push_back(std::move(line));
    }
    if (reader.Failed()) error = "vector record: " + reader.Error();
    return !reader.Failed();
}

bool ReadPng(std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>& png, std::string& error) {
    ProtoReader reader(bytes);
    ProtoField f;
    png.clear();
    while (reader.Next(f)) {
        if (f.number != kRasterPngBytes) continue;
        if (!Expect(f, WireType::LengthDelimited, error)) return false;
        png.assign(f.bytes.begin(), f.bytes.end());
    }
    if (reader.Failed()) error = "raster record: " + reader.Error();
    return !reader.Failed();
}

}  // namespace

std::vector<std::uint8_t> DrawingWire::EncodePoint(const SerializableV2& point) {
    std::vector<std::uint8_t> out;
    ProtoWriter w(out);
    if (point.x != 0.0f) w.FloatField(kPointX, point.x);
    if (point.y != 0.0f) w.FloatField(kPointY, point.y);
    return out;
}

std::vector<std::uint8_t> DrawingWire::EncodeLine(const LineInformation& line) {
    std::vector<std::uint8_t> out;
    ProtoWriter w(out);
    WriteLine(w, line);
    return out;
}

std::vector<std::uint8_t> DrawingWire::EncodeDrawing(const DrawingContainer& drawing) {
    std::vector<std::uint8_t> subtype;
    ProtoWriter sw(subtype);
    std::uint32_t subtypeField = kVectorSubtype;
    if (const auto* vector = dynamic_cast<const VectorDrawingContainer*>(&drawing)) {
        for (const auto& line : vector->GetLines()) sw.BytesField(kVectorLines, EncodeLine(line));
    } else if (const auto* raster = dynamic_cast<const RasterizedDrawingContainer*>(&drawing)) {
        subtypeField = kRasterSubtype;
        if (!raster->PngBytes().empty()) sw.BytesField(kRasterPngBytes, raster->PngBytes());
    }
    std::vector<std::uint8_t> out;
    ProtoWriter w(out);
    w.BytesField(subtypeField, subtype);
    if (drawing.DrawingId != 0) w.Int32Field(kDrawingId, drawing.DrawingId);
    if (drawing.FinalHash != 0) w.Int32Field(kFinalHash, drawing.FinalHash);
    if (drawing.Mode != DrawingContainer::RecordMode::Overwrite) w.Int32Field(kMode, static_cast<std::int32_t>(drawing.Mode));
    if (drawing.Version != 0) w.UInt32Field(kVersion, drawing.Version);
    if (drawing.IsPixelArt) w.BoolField(kIsPixelArt, true);
    return out;
}

bool DrawingWire::DecodePoint(std::span<const std::uint8_t> bytes, SerializableV2& point, std::string& error) {
    ProtoReader reader(bytes);
    ProtoField f;
    while (reader.Next(f)) {
        if (f.number != kPointX && f.number != kPointY) continue;
        if (!Expect(f, WireType::Fixed32, error)) return false;
        (f.number == kPointX ? point.x : point.y) = f.AsFloat();
    }
    if (reader.Failed()) error = "point: " + reader.Error();
    return !reader.Failed();
}

bool DrawingWire::DecodeLine(std::span<const std::uint8_t> bytes, LineInformation& line, std::string& error) {
    ProtoReader reader(bytes);
    ProtoField f;
    while (reader.Next(f)) {
        switch (f.number) {
            case kLinePoints: {
                if (!Expect(f, WireType::LengthDelimited, error)) return false;
                SerializableV2 p;
                if (!DecodePoint(f.bytes, p, error)) return false;
                line.Points.push_back(p);
                break;
            }
            case kLineOwner:
                if (!Expect(f, WireType::LengthDelimited, error)) return false;
                line.Owner = f.AsString();
                break;
            case kLineAspectRatio:
            case kLineScaleFactorWidth:
                if (!Expect(f, WireType::Fixed32, error)) return false;
                (f.number == kLineAspectRatio ? line.AspectRatio : line.ScaleFactorWidth) = f.AsFloat();
                break;
            case kLineType: case kLineBrushSize: case kLineColor: case kLineIdent:
            case kLineSortingOrder: case kLineLayer: case kLineIsNormalized: case kLineIsMobile:
                if (!Expect(f, WireType::Varint, error)) return false;
                // Narrow fields keep the low bits of the (sign-extended) varint.
                switch (f.number) {
                    case kLineType: line.DrawElementType = static_cast<DrawElementT>(static_cast<std::uint8_t>(f.varint)); break;
                    case kLineBrushSize: line.BrushSize = static_cast<std::uint8_t>(f.varint); break;
                    case kLineColor: line.Color = f.AsInt32(); break;
                    case kLineIdent: line.Ident = f.AsInt32(); break;
                    case kLineSortingOrder: line.SortingOrder = static_cast<std::int16_t>(static_cast<std::uint16_t>(f.varint)); break;
                    case kLineLayer: line.Layer = static_cast<std::int8_t>(static_cast<std::uint8_t>(f.varint)); break;
                    case kLineIsNormalized: line.IsNormalized = f.varint != 0; break;
                    default: line.IsMobileLine = f.varint != 0; break;
                }
                break;
            default:
                break;  // unknown fields are skipped
        }
    }
    if (reader.Failed()) error = "stroke record: " + reader.Error();
    return !reader.Failed();
}

DrawingDecodeResult DrawingWire::DecodeDrawing(std::span<const std::uint8_t> bytes, DrawingKind expected) {
    DrawingDecodeResult result;
    ProtoReader reader(bytes);
    ProtoField f;
    struct Header {
        std::int32_t id = 0, finalHash = 0, mode = 0;
        std::uint32_t version = 0;
        bool pixelArt = false;
    } header;
    DrawingKind found = DrawingKind::Any;
    std::vector<LineInformation> lines;
    std::vector<std::uint8_t> png;
    while (reader.Next(f)) {
        switch (f.number) {
            case kVectorSubtype:
            case kRasterSubtype: {
                if (!Expect(f, WireType::LengthDelimited, result.error)) return result;
                const DrawingKind kind = f.number == kVectorSubtype ? DrawingKind::Vector : DrawingKind::Raster;
                if (found != DrawingKind::Any && found != kind) {
                    result.error = "drawing record carries both subtype fields";
                    return result;
                }
                found = kind;
                const bool ok = kind == DrawingKind::Vector ? ReadLines(f.bytes, lines, result.error)
                                                            : ReadPng(f.bytes, png, result.error);
                if (!ok) return result;
                break;
            }
            case kDrawingId: case kFinalHash: case kMode: case kVersion: case kIsPixelArt:
                if (!Expect(f, WireType::Varint, result.error)) return result;
                if (f.number == kDrawingId) header.id = f.AsInt32();
                else if (f.number == kFinalHash) header.finalHash = f.AsInt32();
                else if (f.number == kMode) header.mode = f.AsInt32();
                else if (f.number == kVersion) header.version = static_cast<std::uint32_t>(f.varint);
                else header.pixelArt = f.varint != 0;
                break;
            default:
                break;
        }
    }
    if (reader.Failed()) {
        result.error = "drawing record: " + reader.Error();
        return result;
    }
    if (found == DrawingKind::Any) found = expected;
    if (found == DrawingKind::Any) {
        result.error = "drawing record without subtype field";
        return result;
    }
    if (expected != DrawingKind::Any && found != expected) {
        result.error = "drawing record of the other subtype than the field declares";
        return result;
    }
    std::unique_ptr<DrawingContainer> drawing;
    if (found == DrawingKind::Vector) {
        drawing = std::make_unique<VectorDrawingContainer>(std::move(lines));
    } else {
        auto raster = std::make_unique<RasterizedDrawingContainer>();
        raster->SetPngBytes(std::move(png));
        drawing = std::move(raster);
    }
    drawing->DrawingId = header.id;
    drawing->FinalHash = header.finalHash;
    drawing->Mode = static_cast<DrawingContainer::RecordMode>(header.mode);
    drawing->Version = header.version;
    drawing->IsPixelArt = header.pixelArt;
    result.drawing = std::move(drawing);
    return result;
}

}  // namespace scrivora
