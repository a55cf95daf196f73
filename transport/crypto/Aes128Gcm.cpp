// AES-128-GCM over the one-block cipher, with GHASH by a precomputed table of H times powers of x.
#include "transport/crypto/Aes128Gcm.h"

#include <algorithm>
#include <cstring>

#include "transport/crypto/Const.h"
#include "transport/crypto/CryptoSpans.h"
#include "transport/crypto/SpanCryptoExtensions.h"

namespace scrivora::crypto {

namespace {

// Encrypts and authenticates messages with one key. The constructor turns the key into a block
// cipher and a multiplication table, which later calls share and only read. Seal runs CounterMode
// first and then Tag over the ciphertext it produced; Open runs Tag first and reaches CounterMode
// only after the tags match. The caller must use a fresh nonce for each message sealed under one
// key, because the key stream depends on nothing else.
constexpr std::size_t kBlock = 16;
// Counter blocks encrypted per call of the block cipher.
constexpr std::size_t kBatchBlocks = 16;

// Big-endian whatever the host's order, so the top bit of byte 0 lands in bit 63, where
// GhashBlocks starts reading.
std::uint64_t LoadBig64(const std::uint8_t* p) {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = (v << 8) | p[i];
    return v;
}

void StoreBig64(std::uint8_t* p, std::uint64_t v) {
    for (int i = 7; i >= 0; --i) {
        p[i] = static_cast<std::uint8_t>(v);
        v >>= 8;
    }
}

// Tag and CounterMode copy NonceSize bytes without checking, so Seal and Open must call this
// before them.
void CheckNonce(std::span<const std::uint8_t> nonce) {
    if (nonce.size() != static_cast<std::size_t>(Aes128Gcm::NonceSize)) ThrowArgument("Invalid nonce size", "nonce");
}

}  // namespace

Aes128Gcm::Aes128Gcm(std::span<const std::uint8_t> key) {
    if (key.size() != static_cast<std::size_t>(KeySize)) ThrowArgument("Invalid key length", "key");
    encryptor_ = CryptoProvider::CreateAes(key);
    // H is the encryption of the zero block, so the buffer has to start zeroed; it is then
    // encrypted in place.
    std::array<std::uint8_t, kBlock> h{};
    encryptor_->EncryptBlock(h, h);
    // H * x^i for i = 0..127: each step shifts right by one bit and, when a bit falls off,
    // reduces with 0xE1 in the first byte, as the standard's multiplication does.
    constexpr std::uint64_t kReduction = 0xE1ull << 56;
    // GCM's bit order puts the coefficient of x^0 in bit 63 of hi and that of x^127 in bit 0 of
    // lo, which is why multiplying by x is a right shift.
    Block v{LoadBig64(h.data()), LoadBig64(h.data() + 8)};
    for (Block& power : hashPowers_) {
        power = v;
        // All ones when the x^127 coefficient is set, else zero; read before the shift drops that
        // bit. With hi = 0 and lo = 1, the next power is hi = 0xE1 << 56 and lo = 0.
        const std::uint64_t carry = 0 - (v.lo & 1u);
        // lo goes first because it takes the lowest bit of the old hi.
        v.lo = (v.lo >> 1) | (v.hi << 63);
        v.hi = (v.hi >> 1) ^ (kReduction & carry);
    }
    SpanCryptoExtensions::SecureClear(h);
}

Aes128Gcm::Aes128Gcm(const ByteSpan& key) : Aes128Gcm(std::span<const std::uint8_t>(Bytes(key))) {}

Aes128Gcm::~Aes128Gcm() {
    SpanCryptoExtensions::SecureClear(
        std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(hashPowers_.data()), sizeof hashPowers_));
}

// S = (S xor X) * H for each 16-byte block of `data`, the last one zero-padded: bit i of
// X (from the most significant bit of byte 0) selects H * x^i by a mask. Every block
// reads all 128 precomputed values in order, so neither time nor memory access depends
// on the data.
void Aes128Gcm::GhashBlocks(Block& s, std::span<const std::uint8_t> data) const {
    // Empty data leaves s as it was. 20 bytes take two passes, the second with n = 4 and 12 zero
    // bytes after them.
    for (std::size_t at = 0; at < data.size(); at += kBlock) {
        std::uint8_t padded[kBlock] = {};
        const std::size_t n = std::min(kBlock, data.size() - at);
        std::memcpy(padded, data.data() + at, n);
        const std::uint64_t halves[2] = {s.hi ^ LoadBig64(padded), s.lo ^ LoadBig64(padded + 8)};
        std::uint64_t zHi = 0, zLo = 0;
        for (int half = 0; half < 2; ++half) {
            std::uint64_t word = halves[half];
            // The high half of the block pairs with powers 0 to 63, the low half with 64 to 127.
            const Block* power = hashPowers_.data() + half * 64;
            for (int i = 0; i < 64; ++i, word <<= 1) {
                // Spreads the current top bit over the whole word: 1 gives all ones and adds this
                // power, 0 gives zero and adds nothing.
                const std::uint64_t take = 0 - (word >> 63);
                zHi ^= power[i].hi & take;
                zLo ^= power[i].lo & take;
            }
        }
        s = {zHi, zLo};
    }
}

// Associated data and ciphertext are hashed in separate calls so that each is zero-padded to a
// block boundary by itself. The closing block holds both lengths in bits (20 bytes count as 160),
// which tells padding from real zeros. The hash is then masked with the encrypted counter block 1.
Aes128Gcm::Block Aes128Gcm::Tag(std::span<const std::uint8_t> nonce, std::span<const std::uint8_t> ciphertext,
                                std::span<const std::uint8_t> associatedData) {
    Block s;
    GhashBlocks(s, associatedData);
    GhashBlocks(s, ciphertext);
    std::uint8_t lengths[kBlock];
    StoreBig64(lengths, static_cast<std::uint64_t>(associatedData.size()) * 8u);
    StoreBig64(lengths + 8, static_cast<std::uint64_t>(ciphertext.size()) * 8u);
    GhashBlocks(s, lengths);
    std::uint8_t j0[kBlock] = {};
    std::memcpy(j0, nonce.data(), NonceSize);
    j0[15] = 1;
    encryptor_->EncryptBlock(j0, j0);
    return {s.hi ^ LoadBig64(j0), s.lo ^ LoadBig64(j0 + 8)};
}

void Aes128Gcm::CounterMode(std::span<const std::uint8_t> nonce, std::span<const std::uint8_t> input,
                            std::span<std::uint8_t> output) {
    std::uint8_t stream[kBlock * kBatchBlocks];
    // Counter 1 is taken by the tag's mask in Tag, so the data starts at 2.
    std::uint32_t counter = 2;
    for (std::size_t at = 0; at < input.size(); at += sizeof stream) {
        const std::size_t n = std::min(sizeof stream, input.size() - at);
        // Rounds up to whole blocks for the cipher: n = 20 gives 2 blocks, 32 bytes of key stream,
        // of which the loop below uses 20.
        const std::size_t blocks = (n + kBlock - 1) / kBlock;
        for (std::size_t b = 0; b < blocks; ++b, ++counter) {
            std::uint8_t* block = stream + b * kBlock;
            std::memcpy(block, nonce.data(), NonceSize);
            block[12] = static_cast<std::uint8_t>(counter >> 24);
            block[13] = static_cast<std::uint8_t>(counter >> 16);
            block[14] = static_cast<std::uint8_t>(counter >> 8);
            block[15] = static_cast<std::uint8_t>(counter);
        }
        const std::span<std::uint8_t> batch(stream, blocks * kBlock);
        encryptor_->EncryptBlock(batch, batch);
        // Each input byte is read before the output byte at the same index is written, so both
        // spans may be the same buffer.
        for (std::size_t i = 0; i < n; ++i) output[at + i] = static_cast<std::uint8_t>(input[at + i] ^ stream[i]);
    }
    SpanCryptoExtensions::SecureClear(stream);
}

void Aes128Gcm::Seal(std::span<std::uint8_t> output, std::span<const std::uint8_t> nonce,
                     std::span<const std::uint8_t> plaintext, std::span<const std::uint8_t> associatedData) {
    CheckNonce(nonce);
    if (output.size() < plaintext.size() + TagSize) ThrowArgument("Invalid output size", "output");
    CounterMode(nonce, plaintext, output);
    // The tag covers the ciphertext, so this must follow CounterMode. The associated data is read
    // only now, so it must not overlap the part of output just written.
    const Block tag = Tag(nonce, output.first(plaintext.size()), associatedData);
    StoreBig64(output.data() + plaintext.size(), tag.hi);
    StoreBig64(output.data() + plaintext.size() + 8, tag.lo);
}

void Aes128Gcm::Seal(const ByteSpan& output, const ByteSpan& nonce, const ByteSpan& plaintext,
                     const ByteSpan& associatedData) {
    Seal(Bytes(output), Bytes(nonce), Bytes(plaintext), Bytes(associatedData));
}

bool Aes128Gcm::Open(std::span<std::uint8_t> output, std::span<const std::uint8_t> nonce,
                     std::span<const std::uint8_t> ciphertext, std::span<const std::uint8_t> associatedData) {
    CheckNonce(nonce);
    // Must come before the subtraction below, which would wrap around for a shorter input.
    if (ciphertext.size() < static_cast<std::size_t>(TagSize)) ThrowArgument("Invalid ciphertext size", "ciphertext");
    const std::size_t length = ciphertext.size() - TagSize;
    if (output.size() < length) ThrowArgument("Invalid output size", "output");
    // Computed before any decryption, since output may be the ciphertext's own buffer and
    // CounterMode would overwrite what is hashed here.
    const Block tag = Tag(nonce, ciphertext.first(length), associatedData);
    std::uint8_t expected[kBlock];
    StoreBig64(expected, tag.hi);
    StoreBig64(expected + 8, tag.lo);
    const bool authentic = Const::ConstantCompareSpans(expected, ciphertext.subspan(length));
    // This is the valid tag for the given ciphertext, so it is wiped before the branch, on a
    // mismatch as well.
    SpanCryptoExtensions::SecureClear(expected);
    if (!authentic) return false;
    CounterMode(nonce, ciphertext.first(length), output);
    return true;
}

bool Aes128Gcm::Open(const ByteSpan& output, const ByteSpan& nonce, const ByteSpan& ciphertext,
                     const ByteSpan& associatedData) {
    return Open(Bytes(output), Bytes(nonce), Bytes(ciphertext), Bytes(associatedData));
}

}  // namespace scrivora::crypto
