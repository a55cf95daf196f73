// Fills byte spans from a random source and clears secrets.
#include "transport/crypto/SpanCryptoExtensions.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/crypto/CryptoRandom.h"
#include "platform/crypto/SecureMemory.h"
#include "transport/crypto/CryptoSpans.h"

namespace scrivora::crypto {

// Supplies random bytes and wipes memory through the platform's functions. FillWithRandom reports
// a failed source by throwing, and the ByteSpan overload of SecureClear goes through Bytes.
RandomSource DefaultRandomSource() {
    return [](std::span<std::uint8_t> out) { return platform::FillRandomBytes(out); };
}

void SpanCryptoExtensions::SecureClear(std::span<std::uint8_t> span) { platform::SecureZero(span); }

void SpanCryptoExtensions::SecureClear(const ByteSpan& span) { SecureClear(Bytes(span)); }

void SpanCryptoExtensions::FillWithRandom(const ByteSpan& span, const RandomSource& random) {
    const auto& array = span.GetUnderlyingArray();
    // A span over part of an array, for example 32 bytes at offset 4, takes the temporary path.
    const bool whole = array && span.Offset() == 0 && span.Length() == static_cast<int>(array->size());
    bool ok = true;
    if (whole) {
        ok = random(std::span<std::uint8_t>(*array));
    } else if (span.Length() > 0) {
        std::vector<std::uint8_t> temporary(static_cast<std::size_t>(span.Length()));
        ok = random(temporary);
        // On failure the destination keeps its old bytes.
        if (ok) std::copy(temporary.begin(), temporary.end(), Bytes(span).begin());
        // The temporary held the same secret bytes, so it is wiped on success and on failure.
        platform::SecureZero(temporary);
    }
    if (!ok) throw std::runtime_error("the random source failed");
}

}  // namespace scrivora::crypto
