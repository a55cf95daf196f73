// Encode and decode of a drawing-sized record (1,000 strokes of 50 points) through the
// record codec and, in the same run, through libprotobuf's generated code for the same
// message. Throughput counts the encoded bytes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "codec.pb.h"
#include "platform/codec/ProtoCodec.h"

namespace {

namespace proto = scrivora::platform::proto;
using scrivora::platform::Bytes;

// Compares two protobuf implementations on one drawing. Point, Line, Drawing and VectorDrawing
// describe their wire layout through ProtoFields, which the record codec reads; ToGenerated copies
// the same values into libprotobuf's generated message. MakeDrawing supplies fixed contents, so
// both sides and repeated runs get equal input. The encode benchmarks prepare their message before
// the loop, and the decode benchmarks parse bytes that their own library encoded beforehand, so
// only the named direction is timed.
struct Point {
    float x = 0;
    float y = 0;
    static constexpr auto ProtoFields() {
        return proto::Fields(proto::Field(1, "x", &Point::x), proto::Field(2, "y", &Point::y));
    }
};

// One stroke. The numbers in ProtoFields identify the fields on the wire, so renumbering one
// changes the format, while renaming a member does not alter its number.
struct Line {
    std::uint8_t DrawElementType = 0;
    std::vector<Point> Points;
    std::uint8_t BrushSize = 0;
    std::int32_t Color = 0;
    std::int32_t Ident = 0;
    std::string Owner;
    std::int16_t SortingOrder = 0;
    // A decoded Line starts out with -1 here, so a 0 left off the wire would come back as -1. That
    // is why the field is marked AlwaysWritten below.
    std::int8_t Layer = -1;
    bool IsNormalized = false;
    float AspectRatio = 16.0F / 9.0F;
    float ScaleFactorWidth = 1;
    bool IsMobileLine = false;
    static constexpr auto ProtoFields() {
        using proto::Field;
        return proto::Fields(
            Field(1, "DrawElementType", &Line::DrawElementType), Field(2, "Points", &Line::Points),
            Field(3, "BrushSize", &Line::BrushSize), Field(4, "Color", &Line::Color), Field(5, "Ident", &Line::Ident),
            Field(6, "Owner", &Line::Owner), Field(7, "SortingOrder", &Line::SortingOrder),
            Field(8, "Layer", &Line::Layer).AlwaysWritten(), Field(9, "IsNormalized", &Line::IsNormalized),
            Field(10, "AspectRatio", &Line::AspectRatio), Field(11, "ScaleFactorWidth", &Line::ScaleFactorWidth),
            Field(12, "IsMobileLine", &Line::IsMobileLine));
    }
};

// Declared early because Drawing names it in its subtype list, while VectorDrawing in turn needs
// the complete Drawing as its base.
struct VectorDrawing;

// Base record of a drawing. The destructor must be virtual: Codec_Decode holds the result as a
// unique_ptr to Drawing and deletes a VectorDrawing through it. The subtype number 103 is part of
// the wire format, just as the field numbers are.
struct Drawing {
    virtual ~Drawing() = default;
    std::int32_t DrawingId = 0;
    std::int32_t FinalHash = 0;
    std::int32_t Mode = 0;
    std::uint32_t Version = 0;
    bool IsPixelArt = false;
    using ProtoSubtypes = proto::SubtypeList<Drawing, proto::Subtype<103, VectorDrawing>>;
    static constexpr auto ProtoFields() {
        using proto::Field;
        return proto::Fields(Field(1, "DrawingId", &Drawing::DrawingId), Field(2, "FinalHash", &Drawing::FinalHash),
                             Field(3, "Mode", &Drawing::Mode), Field(4, "Version", &Drawing::Version),
                             Field(5, "IsPixelArt", &Drawing::IsPixelArt));
    }
};

// ProtoBase links this type back to Drawing, whose subtype list points here. The two links belong
// together, and ProtoFields lists only what this type adds.
struct VectorDrawing : Drawing {
    using ProtoBase = Drawing;
    std::vector<Line> Lines;
    static constexpr auto ProtoFields() {
        return proto::Fields(proto::Field(1, "Lines", &VectorDrawing::Lines).Replace());
    }
};

constexpr int kStrokes = 1000;
constexpr int kPointsPerStroke = 50;

// Builds 1,000 strokes with 50,000 points in total. Values vary with the stroke and point index
// instead of coming from a random source, so the encoded size is the same from run to run.
VectorDrawing MakeDrawing() {
    VectorDrawing drawing;
    drawing.DrawingId = -1234567;
    drawing.FinalHash = 987654321;
    drawing.Version = 42;
    for (int s = 0; s < kStrokes; ++s) {
        Line line;
        // Cycles through 5 to 34: stroke 29 gets 34 and stroke 30 gets 5 again, which stays well
        // inside a byte.
        line.BrushSize = static_cast<std::uint8_t>(5 + s % 30);
        line.Color = 0x102030 + s;
        line.Ident = s + 1;
        line.Owner = "7A3F9C21D4E5B6A8";
        // The highest value is 999, so the narrowing to 16 bits loses nothing.
        line.SortingOrder = static_cast<std::int16_t>(s);
        line.IsNormalized = true;
        line.ScaleFactorWidth = 0.0625F;
        for (int p = 0; p < kPointsPerStroke; ++p) {
            // Point 3 of stroke 2 is (0.005, 0.5021): x shifts with the stroke, y depends on the
            // point alone.
            line.Points.push_back({0.001F * static_cast<float>(p + s), 0.5F + 0.0007F * static_cast<float>(p)});
        }
        drawing.Lines.push_back(std::move(line));
    }
    return drawing;
}

// Copies field by field, including those that MakeDrawing leaves at their defaults. A field added
// to Line or Drawing has to be added here too, or the two libraries would no longer encode the
// same contents.
scrivora_bench::Drawing ToGenerated(const VectorDrawing& drawing) {
    scrivora_bench::Drawing out;
    out.set_drawingid(drawing.DrawingId);
    out.set_finalhash(drawing.FinalHash);
    out.set_mode(drawing.Mode);
    out.set_version(drawing.Version);
    out.set_ispixelart(drawing.IsPixelArt);
    // The stroke list sits in a nested message, which mutable_vector creates on first use; the
    // generated message keeps ownership of it.
    auto* vector = out.mutable_vector();
    for (const Line& line : drawing.Lines) {
        auto* l = vector->add_lines();
        l->set_drawelementtype(line.DrawElementType);
        for (const Point& p : line.Points) {
            auto* point = l->add_points();
            point->set_x(p.x);
            point->set_y(p.y);
        }
        l->set_brushsize(line.BrushSize);
        l->set_color(line.Color);
        l->set_ident(line.Ident);
        l->set_owner(line.Owner);
        l->set_sortingorder(line.SortingOrder);
        l->set_layer(line.Layer);
        l->set_isnormalized(line.IsNormalized);
        l->set_aspectratio(line.AspectRatio);
        l->set_scalefactorwidth(line.ScaleFactorWidth);
        l->set_ismobileline(line.IsMobileLine);
    }
    return out;
}

void Codec_Encode(benchmark::State& state) {
    const VectorDrawing drawing = MakeDrawing();
    std::size_t size = 0;
    for (auto _ : state) {
        // The buffer is created and freed in each iteration, so its allocation counts, as it does
        // for the string in Libprotobuf_Encode.
        Bytes bytes = proto::Encode(drawing);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
    // Shown beside the same counter of Libprotobuf_Encode, this reveals whether the two outputs
    // differ in size.
    state.counters["bytes"] = static_cast<double>(size);
}

void Codec_Decode(benchmark::State& state) {
    const Bytes bytes = proto::Encode(MakeDrawing());
    for (auto _ : state) {
        // A new, empty pointer per iteration makes the codec create the object each time. Freeing
        // the whole drawing at the end of the iteration is timed too.
        std::unique_ptr<Drawing> decoded;
        if (!proto::DecodeNew(bytes, decoded)) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(decoded.get());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void Libprotobuf_Encode(benchmark::State& state) {
    const scrivora_bench::Drawing drawing = ToGenerated(MakeDrawing());
    std::size_t size = 0;
    for (auto _ : state) {
        std::string bytes = drawing.SerializeAsString();
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
    state.counters["bytes"] = static_cast<double>(size);
}

void Libprotobuf_Decode(benchmark::State& state) {
    const std::string bytes = ToGenerated(MakeDrawing()).SerializeAsString();
    for (auto _ : state) {
        // Declared inside the loop so that no memory is reused from the previous parse; building
        // and destroying the nested messages both count, as in Codec_Decode.
        scrivora_bench::Drawing decoded;
        if (!decoded.ParseFromString(bytes)) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(&decoded);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// The same parse with all messages on one arena, libprotobuf's fastest way to decode.
void Libprotobuf_DecodeArena(benchmark::State& state) {
    const std::string bytes = ToGenerated(MakeDrawing()).SerializeAsString();
    for (auto _ : state) {
        // The arena owns the message and whatever is parsed into it, so decoded must not be
        // deleted. Its memory is released in one go when the iteration ends, and that release is
        // part of the time.
        google::protobuf::Arena arena;
        auto* decoded = google::protobuf::Arena::CreateMessage<scrivora_bench::Drawing>(&arena);
        if (!decoded->ParseFromString(bytes)) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(decoded);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

BENCHMARK(Codec_Encode)->Unit(benchmark::kMicrosecond);
BENCHMARK(Libprotobuf_Encode)->Unit(benchmark::kMicrosecond);
BENCHMARK(Codec_Decode)->Unit(benchmark::kMicrosecond);
BENCHMARK(Libprotobuf_Decode)->Unit(benchmark::kMicrosecond);
BENCHMARK(Libprotobuf_DecodeArena)->Unit(benchmark::kMicrosecond);

}  // namespace
