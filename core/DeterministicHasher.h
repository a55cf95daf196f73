#pragma once
// The hash builder whose results peers compare (drawing ids, drawing hashes, match
// settings). Every bit is fixed: start 17, hash = hash * 31 + v in wrapping 32-bit
// arithmetic, with fixed conversions per kind of value. Only value overloads exist, so
// nothing process-specific (an address, an identity hash) can slip into a hash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace scrivora {

// Stable hash of a text over its UTF-16 code units: two accumulators fed alternately,
// stopping at the end or at the first zero unit.
std::int32_t FixedStringHash(std::u16string_view text) noexcept;
// The same hash of UTF-8 text (converted to UTF-16 first).
std::int32_t FixedStringHash(std::string_view utf8);

class DeterministicHasher {
public:
    static constexpr std::int32_t kStartValue = 17;

    DeterministicHasher() = default;
    // Continues a hash from a value read earlier with GetHashCode (e.g. a cached hash that
    // later values are appended to).
    explicit DeterministicHasher(std::int32_t resumeFrom) noexcept : hash_(static_cast<std::uint32_t>(resumeFrom)) {}

    DeterministicHasher& Add(std::int32_t value) noexcept { return Mix(static_cast<std::uint32_t>(value)); }
    DeterministicHasher& Add(std::uint32_t value) noexcept { return Mix(value); }
    // Bytes enter zero-extended (0..255).
    DeterministicHasher& Add(std::uint8_t value) noexcept { return Mix(value); }
    DeterministicHasher& Add(bool value) noexcept { return Mix(value ? 1u : 0u); }
    // A missing value enters as 0.
    DeterministicHasher& Add(std::nullptr_t) noexcept { return Mix(0u); }
    DeterministicHasher& Add(double value) noexcept { return Mix(FoldDouble(value)); }
    // Texts enter as their FixedStringHash.
    DeterministicHasher& Add(std::u16string_view text) noexcept {
        return Mix(static_cast<std::uint32_t>(FixedStringHash(text)));
    }
    DeterministicHasher& Add(std::string_view utf8) { return Mix(static_cast<std::uint32_t>(FixedStringHash(utf8))); }
    DeterministicHasher& Add(const std::string& utf8) { return Add(std::string_view(utf8)); }
    DeterministicHasher& Add(const std::u16string& text) noexcept { return Add(std::u16string_view(text)); }
    DeterministicHasher& Add(const char* utf8) { return utf8 ? Add(std::string_view(utf8)) : Add(nullptr); }
    DeterministicHasher& Add(const char16_t* text) noexcept {
        return text ? Add(std::u16string_view(text)) : Add(nullptr);
    }
    // Other pointers would silently convert to bool: refuse them.
    template <typename T>
    DeterministicHasher& Add(const T*) = delete;
    // 64-bit integers have no defined conversion; callers pick one explicitly.
    DeterministicHasher& Add(std::int64_t) = delete;
    DeterministicHasher& Add(std::uint64_t) = delete;

    // The current value; reading does not reset the hasher.
    std::int32_t GetHashCode() const noexcept { return static_cast<std::int32_t>(hash_); }

    // The 32-bit value a double enters as: its IEEE 754 pattern with both zeros and
    // every NaN normalised, folded low ^ high.
    static std::uint32_t FoldDouble(double value) noexcept;

private:
    DeterministicHasher& Mix(std::uint32_t value) noexcept {
        hash_ = hash_ * 31u + value;  // unsigned: wraps like two's complement
        return *this;
    }

    std::uint32_t hash_ = kStartValue;
};

}  // namespace scrivora
