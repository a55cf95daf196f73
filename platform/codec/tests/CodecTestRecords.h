/*
 * Each record here hands the codec a compile-time list of numbered fields through a static
 * ProtoFields, and the encoder walks that list once to size the record and once to write it.
 * Between them the records cover flat values, lists, maps, optional and owned members, a hierarchy
 * with subtypes and a self-containing type. Several defaults are deliberately non-zero, because
 * the encoder omits zero scalars and empty strings unless a field is marked AlwaysWritten.
 */
#pragma once
// Small records shaped like the drawing records and party messages, for the codec tests.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/codec/ProtoFields.h"

namespace scrivora::platform::codectest {

namespace proto = scrivora::platform::proto;

// Holds scalars only, so it counts as flat and takes no slot in NestedSizes. For {1, 0} the body
// is 5 bytes: a one-byte tag and four for x, with y omitted.
struct Point {
    float x = 0;
    float y = 0;
    static constexpr auto ProtoFields() {
        return proto::Fields(proto::Field(1, "x", &Point::x), proto::Field(2, "y", &Point::y));
    }
};

enum class Kind : std::uint8_t { Line = 0, Disc = 1, Fill = 3 };

struct Stroke {
    Kind DrawElementType = Kind::Line;
    std::vector<Point> Points;
    std::uint8_t BrushSize = 0;
    std::int32_t Color = 0;
    std::string Owner;
    std::int16_t SortingOrder = 0;
    // Zero differs from this default, so field 8 is AlwaysWritten. Without ZigZag, -1 is widened
    // to 64 bits and takes ten bytes after its tag.
    std::int8_t Layer = -1;
    bool IsNormalized = false;
    float AspectRatio = 16.0F / 9.0F;
    static constexpr auto ProtoFields() {
        using proto::Field;
        return proto::Fields(Field(1, "DrawElementType", &Stroke::DrawElementType), Field(2, "Points", &Stroke::Points),
                             Field(3, "BrushSize", &Stroke::BrushSize), Field(4, "Color", &Stroke::Color),
                             Field(6, "Owner", &Stroke::Owner), Field(7, "SortingOrder", &Stroke::SortingOrder),
                             Field(8, "Layer", &Stroke::Layer).AlwaysWritten(),
                             Field(9, "IsNormalized", &Stroke::IsNormalized),
                             Field(10, "AspectRatio", &Stroke::AspectRatio));
    }
};

struct Drawing;
struct VectorDrawing;
struct PngDrawing;

struct Drawing {
    // The encoder refuses at compile time a record with subtypes that lacks a virtual destructor.
    virtual ~Drawing() = default;
    virtual int Kind() const = 0;
    std::int32_t DrawingId = 0;
    std::uint32_t Version = 0;
    using ProtoSubtypes =
        proto::SubtypeList<Drawing, proto::Subtype<103, VectorDrawing>, proto::Subtype<104, PngDrawing>>;
    static constexpr auto ProtoFields() {
        return proto::Fields(proto::Field(1, "DrawingId", &Drawing::DrawingId),
                             proto::Field(4, "Version", &Drawing::Version));
    }
};

// Encoded from the Drawing root as sub-message 103, followed by the base fields, so Lines can
// reuse number 1 without clashing with DrawingId.
struct VectorDrawing : Drawing {
    using ProtoBase = Drawing;
    int Kind() const override { return 1; }
    std::vector<Stroke> Lines;
    static constexpr auto ProtoFields() {
        return proto::Fields(proto::Field(1, "Lines", &VectorDrawing::Lines).Replace().NoJson());
    }
};

struct PngDrawing : Drawing {
    using ProtoBase = Drawing;
    int Kind() const override { return 2; }
    Bytes PngBytes;
    static constexpr auto ProtoFields() {
        return proto::Fields(proto::Field(1, "PngBytes", &PngDrawing::PngBytes).NoJson());
    }
};

// A message-like record with the other member kinds.
struct Holder {
    std::map<std::int32_t, std::int32_t> IdToHash;
    std::set<std::string> Names;
    std::vector<std::int32_t> Ids{7};
    std::vector<std::int32_t> Kept{7};
    std::unique_ptr<Drawing> Drawn;
    // An engaged 0 is still written, since the zero check is not applied to optionals; only an
    // empty one is omitted.
    std::optional<std::int32_t> Maybe;
    // Written even when all zero, as a tag and a length of 0.
    Point Origin;
    std::int64_t Ticks = 0;
    double Ratio = 0;
    std::string Word = "unset";
    static constexpr auto ProtoFields() {
        using proto::Field;
        return proto::Fields(Field(1, "IdToHash", &Holder::IdToHash), Field(2, "Names", &Holder::Names),
                             Field(3, "Ids", &Holder::Ids), Field(4, "Kept", &Holder::Kept).Replace(),
                             Field(5, "Drawn", &Holder::Drawn), Field(6, "Maybe", &Holder::Maybe),
                             Field(7, "Origin", &Holder::Origin), Field(8, "Ticks", &Holder::Ticks).ZigZag(),
                             Field(9, "Ratio", &Holder::Ratio), Field(10, "Word", &Holder::Word));
    }
};

// A map keyed by a record whose values are lists of polymorphic records.
struct ChainKey {
    std::int32_t Round = 0;
    std::int32_t Starter = 0;
    bool operator<(const ChainKey& other) const {
        return Round != other.Round ? Round < other.Round : Starter < other.Starter;
    }
    static constexpr auto ProtoFields() {
        return proto::Fields(proto::Field(1, "Round", &ChainKey::Round),
                             proto::Field(2, "Starter", &ChainKey::Starter));
    }
};

struct ChainTable {
    // Each entry is a nested message with the key as field 1 and every drawing as a repeated field
    // 2; an empty list leaves just the key.
    std::map<ChainKey, std::vector<std::unique_ptr<Drawing>>> ByKey;
    static constexpr auto ProtoFields() { return proto::Fields(proto::Field(1, "ByKey", &ChainTable::ByKey)); }
};

// A record that contains itself, to test the nesting limit.
struct Chain {
    std::vector<Chain> Next;
    static constexpr auto ProtoFields() { return proto::Fields(proto::Field(1, "Next", &Chain::Next)); }
};

}  // namespace scrivora::platform::codectest
