#pragma once
// AES-GCM authenticated encryption (128- or 256-bit keys, 12-byte nonces, 16-byte tags)
// through OpenSSL. The sealed form is the ciphertext followed by the tag.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace scrivora::platform {

inline constexpr std::size_t kAesGcmNonceBytes = 12;
inline constexpr std::size_t kAesGcmTagBytes = 16;

// Nothing when the key is not 16 or 32 bytes or the nonce not 12.
std::optional<std::vector<std::uint8_t>> AesGcmSeal(std::span<const std::uint8_t> key,
                                                    std::span<const std::uint8_t> nonce,
                                                    std::span<const std::uint8_t> additionalData,
                                                    std::span<const std::uint8_t> plaintext);

// Nothing when the tag does not verify (tampered data, wrong key, nonce or additional data).
std::optional<std::vector<std::uint8_t>> AesGcmOpen(std::span<const std::uint8_t> key,
                                                    std::span<const std::uint8_t> nonce,
                                                    std::span<const std::uint8_t> additionalData,
                                                    std::span<const std::uint8_t> sealed);

}  // namespace scrivora::platform
