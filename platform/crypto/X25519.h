#pragma once
// X25519 key agreement (RFC 7748) through OpenSSL. The private key is wiped when a key pair
// is destroyed.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace scrivora::platform {

using X25519Key = std::array<std::uint8_t, 32>;

struct X25519KeyPair {
    X25519Key privateKey{};
    X25519Key publicKey{};
    ~X25519KeyPair();
};

// A fresh key pair from the cryptographic random source.
std::optional<X25519KeyPair> X25519Generate();

std::optional<X25519Key> X25519PublicFromPrivate(const X25519Key& privateKey);

// Nothing when the peer's key is a low-order point (the shared secret would be all zeros).
std::optional<X25519Key> X25519Shared(const X25519Key& privateKey, const X25519Key& peerPublicKey);

}  // namespace scrivora::platform
