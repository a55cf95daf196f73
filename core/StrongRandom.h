#pragma once
// Uniform integers from the platform's cryptographic random source. The byte source is
// injectable so tests can feed fixed bytes. Safe from any thread.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace scrivora {

// Where random bytes come from. Fill returns false and an error text on failure.
class RandomByteSource {
public:
    virtual ~RandomByteSource() = default;
    virtual bool Fill(std::span<std::uint8_t> bytes, std::string& error) = 0;
};

// The platform's cryptographic generator.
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
    static std::int32_t RandInt(std::int32_t min, std::int32_t max);

    // The current client's generator (core/ClientServices.h); nullptr restores the
    // cryptographic source.
    static void SetByteSource(std::shared_ptr<RandomByteSource> source);
    static std::shared_ptr<RandomByteSource> RNG();
};

}  // namespace scrivora
