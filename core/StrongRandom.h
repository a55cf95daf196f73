#pragma once
// Uniform integers from the platform's cryptographic random source, or from a source the
// caller is handed (tests feed fixed bytes). The system's source keeps no state, so one
// per process serves every client. Safe from any thread.
#include <cstdint>
#include <span>
#include <string>

namespace scrivora {

// Where random bytes come from. Fill returns false and an error text on failure.
class RandomByteSource {
public:
    virtual ~RandomByteSource() = default;
    virtual bool Fill(std::span<std::uint8_t> bytes, std::string& error) = 0;
};

// The platform's cryptographic generator; stateless, so any number may exist.
class CryptoRandomByteSource final : public RandomByteSource {
public:
    bool Fill(std::span<std::uint8_t> bytes, std::string& error) override;
};

class StrongRandom {
public:
    // A number in [min, max): four little-endian bytes as a signed integer r, clamped to
    // at least -2^31 + 1, made absolute and taken modulo (max - min). No rejection, so
    // low results are very slightly favoured. Returns min without drawing when
    // max - min (wrapping) is not positive, and min after logging when the source fails.
    // The bytes come from the cryptographic source, from `source`, or from `source` unless
    // it is null.
    static std::int32_t RandInt(std::int32_t min, std::int32_t max);
    static std::int32_t RandInt(RandomByteSource& source, std::int32_t min, std::int32_t max);
    static std::int32_t RandInt(RandomByteSource* source, std::int32_t min, std::int32_t max);
};

}  // namespace scrivora
