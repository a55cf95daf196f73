// Incremental SHA-256 for handshake transcripts, the digest computed once and then copied.
#include "transport/crypto/Sha256Stream.h"

#include <algorithm>
#include <string>

#include "transport/crypto/CryptoSpans.h"

namespace scrivora::crypto {

// Feeds transcript bytes to the platform hash and serves its digest. AddData comes first; the
// first digest request finishes the hash, and Reset starts over.
void Sha256Stream::AddData(std::span<const std::uint8_t> data) { hash_.Update(data); }

void Sha256Stream::AddData(const ByteSpan& data) { AddData(std::span<const std::uint8_t>(Bytes(data))); }

void Sha256Stream::CopyOrCalculateFinalHash(std::span<std::uint8_t> output) {
    if (output.size() != static_cast<std::size_t>(DigestSize)) {
        ThrowArgument("Expected a span of " + std::to_string(DigestSize) + " bytes. Got a span of " +
                          std::to_string(output.size()) + " bytes",
                      "output");
    }
    // Final runs once per hash. A resent handshake flight therefore gets the same digest, and
    // bytes added after this point leave it unchanged until Reset.
    if (!isHashFinished_) {
        digest_ = hash_.Final();
        isHashFinished_ = true;
    }
    std::copy(digest_.begin(), digest_.end(), output.begin());
}

void Sha256Stream::CopyOrCalculateFinalHash(const ByteSpan& output) { CopyOrCalculateFinalHash(Bytes(output)); }

// Clears the cached digest too, so the next request finishes the new hash.
void Sha256Stream::Reset() {
    hash_ = platform::Sha256();
    digest_ = {};
    isHashFinished_ = false;
}

}  // namespace scrivora::crypto
