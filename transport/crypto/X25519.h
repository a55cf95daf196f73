#pragma once
// The X25519 function of RFC 7748 over GF(2^255 - 19), in constant time: the Montgomery
// ladder swaps with masks and every field operation runs the same steps whatever the
// values.
#include <array>
#include <cstdint>
#include <span>

#include "transport/ByteSpan.h"

namespace scrivora::crypto {

struct X25519 {
    static constexpr int KeySize = 32;
    static const std::array<std::uint8_t, 32> BasePoint;  // u = 9

    // A field element in ten signed 32-bit limbs of alternately 26 and 25 bits.
    struct FieldElement {
        std::array<std::int32_t, 10> x{};
    };

    // X25519(scalar, 9): the public key of `scalar`.
    static void Func(std::span<std::uint8_t> output, std::span<const std::uint8_t> scalar);
    static void Func(const ByteSpan& output, const ByteSpan& scalar);
    // X25519(scalar, point); false when the result is 32 zero bytes (a low-order point).
    static bool Func(std::span<std::uint8_t> output, std::span<const std::uint8_t> scalar,
                     std::span<const std::uint8_t> point);
    static bool Func(const ByteSpan& output, const ByteSpan& scalar, const ByteSpan& point);
};

}  // namespace scrivora::crypto
