#pragma once
// Clearing secrets and filling spans from a random source.
#include <cstdint>
#include <functional>
#include <span>

#include "platform/runtime/Callback.h"
#include "transport/ByteSpan.h"

namespace scrivora::crypto {

// Fills the bytes with random ones; false when the source failed.
using RandomSource = Callback<bool(std::span<std::uint8_t>)>;
// The platform's cryptographic source.
RandomSource DefaultRandomSource();

struct SpanCryptoExtensions {
    // Sets every byte to 0, in a way the compiler does not drop.
    static void SecureClear(std::span<std::uint8_t> span);
    static void SecureClear(const ByteSpan& span);
    // Straight into the array when the span covers all of it, else through a temporary
    // array (wiped afterwards). Throws std::runtime_error when the source fails.
    static void FillWithRandom(const ByteSpan& span, const RandomSource& random);
};

}  // namespace scrivora::crypto
