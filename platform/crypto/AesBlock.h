#pragma once
// The AES block cipher alone (electronic-codebook mode, no padding) with a 128-bit key,
// through OpenSSL: the building block of modes written above the platform. The key
// schedule is kept for the object's life and wiped by OpenSSL when it goes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace scrivora::platform {

class Aes128Block {
public:
    static constexpr std::size_t kBlockBytes = 16;

    // Nothing usable (Valid() false) unless the key is 16 bytes.
    explicit Aes128Block(std::span<const std::uint8_t> key);
    ~Aes128Block();
    Aes128Block(const Aes128Block&) = delete;
    Aes128Block& operator=(const Aes128Block&) = delete;

    bool Valid() const { return context_ != nullptr; }
    // Encrypts whole blocks: `input` and `output` of one length, a multiple of 16 (they
    // may be the same bytes). False, with nothing written, otherwise.
    bool Encrypt(std::span<const std::uint8_t> input, std::span<std::uint8_t> output);

private:
    struct Context;
    std::unique_ptr<Context> context_;
};

}  // namespace scrivora::platform
