#pragma once
// Incremental SHA-256 (FIPS 180-4) over the platform's hash, for handshake transcripts:
// the digest is computed on the first request and handed out again on every later one,
// until Reset starts a new hash.
#include <cstdint>
#include <span>

#include "platform/crypto/Sha256.h"
#include "transport/ByteSpan.h"

namespace scrivora::crypto {

class Sha256Stream {
public:
    static constexpr int DigestSize = 32;

    void AddData(std::span<const std::uint8_t> data);
    void AddData(const ByteSpan& data);
    // Throws std::invalid_argument unless `output` is 32 bytes.
    void CopyOrCalculateFinalHash(std::span<std::uint8_t> output);
    void CopyOrCalculateFinalHash(const ByteSpan& output);
    void Reset();

private:
    platform::Sha256 hash_;
    platform::Sha256Digest digest_{};
    bool isHashFinished_ = false;
};

}  // namespace scrivora::crypto
