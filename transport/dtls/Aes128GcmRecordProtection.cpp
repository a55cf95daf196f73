// Protects records of epoch 1 and later with AES-128-GCM, the nonce built from the IV and the
// record's epoch and sequence.
#include "transport/dtls/Aes128GcmRecordProtection.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/crypto/SecureMemory.h"
#include "transport/crypto/CryptoSpans.h"
#include "transport/dtls/Prf.h"

namespace scrivora::dtls {
namespace {

// Turns the master secret and both randoms into one key and IV per direction, then seals and opens
// records with them. The constructor splits the key block; the four public methods pick the
// writer's cipher and IV and pass them to Encrypt or Decrypt. Both of these rebuild nonce and
// additional data from the Record, so the two ends must agree on its type, version, epoch and
// sequence number.
constexpr int kTag = crypto::Aes128Gcm::TagSize;

// Bytes 0-3 are the IV, 4-5 the epoch and 6-11 the low 48 bits of the sequence number, big-endian:
// sequence 258 ends in 1, 2. GCM must not see a nonce twice under one key, so a sender needs a new
// sequence number for each record of an epoch.
std::array<std::uint8_t, 12> Nonce(const std::array<std::uint8_t, 4>& iv, const Record& record) {
    std::array<std::uint8_t, 12> nonce{};
    std::copy(iv.begin(), iv.end(), nonce.begin());
    nonce[4] = static_cast<std::uint8_t>(record.Epoch >> 8);
    nonce[5] = static_cast<std::uint8_t>(record.Epoch);
    for (int i = 0; i < 6; ++i) nonce[6 + i] = static_cast<std::uint8_t>(record.SequenceNumber >> (8 * (5 - i)));
    return nonce;
}

// The length comes from the argument, not from record.Length, since the length on the wire also
// counts the tag. Sealing and opening must both pass the plaintext's length or the tag will not
// match.
std::array<std::uint8_t, Record::Size> AssociatedData(const Record& record, int plaintextLength) {
    std::array<std::uint8_t, Record::Size> out{};
    const auto version = static_cast<std::uint16_t>(record.ProtocolVersion);
    out[0] = static_cast<std::uint8_t>(record.ContentType);
    out[1] = static_cast<std::uint8_t>(version >> 8);
    out[2] = static_cast<std::uint8_t>(version);
    out[3] = static_cast<std::uint8_t>(record.Epoch >> 8);
    out[4] = static_cast<std::uint8_t>(record.Epoch);
    for (int i = 0; i < 6; ++i) out[5 + i] = static_cast<std::uint8_t>(record.SequenceNumber >> (8 * (5 - i)));
    out[11] = static_cast<std::uint8_t>(plaintextLength >> 8);
    out[12] = static_cast<std::uint8_t>(plaintextLength);
    return out;
}

}  // namespace

Aes128GcmRecordProtection::Aes128GcmRecordProtection(std::span<const std::uint8_t> masterSecret,
                                                     std::span<const std::uint8_t> serverRandom,
                                                     std::span<const std::uint8_t> clientRandom) {
    // Key block: client key, server key, client IV, server IV (no MAC keys with GCM).
    std::vector<std::uint8_t> seed(serverRandom.begin(), serverRandom.end());
    // Key expansion takes the server's random first, the reverse of the order used for the master
    // secret. Swapping them would give keys the peer does not have.
    seed.insert(seed.end(), clientRandom.begin(), clientRandom.end());
    std::array<std::uint8_t, KeyBlockSize> keyBlock{};
    PrfSha256::ExpandSecret(keyBlock, masterSecret, PrfLabel::KEY_EXPANSION, seed);
    const std::span<const std::uint8_t> block(keyBlock);
    // Offsets into the block: client key 0-15, server key 16-31, client IV 32-35, server IV 36-39.
    clientWriteCipher_ = std::make_unique<crypto::Aes128Gcm>(block.subspan(0, 16));
    serverWriteCipher_ = std::make_unique<crypto::Aes128Gcm>(block.subspan(16, 16));
    std::copy_n(keyBlock.begin() + 32, 4, clientWriteIV_.begin());
    std::copy_n(keyBlock.begin() + 36, 4, serverWriteIV_.begin());
    // The ciphers and IVs are set up by now, so the raw block is no longer needed.
    platform::SecureZero(keyBlock);
}

Aes128GcmRecordProtection::~Aes128GcmRecordProtection() {
    platform::SecureZero(serverWriteIV_);
    platform::SecureZero(clientWriteIV_);
}

void Aes128GcmRecordProtection::Encrypt(crypto::Aes128Gcm& cipher, const Iv& iv, const ByteSpan& output,
                                        const ByteSpan& input, const Record& record) {
    const auto nonce = Nonce(iv, record);
    const auto associated = AssociatedData(record, input.Length());
    // `output` must have room for the input plus the tag; the slice hands Seal exactly that much.
    cipher.Seal(crypto::Bytes(output.Slice(0, input.Length() + kTag)), nonce, crypto::Bytes(input), associated);
}

bool Aes128GcmRecordProtection::Decrypt(crypto::Aes128Gcm& cipher, const Iv& iv, const ByteSpan& output,
                                        const ByteSpan& input, const Record& record) {
    // Keeps plaintextLength from going negative. An input of just a tag passes on as an empty
    // plaintext.
    if (input.Length() < kTag) return false;
    const int plaintextLength = input.Length() - kTag;
    const auto nonce = Nonce(iv, record);
    const auto associated = AssociatedData(record, plaintextLength);
    // The input still includes the tag, while the output slice is shorter by kTag.
    return cipher.Open(crypto::Bytes(output.Slice(0, plaintextLength)), nonce, crypto::Bytes(input), associated);
}

void Aes128GcmRecordProtection::EncryptServerPlaintext(const ByteSpan& output, const ByteSpan& input,
                                                       const Record& record) {
    Encrypt(*serverWriteCipher_, serverWriteIV_, output, input, record);
}
void Aes128GcmRecordProtection::EncryptClientPlaintext(const ByteSpan& output, const ByteSpan& input,
                                                       const Record& record) {
    Encrypt(*clientWriteCipher_, clientWriteIV_, output, input, record);
}
// What the server wrote opens with the server's write key and IV, the same pair
// EncryptServerPlaintext uses.
bool Aes128GcmRecordProtection::DecryptCiphertextFromServer(const ByteSpan& output, const ByteSpan& input,
                                                            const Record& record) {
    return Decrypt(*serverWriteCipher_, serverWriteIV_, output, input, record);
}
bool Aes128GcmRecordProtection::DecryptCiphertextFromClient(const ByteSpan& output, const ByteSpan& input,
                                                            const Record& record) {
    return Decrypt(*clientWriteCipher_, clientWriteIV_, output, input, record);
}

std::unique_ptr<IRecordProtection> RecordProtectionFactory::Create(CipherSuite cipherSuite,
                                                                   std::span<const std::uint8_t> masterSecret,
                                                                   std::span<const std::uint8_t> serverRandom,
                                                                   std::span<const std::uint8_t> clientRandom) {
    // The caller has to test for null: the handshake drops the server's key exchange in that case.
    if (cipherSuite != CipherSuite::TLS_ECDHE_RSA_WITH_AES_128_GCM_SHA256) return nullptr;
    return std::make_unique<Aes128GcmRecordProtection>(masterSecret, serverRandom, clientRandom);
}

}  // namespace scrivora::dtls
