#pragma once
// Base of every party message: the typed lobby and match messages that peers exchange as
// [1-byte header][Protocol Buffers body] (see docs/party-messages.md).
//
// A concrete message class derives from PartyMessageOf<itself>, declares its header byte as
// the class constant kPartyMessageHeader, its name as kTypeName and its fields once:
//
//   class CallClear final : public PartyMessageOf<CallClear> {
//   public:
//       static constexpr PartyMessageHeader kPartyMessageHeader{71};
//       static constexpr std::string_view kTypeName = "CallClear";
//       std::int32_t DrawingId = 0;
//       static constexpr auto ProtoFields() {
//           using namespace platform::proto;
//           return Fields(Field(1, "DrawingId", &CallClear::DrawingId));
//       }
//   };
//
// A member that is a drawing record (a stroke, a vector or raster drawing) is written with
// the drawing module's own wire functions; such a class names it in DrawingField()
// (detail/DrawingFieldWire.h). The header is known to the program through the message type
// registry (MessageTypeRegistry.h), which the start-up fills.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

#include "net/party/detail/DrawingFieldWire.h"
#include "platform/codec/JsonText.h"
#include "platform/codec/ProtoCodec.h"
#include "platform/codec/ProtoJson.h"

namespace scrivora {

using platform::Bytes;

// The per-class declaration of a message's header byte.
struct PartyMessageHeader {
    std::uint8_t Header = 0;
};

class PartyMessage {
public:
    virtual ~PartyMessage() = default;

    // The header byte of the object's concrete class, from the registry. A class without a
    // header (or one the registry does not know) is a programming error: std::logic_error.
    std::uint8_t Header() const;

    // Serialises the body behind what `stream` already holds and returns the whole stream.
    const Bytes& ToBytes(Bytes& stream) const {
        AppendBody(stream);
        return stream;
    }

    // The Protocol Buffers body (without the header byte).
    virtual void AppendBody(Bytes& out) const = 0;
    // Decodes a body into this object, which holds its constructor's values. Never throws;
    // on failure the object may be partly filled and is to be dropped.
    virtual platform::proto::DecodeResult DecodeBody(std::span<const std::uint8_t> body) = 0;
    // The record as JSON, for log lines.
    virtual platform::Json ToJson() const = 0;
    // The class name, as log lines and analytics name it.
    virtual std::string_view TypeName() const = 0;

    std::type_index Type() const { return typeid(*this); }

    // The header of a class; std::logic_error when it has none.
    static std::uint8_t GetHeader(std::type_index type);
    template <class T>
    static std::uint8_t GetHeader() {
        return GetHeader(typeid(T));
    }
    // True and the header, or false (header 0).
    static bool TryGetHeader(std::type_index type, std::uint8_t& header);
    template <class T>
    static bool TryGetHeader(std::uint8_t& header) {
        return TryGetHeader(typeid(T), header);
    }

protected:
    PartyMessage() = default;
    PartyMessage(const PartyMessage&) = default;
    PartyMessage& operator=(const PartyMessage&) = default;
};

template <class T>
concept PartyMessageClass = std::is_base_of_v<PartyMessage, T> && requires {
    { T::kPartyMessageHeader.Header } -> std::convertible_to<std::uint8_t>;
    { T::kTypeName } -> std::convertible_to<std::string_view>;
};

// The codec half of a concrete message class, from its field list.
template <class D>
class PartyMessageOf : public PartyMessage {
public:
    void AppendBody(Bytes& out) const override { party_detail::AppendBodyOf<D>(Self(), out); }
    platform::proto::DecodeResult DecodeBody(std::span<const std::uint8_t> body) override {
        return party_detail::DecodeBodyOf<D>(body, Self());
    }
    platform::Json ToJson() const override { return party_detail::BodyJsonOf<D>(Self()); }
    std::string_view TypeName() const override { return D::kTypeName; }

protected:
    PartyMessageOf() = default;

private:
    const D& Self() const { return static_cast<const D&>(*this); }
    D& Self() { return static_cast<D&>(*this); }
};

}  // namespace scrivora
