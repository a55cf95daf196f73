#pragma once
// Epoch 1 and later: AES-128-GCM with no explicit nonce on the wire. The nonce is the
// writer's 4-byte IV followed by the record's epoch and sequence number, and the
// additional data is the record header with the plaintext's length, so a record moved to
// another sequence number or with any header byte changed fails to open.
#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "transport/crypto/Aes128Gcm.h"
#include "transport/dtls/IRecordProtection.h"

namespace scrivora::dtls {

class Aes128GcmRecordProtection final : public IRecordProtection {
public:
    static constexpr int ImplicitNonceSize = 4;
    static constexpr int ExplicitNonceSize = 8;
    static constexpr int KeyBlockSize = 2 * crypto::Aes128Gcm::KeySize + 2 * ImplicitNonceSize;

    // Derives the key block from the 48-byte master secret and the two 32-byte randoms.
    Aes128GcmRecordProtection(std::span<const std::uint8_t> masterSecret, std::span<const std::uint8_t> serverRandom,
                              std::span<const std::uint8_t> clientRandom);
    ~Aes128GcmRecordProtection() override;

    int GetEncryptedSize(int dataSize) const override { return dataSize + crypto::Aes128Gcm::TagSize; }
    int GetDecryptedSize(int dataSize) const override { return dataSize - crypto::Aes128Gcm::TagSize; }
    void EncryptServerPlaintext(const ByteSpan& output, const ByteSpan& input, const Record& record) override;
    void EncryptClientPlaintext(const ByteSpan& output, const ByteSpan& input, const Record& record) override;
    bool DecryptCiphertextFromServer(const ByteSpan& output, const ByteSpan& input, const Record& record) override;
    bool DecryptCiphertextFromClient(const ByteSpan& output, const ByteSpan& input, const Record& record) override;

private:
    using Iv = std::array<std::uint8_t, ImplicitNonceSize>;
    static void Encrypt(crypto::Aes128Gcm& cipher, const Iv& iv, const ByteSpan& output, const ByteSpan& input,
                        const Record& record);
    static bool Decrypt(crypto::Aes128Gcm& cipher, const Iv& iv, const ByteSpan& output, const ByteSpan& input,
                        const Record& record);

    std::unique_ptr<crypto::Aes128Gcm> serverWriteCipher_;
    std::unique_ptr<crypto::Aes128Gcm> clientWriteCipher_;
    Iv serverWriteIV_{};
    Iv clientWriteIV_{};
};

struct RecordProtectionFactory {
    // The protection of `cipherSuite`, or none for a suite without one.
    static std::unique_ptr<IRecordProtection> Create(CipherSuite cipherSuite,
                                                     std::span<const std::uint8_t> masterSecret,
                                                     std::span<const std::uint8_t> serverRandom,
                                                     std::span<const std::uint8_t> clientRandom);
};

}  // namespace scrivora::dtls
