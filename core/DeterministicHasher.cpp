// The hash peers compare: fixed mixing in wrapping 32-bit arithmetic, and floats hashed by bit
// pattern with both zeros and all NaNs made one.
#include "core/DeterministicHasher.h"

#include <bit>

#include "platform/text/Utf.h"

namespace scrivora {

std::int32_t FixedStringHash(std::u16string_view text) noexcept {
    std::uint32_t h1 = 5381;
    std::uint32_t h2 = 5381;
    const std::size_t size = text.size();
    // The text reads as if a zero unit followed its end.
    auto unitAt = [&](std::size_t i) -> std::uint32_t { return i < size ? static_cast<std::uint32_t>(text[i]) : 0u; };
    for (std::size_t i = 0; unitAt(i) != 0; i += 2) {
        h1 = (h1 * 33u) ^ unitAt(i);
        const std::uint32_t next = unitAt(i + 1);
        if (next == 0) break;
        h2 = (h2 * 33u) ^ next;
    }
    return static_cast<std::int32_t>(h1 + h2 * 1566083941u);
}

std::int32_t FixedStringHash(std::string_view utf8) { return FixedStringHash(platform::Utf8ToUtf16(utf8)); }

std::uint32_t DeterministicHasher::FoldDouble(double value) noexcept {
    constexpr std::uint64_t kExponentMask = 0x7FF0000000000000ull;
    auto bits = std::bit_cast<std::uint64_t>(value);
    // Zeros and NaNs are exactly the patterns whose predecessor has all exponent bits
    // set; masking maps both zeros to 0 and every NaN to one pattern.
    if (((bits - 1) & kExponentMask) == kExponentMask) bits &= kExponentMask;
    return static_cast<std::uint32_t>(bits) ^ static_cast<std::uint32_t>(bits >> 32);
}

}  // namespace scrivora
