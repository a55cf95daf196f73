// The generic Protocol Buffers encoder and decoder over each record's field list; a wrong wire type
// is an error naming the field.
#include "platform/codec/ProtoCodec.h"

#include <new>
#include <string>

#include <protozero/exception.hpp>

namespace scrivora::platform::proto {
namespace {

// Seven bits a byte, lowest first, with the high bit set on all but the last. 300 becomes 0xAC
// 0x02, and zero still takes one byte.
void AppendVarint(Bytes& out, std::uint64_t value) {
    while (value >= 0x80U) {
        out.push_back(static_cast<std::uint8_t>(value | 0x80U));
        value >>= 7U;
    }
    out.push_back(static_cast<std::uint8_t>(value));
}

}  // namespace

void AppendLengthDelimited(Bytes& out, std::uint32_t number, std::span<const std::uint8_t> inner) {
    // Widened before the shift so that no high bits of the number are lost. Field 103 gives 826,
    // written as 0xBA 0x06.
    AppendVarint(out, (std::uint64_t{number} << 3U) | 2U);  // tag, wire type 2
    AppendVarint(out, inner.size());
    // `inner` must not point into `out`, whose storage may have moved while the tag and length
    // were added.
    out.insert(out.end(), inner.begin(), inner.end());
}

}  // namespace scrivora::platform::proto

namespace scrivora::platform::proto::detail {

namespace {

const char* WireTypeName(WireType type) {
    switch (type) {
        case WireType::varint: return "varint";
        case WireType::fixed64: return "fixed64";
        case WireType::length_delimited: return "length-delimited";
        case WireType::fixed32: return "fixed32";
        default: return "unknown";
    }
}

}  // namespace

void ThrowWireType(std::uint32_t field, WireType got, const char* expected) {
    throw DecodeFailure("field " + std::to_string(field) + " has wire type " + WireTypeName(got) + ", expected " +
                        expected);
}

void ThrowDecode(const std::string& text) { throw DecodeFailure(text); }

// Turns what the decode functions catch into an error text. The order matters:
// end_of_buffer_exception derives from protozero::exception, so testing the base first would hide
// the truncation message.
DecodeResult FailureFrom(const std::exception& e) {
    // These texts were written by the codec itself and pass through unchanged.
    if (dynamic_cast<const DecodeFailure*>(&e) != nullptr) return DecodeResult::Failure(e.what());
    if (dynamic_cast<const protozero::end_of_buffer_exception*>(&e) != nullptr) {
        return DecodeResult::Failure("truncated input");
    }
    if (dynamic_cast<const protozero::exception*>(&e) != nullptr) {
        return DecodeResult::Failure(std::string("malformed input: ") + e.what());
    }
    if (dynamic_cast<const std::bad_alloc*>(&e) != nullptr) return DecodeResult::Failure("input too large");
    return DecodeResult::Failure(std::string("decode failed: ") + e.what());
}

}  // namespace scrivora::platform::proto::detail
