#pragma once
// SHA-256, one-shot and incremental, and HMAC with SHA-256 or SHA-1 (through OpenSSL).
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace scrivora::platform {

using Sha256Digest = std::array<std::uint8_t, 32>;

class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256& other);  // copies the running state, e.g. for a transcript hash
    Sha256& operator=(const Sha256& other);
    Sha256(Sha256&&) noexcept;
    Sha256& operator=(Sha256&&) noexcept;

    void Update(std::span<const std::uint8_t> data);
    void Update(std::string_view text);
    // The digest of everything so far; the hash starts over afterwards.
    Sha256Digest Final();

    static Sha256Digest Hash(std::span<const std::uint8_t> data);
    static Sha256Digest Hash(std::string_view text);

private:
    struct State;
    std::unique_ptr<State> state_;
};

enum class HmacHash { Sha256, Sha1 };

// 32 bytes for SHA-256, 20 for SHA-1.
std::vector<std::uint8_t> Hmac(HmacHash hash, std::span<const std::uint8_t> key, std::span<const std::uint8_t> data);
Sha256Digest HmacSha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data);

}  // namespace scrivora::platform
