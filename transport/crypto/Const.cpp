// Constant-time comparisons that OR the differences together and fold them without a branch.
#include "transport/crypto/Const.h"

#include "transport/crypto/CryptoSpans.h"

namespace scrivora::crypto {

namespace {

// 1 when `bits` is 0, else 0, without a branch.
std::uint32_t IsZero(std::uint32_t bits) { return 1u & ((bits - 1u) >> 8); }

}  // namespace

bool Const::ConstantCompareSpans(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    if (a.size() != b.size()) return false;
    std::uint32_t difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<std::uint32_t>(a[i] ^ b[i]);
    return IsZero(difference) == 1u;
}

bool Const::ConstantCompareSpans(const ByteSpan& a, const ByteSpan& b) {
    return ConstantCompareSpans(Bytes(a), Bytes(b));
}

int Const::ConstantCompareByte(std::uint8_t a, std::uint8_t b) {
    return static_cast<int>(IsZero(static_cast<std::uint32_t>(a ^ b)));
}

bool Const::ConstantCompareZeroSpan(std::span<const std::uint8_t> span) {
    std::uint32_t bits = 0;
    for (const std::uint8_t b : span) bits |= b;
    return IsZero(bits) == 1u;
}

bool Const::ConstantCompareZeroSpan(const ByteSpan& span) { return ConstantCompareZeroSpan(Bytes(span)); }

}  // namespace scrivora::crypto
