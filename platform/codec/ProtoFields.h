#pragma once
// How a record declares its Protocol Buffers fields. The codec itself is in ProtoCodec.h.
//
//   struct SerializableV2 {
//       float x = 0;
//       float y = 0;
//       static constexpr auto ProtoFields() {
//           using namespace scrivora::platform::proto;
//           return Fields(Field(1, "x", &SerializableV2::x), Field(2, "y", &SerializableV2::y));
//       }
//   };
//
//   struct LineInformation {
//       ...
//       static constexpr auto ProtoFields() {
//           using namespace scrivora::platform::proto;
//           return Fields(Field(1, "DrawElementType", &LineInformation::DrawElementType),
//                         Field(2, "Points", &LineInformation::Points),
//                         Field(8, "Layer", &LineInformation::Layer).AlwaysWritten(), ...);
//       }
//   };
//
// Each field is (number, name, member). The name is the record's JSON key (ProtoJson.h).
// Modifiers: .AlwaysWritten() writes a zero/false/empty value too; .Replace() makes a list,
// set or map field that is present in the input replace the constructor's content instead of
// appending to it; .ZigZag() writes a signed integer zig-zag encoded; .NoJson() leaves the
// field out of the JSON form.
//
// What a member's C++ type means on the wire:
//   bool, integers, enums        varint (signed values sign-extended to 64 bits: -1 is ten bytes)
//   float / double               fixed32 / fixed64
//   std::string                  length-delimited UTF-8
//   Bytes (vector<uint8_t>)      length-delimited bytes
//   a record (has ProtoFields)   nested message, always written (even when empty)
//   std::optional<T>             written when it holds a value (whatever the value)
//   unique_ptr / shared_ptr<R>   nested record, written when not null; decoding creates the
//                                subtype named in the message
//   vector / deque / list<T>     repeated, one element per tag; packed input accepted
//   set-like containers          as lists (written in iteration order)
//   map-like containers          repeated entries {1: key, 2: value}, both always written
// A scalar, string or bytes field that holds its zero value is not written, and decoding
// starts from the constructor's values, so a missing field keeps them.
//
// Subtypes: a base record lists its direct subtypes, each with the field number that carries
// the subtype's own fields as a sub-message (written before the base fields); a subtype
// names its base so that it is always encoded in the base message's form:
//
//   struct DrawingContainer {
//       virtual ~DrawingContainer() = default;
//       using ProtoSubtypes = proto::SubtypeList<DrawingContainer,
//           proto::Subtype<103, VectorDrawingContainer>, proto::Subtype<104, RasterizedDrawingContainer>>;
//       static constexpr auto ProtoFields() { ... fields 1 to 5 ... }
//   };
//   struct VectorDrawingContainer : DrawingContainer {
//       using ProtoBase = DrawingContainer;
//       static constexpr auto ProtoFields() { ... only this class's own fields ... }
//   };
//
// A subtype must declare its own ProtoFields (Fields() when it has none).
#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace scrivora::platform {

using Bytes = std::vector<std::uint8_t>;

namespace proto {

enum FieldFlag : std::uint8_t {
    kAlwaysWritten = 1U << 0U,
    kReplace = 1U << 1U,
    kZigZag = 1U << 2U,
    kNoJson = 1U << 3U,
};

template <class C, class M>
struct FieldDef {
    using Class = C;
    using Member = M;

    std::uint32_t number;
    const char* name;
    M C::*member;
    std::uint8_t flags = 0;

    constexpr FieldDef AlwaysWritten() const { return With(kAlwaysWritten); }
    constexpr FieldDef Replace() const { return With(kReplace); }
    constexpr FieldDef ZigZag() const { return With(kZigZag); }
    constexpr FieldDef NoJson() const { return With(kNoJson); }
    constexpr bool Has(FieldFlag flag) const { return (flags & flag) != 0; }

private:
    constexpr FieldDef With(FieldFlag flag) const {
        FieldDef copy = *this;
        copy.flags = static_cast<std::uint8_t>(copy.flags | flag);
        return copy;
    }
};

template <class C, class M>
constexpr FieldDef<C, M> Field(std::uint32_t number, const char* name, M C::*member) {
    return FieldDef<C, M>{number, name, member, 0};
}

template <class... F>
constexpr std::tuple<F...> Fields(F... fields) {
    return std::tuple<F...>{fields...};
}

template <std::uint32_t N, class S>
struct Subtype {
    static constexpr std::uint32_t number = N;
    using Type = S;
};

// Base is the record that declares the list; a subtype that inherits the alias is not
// mistaken for having subtypes of its own.
template <class Base, class... S>
struct SubtypeList {
    using Owner = Base;
    using Entries = std::tuple<S...>;
};

template <class T>
concept Record = requires {
    T::ProtoFields();
};

// The decode outcome: empty error text means success.
class DecodeResult {
public:
    DecodeResult() = default;
    static DecodeResult Failure(std::string error) {
        DecodeResult result;
        result.error_ = error.empty() ? std::string("decode failed") : std::move(error);
        return result;
    }
    bool Ok() const { return error_.empty(); }
    explicit operator bool() const { return Ok(); }
    const std::string& Error() const { return error_; }

private:
    std::string error_;
};

}  // namespace proto
}  // namespace scrivora::platform
