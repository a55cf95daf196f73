#pragma once
// DeterministicHasher arithmetic (start 17, hash * 31 + v, wrapping 32-bit) that can be
// resumed from a saved value. The drawing hash cache continues a stored hash when
// strokes are appended, which the core's hasher, always starting at 17, cannot do.
// Texts enter through the core's FixedStringHash, so both hashers agree bit for bit.
#include <cstdint>
#include <optional>
#include <string>

#include "core/DeterministicHasher.h"

namespace scrivora::drawing_detail {

class RecordHasher {
public:
    RecordHasher() = default;
    explicit RecordHasher(std::int32_t resumeFrom) : hash_(static_cast<std::uint32_t>(resumeFrom)) {}

    RecordHasher& Add(std::int32_t value) {
        hash_ = hash_ * 31u + static_cast<std::uint32_t>(value);
        return *this;
    }
    RecordHasher& AddByte(std::uint8_t value) { return Add(static_cast<std::int32_t>(value)); }
    // A missing text adds 0, any other text its fixed string hash.
    RecordHasher& AddText(const std::optional<std::string>& text) { return Add(text ? FixedStringHash(*text) : 0); }

    std::int32_t Value() const { return static_cast<std::int32_t>(hash_); }

private:
    std::uint32_t hash_ = static_cast<std::uint32_t>(DeterministicHasher::kStartValue);
};

}  // namespace scrivora::drawing_detail
