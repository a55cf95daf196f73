#pragma once
// One-block AES encryption as the modes above use it, and the factory that makes it:
// `CryptoProvider::CreateAes` gives the override's cipher when one is set and returns
// one (tests, other back ends), else `DefaultAes` over the platform's AES.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "platform/crypto/AesBlock.h"
#include "transport/ByteSpan.h"

namespace scrivora::crypto {

class IAes {
public:
    virtual ~IAes() = default;
    // Encrypts whole 16-byte blocks; input and output of one length (they may overlap
    // exactly). Returns the bytes written.
    virtual int EncryptBlock(std::span<const std::uint8_t> input, std::span<std::uint8_t> output) = 0;
    int EncryptBlock(const ByteSpan& input, const ByteSpan& output);
};

// Electronic-codebook mode over the platform's AES-128, keyed once.
class DefaultAes final : public IAes {
public:
    // Throws std::invalid_argument unless the key is 16 bytes.
    explicit DefaultAes(std::span<const std::uint8_t> key);
    using IAes::EncryptBlock;
    int EncryptBlock(std::span<const std::uint8_t> input, std::span<std::uint8_t> output) override;

private:
    platform::Aes128Block block_;
};

struct CryptoProvider {
    using CreateAesOverrideDelegate = std::function<std::unique_ptr<IAes>(std::span<const std::uint8_t> key)>;
    // Process-wide, set before any cipher is made (tests only).
    static CreateAesOverrideDelegate OverrideCreateAes;

    static std::unique_ptr<IAes> CreateAes(std::span<const std::uint8_t> key);
};

}  // namespace scrivora::crypto
