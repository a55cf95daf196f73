#pragma once
// Constant-time comparisons: the time depends on the lengths only, never on the bytes.
// Each ORs the byte differences together and folds the result to one bit, without a
// branch on the data.
#include <cstdint>
#include <span>

#include "transport/ByteSpan.h"

namespace scrivora::crypto {

struct Const {
    // Equal when of one length with the same bytes (two empty spans are equal).
    static bool ConstantCompareSpans(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);
    static bool ConstantCompareSpans(const ByteSpan& a, const ByteSpan& b);
    // 1 when equal, else 0.
    static int ConstantCompareByte(std::uint8_t a, std::uint8_t b);
    // True when every byte is 0.
    static bool ConstantCompareZeroSpan(std::span<const std::uint8_t> span);
    static bool ConstantCompareZeroSpan(const ByteSpan& span);
};

}  // namespace scrivora::crypto
