#pragma once
// Raw views of ByteSpans for the crypto code, which walks bytes in tight loops: the range
// is checked once by ByteSpan itself, then the bytes are used directly. And the argument
// error every crypto entry point raises, "<what> (parameter '<name>')".
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

#include "transport/ByteSpan.h"

namespace scrivora::crypto {

inline std::span<std::uint8_t> Bytes(const ByteSpan& span) {
    if (span.Length() == 0 || !span.GetUnderlyingArray()) return {};
    return {span.GetUnderlyingArray()->data() + span.Offset(), static_cast<std::size_t>(span.Length())};
}

[[noreturn]] inline void ThrowArgument(const std::string& what, const char* parameter) {
    throw std::invalid_argument(what + " (parameter '" + parameter + "')");
}

}  // namespace scrivora::crypto
