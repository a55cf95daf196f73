#pragma once
// One stroke, dot, shape, fill or pixel of a drawing, as it travels and is stored.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "drawing/LineObjectId.h"
#include "drawing/SerializableV2.h"

namespace scrivora {

class DrawableElement;

enum class DrawElementT : std::uint8_t { Line = 0, Disc = 1, Shape = 2, Fill = 3, PixelArt = 4 };

// Width / height of the surface strokes are normalised to unless told otherwise.
inline constexpr float DEFAULT_ASPECT_RATIO = 16.0f / 9.0f;

class LineInformation {
public:
    DrawElementT DrawElementType = DrawElementT::Line;
    std::vector<SerializableV2> Points;
    std::uint8_t BrushSize = 0;
    std::int32_t Color = 0;  // 0xRRGGBB
    std::int32_t Ident = 0;
    std::optional<std::string> Owner;  // account id; missing and empty hash differently
    std::int16_t SortingOrder = 0;
    std::int8_t Layer = -1;  // -1 = not set
    bool IsNormalized = false;
    float AspectRatio = DEFAULT_ASPECT_RATIO;
    float ScaleFactorWidth = 1.0f;
    bool IsMobileLine = false;
    // Which object this is (not what it holds): moderation keys accepted drawings by it.
    LineObjectId ObjectId;

    bool IsFill() const { return DrawElementType == DrawElementT::Fill; }
    bool IsPA() const { return DrawElementType == DrawElementT::PixelArt; }

    // A deep copy; records are values, so a copy is already independent.
    LineInformation Clone() const { return *this; }

    // A record of a drawable element (drawing/elements/ElementRecords.cpp): its type, brush,
    // colour, id, owner, current sorting order, layer and phone flag, with the given points
    // and normalisation values.
    static LineInformation CreateInfo(const DrawableElement& element, std::span<const Vector2> points,
                                      bool isNormalized, float aspectRatio, float scaleFactorWidth);

    // Sum of the segment lengths; 0 for fewer than two points.
    float GetLength() const;

    bool operator==(const LineInformation& other) const = default;

    // Layer is always written, so that 0 reads back as 0 and not as "not set".
    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        using L = LineInformation;
        return Fields(Field(1, "DrawElementType", &L::DrawElementType), Field(2, "Points", &L::Points),
                      Field(3, "BrushSize", &L::BrushSize), Field(4, "Color", &L::Color), Field(5, "Ident", &L::Ident),
                      Field(6, "Owner", &L::Owner), Field(7, "SortingOrder", &L::SortingOrder),
                      Field(8, "Layer", &L::Layer).AlwaysWritten(), Field(9, "IsNormalized", &L::IsNormalized),
                      Field(10, "AspectRatio", &L::AspectRatio), Field(11, "ScaleFactorWidth", &L::ScaleFactorWidth),
                      Field(12, "IsMobileLine", &L::IsMobileLine));
    }
};

}  // namespace scrivora
