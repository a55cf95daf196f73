#pragma once
// AES-128 in Galois/counter mode (NIST SP 800-38D) with a 96-bit nonce and a 128-bit tag,
// over one-block AES from CryptoProvider. GHASH multiplies bit by bit with masks, so no
// branch and no table index depends on the key, the data or the tag. Not for concurrent
// use; the hash subkey is wiped when the object goes.
#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "transport/ByteSpan.h"
#include "transport/crypto/Aes.h"

namespace scrivora::crypto {

class Aes128Gcm {
public:
    static constexpr int KeySize = 16;
    static constexpr int NonceSize = 12;
    static constexpr int TagSize = 16;
    static constexpr int CiphertextOverhead = TagSize;

    // Throws std::invalid_argument "Invalid key length" unless the key is 16 bytes.
    explicit Aes128Gcm(std::span<const std::uint8_t> key);
    explicit Aes128Gcm(const ByteSpan& key);
    ~Aes128Gcm();
    Aes128Gcm(const Aes128Gcm&) = delete;
    Aes128Gcm& operator=(const Aes128Gcm&) = delete;

    // Writes the ciphertext over the first plaintext-length bytes of `output` and the tag
    // after it. `output` may be the plaintext's own bytes. Throws on a nonce other than 12
    // bytes or an output shorter than plaintext + 16.
    void Seal(std::span<std::uint8_t> output, std::span<const std::uint8_t> nonce,
              std::span<const std::uint8_t> plaintext, std::span<const std::uint8_t> associatedData);
    void Seal(const ByteSpan& output, const ByteSpan& nonce, const ByteSpan& plaintext, const ByteSpan& associatedData);
    // False when the tag does not match; the plaintext is written only when it does.
    // Throws on a nonce other than 12 bytes, a ciphertext under 16 bytes or a short output.
    bool Open(std::span<std::uint8_t> output, std::span<const std::uint8_t> nonce,
              std::span<const std::uint8_t> ciphertext, std::span<const std::uint8_t> associatedData);
    bool Open(const ByteSpan& output, const ByteSpan& nonce, const ByteSpan& ciphertext,
              const ByteSpan& associatedData);

private:
    struct Block {
        std::uint64_t hi = 0, lo = 0;
    };
    void GhashBlocks(Block& s, std::span<const std::uint8_t> data) const;
    Block Tag(std::span<const std::uint8_t> nonce, std::span<const std::uint8_t> ciphertext,
              std::span<const std::uint8_t> associatedData);
    // XORs the key stream from counter 2 over `input` into `output`.
    void CounterMode(std::span<const std::uint8_t> nonce, std::span<const std::uint8_t> input,
                     std::span<std::uint8_t> output);

    std::unique_ptr<IAes> encryptor_;
    // H (the AES of the zero block) times x^i in GF(2^128), for i = 0..127.
    std::array<Block, 128> hashPowers_;
};

}  // namespace scrivora::crypto
