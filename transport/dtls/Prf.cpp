// The TLS 1.2 PRF with HMAC-SHA256 and its labels.
#include "transport/dtls/Prf.h"

#include <algorithm>

#include "platform/crypto/SecureMemory.h"
#include "platform/crypto/Sha256.h"
#include "transport/crypto/CryptoSpans.h"

namespace scrivora::dtls {

// Stretches a secret to the requested number of bytes by chaining HMAC-SHA256 blocks. The two
// ByteSpan overloads only convert their arguments and end in the span-based ExpandSecret, which
// does the work. Label text becomes raw bytes through LabelToBytes, with no terminator. The label
// constants are filled during dynamic initialisation, so static initialisers in other translation
// units must not rely on them.
const std::vector<std::uint8_t> PrfLabel::MASTER_SECRET = LabelToBytes("master secert");
const std::vector<std::uint8_t> PrfLabel::KEY_EXPANSION = LabelToBytes("key expansion");
const std::vector<std::uint8_t> PrfLabel::CLIENT_FINISHED = LabelToBytes("client finished");
const std::vector<std::uint8_t> PrfLabel::SERVER_FINISHED = LabelToBytes("server finished");

std::vector<std::uint8_t> PrfLabel::LabelToBytes(std::string_view label) {
    return std::vector<std::uint8_t>(label.begin(), label.end());
}

void PrfSha256::ExpandSecret(std::span<std::uint8_t> output, std::span<const std::uint8_t> key,
                             std::span<const std::uint8_t> label, std::span<const std::uint8_t> seed) {
    constexpr std::size_t kHashSize = 32;
    // buffer = A(i) followed by label + seed; A(0) is label + seed itself.
    std::vector<std::uint8_t> buffer(kHashSize + label.size() + seed.size());
    std::copy(label.begin(), label.end(), buffer.begin() + kHashSize);
    std::copy(seed.begin(), seed.end(), buffer.begin() + static_cast<std::ptrdiff_t>(kHashSize + label.size()));
    // This view stays valid because the vector is not resized after this point.
    const std::span<const std::uint8_t> labelAndSeed(buffer.data() + kHashSize, buffer.size() - kHashSize);

    platform::Sha256Digest a = platform::HmacSha256(key, labelAndSeed);
    std::size_t written = 0;
    // An output of 100 bytes takes four rounds, 32 + 32 + 32 + 4; an empty output skips the loop.
    while (written < output.size()) {
        // Only the first 32 bytes change between rounds, so label and seed are copied in once.
        std::copy(a.begin(), a.end(), buffer.begin());
        platform::Sha256Digest block = platform::HmacSha256(key, buffer);
        const std::size_t count = std::min(kHashSize, output.size() - written);
        std::copy_n(block.begin(), count, output.begin() + static_cast<std::ptrdiff_t>(written));
        written += count;
        platform::SecureZero(block);
        // The next chain value is the HMAC of the previous one alone, without label and seed.
        a = platform::HmacSha256(key, a);
    }
    platform::SecureZero(a);
    platform::SecureZero(buffer);
}

void PrfSha256::ExpandSecret(const ByteSpan& output, const ByteSpan& key, std::span<const std::uint8_t> label,
                             const ByteSpan& seed) {
    ExpandSecret(crypto::Bytes(output), crypto::Bytes(key), label, crypto::Bytes(seed));
}

void PrfSha256::ExpandSecret(const ByteSpan& output, const ByteSpan& key, std::string_view label,
                             const ByteSpan& seed) {
    ExpandSecret(output, key, PrfLabel::LabelToBytes(label), seed);
}

}  // namespace scrivora::dtls
