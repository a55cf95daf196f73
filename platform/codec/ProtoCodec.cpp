#include "platform/codec/ProtoCodec.h"

#include <new>
#include <string>

#include <protozero/exception.hpp>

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

DecodeResult FailureFrom(const std::exception& e) {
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
