#pragma once
// Bodies of party messages from their field lists, including members that are drawing
// records. The drawing records (stroke, vector and raster drawing) have their own wire
// functions in drawing/DrawingWire.h; a message names such a member once:
//
//   static constexpr auto DrawingField() {
//       return party_detail::DrawingRecordField(1, "Line", &AddSingleLine::Line);
//   }
//
// and lists its other fields in ProtoFields() as usual. The drawing field is written before
// the other fields when its number is the lowest, after them when it is the highest, so the
// body stays in field-number order. A stroke held by value is always written (like any
// nested record); a drawing held by pointer is written when present.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <utility>

#include "drawing/LineInformation.h"
#include "drawing/RasterizedDrawingContainer.h"
#include "drawing/VectorDrawingContainer.h"
#include "platform/codec/JsonText.h"
#include "platform/codec/ProtoCodec.h"
#include "platform/codec/ProtoJson.h"

namespace scrivora::party_detail {

using platform::Bytes;
using platform::Json;
using platform::proto::DecodeResult;

template <class C, class M>
struct DrawingRecordFieldDef {
    std::uint32_t number;
    const char* name;
    M C::*member;
};

template <class C, class M>
constexpr DrawingRecordFieldDef<C, M> DrawingRecordField(std::uint32_t number, const char* name, M C::*member) {
    return {number, name, member};
}

// Writing, reading and the JSON value of each kind of drawing member.
void AppendDrawingValue(Bytes& out, std::uint32_t number, const LineInformation& line);
void AppendDrawingValue(Bytes& out, std::uint32_t number, const std::shared_ptr<VectorDrawingContainer>& drawing);
void AppendDrawingValue(Bytes& out, std::uint32_t number, const std::shared_ptr<RasterizedDrawingContainer>& drawing);
DecodeResult ReadDrawingValue(std::span<const std::uint8_t> body, std::uint32_t number, LineInformation& line);
DecodeResult ReadDrawingValue(std::span<const std::uint8_t> body, std::uint32_t number,
                              std::shared_ptr<VectorDrawingContainer>& drawing);
DecodeResult ReadDrawingValue(std::span<const std::uint8_t> body, std::uint32_t number,
                              std::shared_ptr<RasterizedDrawingContainer>& drawing);
Json DrawingJsonValue(const LineInformation& line);
Json DrawingJsonValue(const std::shared_ptr<VectorDrawingContainer>& drawing);
Json DrawingJsonValue(const std::shared_ptr<RasterizedDrawingContainer>& drawing);

template <class D>
concept HasDrawingField = requires {
    D::DrawingField();
};

// Where the drawing field goes relative to the codec's fields.
template <class D>
constexpr int DrawingFieldPosition() {
    constexpr auto fields = D::ProtoFields();
    [[maybe_unused]] constexpr std::uint32_t number = D::DrawingField().number;
    return std::apply(
        [](const auto&... f) {
            const bool below = ((number < f.number) && ... && true);
            const bool above = ((number > f.number) && ... && true);
            return below ? -1 : (above ? 1 : 0);
        },
        fields);
}

template <class D>
void AppendBodyOf(const D& message, Bytes& out) {
    if constexpr (HasDrawingField<D>) {
        constexpr int position = DrawingFieldPosition<D>();
        static_assert(position != 0, "the drawing field must have the lowest or the highest field number");
        constexpr auto f = D::DrawingField();
        if constexpr (position < 0) AppendDrawingValue(out, f.number, message.*(f.member));
        platform::proto::EncodeAppend(message, out);
        if constexpr (position > 0) AppendDrawingValue(out, f.number, message.*(f.member));
    } else {
        platform::proto::EncodeAppend(message, out);
    }
}

template <class D>
DecodeResult DecodeBodyOf(std::span<const std::uint8_t> body, D& message) {
    // The codec skips the drawing field as unknown; it is read in a second pass.
    if (auto result = platform::proto::DecodeInto(body, message); !result) return result;
    if constexpr (HasDrawingField<D>) {
        constexpr auto f = D::DrawingField();
        return ReadDrawingValue(body, f.number, message.*(f.member));
    } else {
        return {};
    }
}

template <class D>
Json BodyJsonOf(const D& message) {
    Json fields = platform::proto::ToJson(message);
    if constexpr (HasDrawingField<D>) {
        constexpr auto f = D::DrawingField();
        Json value = DrawingJsonValue(message.*(f.member));
        if constexpr (DrawingFieldPosition<D>() < 0) {
            Json ordered = Json::object();
            ordered[f.name] = std::move(value);
            for (auto& item : fields.items()) ordered[item.key()] = std::move(item.value());
            return ordered;
        } else {
            fields[f.name] = std::move(value);
        }
    }
    return fields;
}

}  // namespace scrivora::party_detail
