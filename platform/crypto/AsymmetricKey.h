#pragma once
// Public and private keys of certificates (through OpenSSL), and RSASSA-PKCS1-v1_5
// signatures with SHA-256 (RFC 8017) made and checked with them. Keys are immutable once
// made and can be shared between threads.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace scrivora::platform {

enum class KeyAlgorithm { Rsa, Other };

class PublicKey {
public:
    KeyAlgorithm Algorithm() const;
    bool IsRsa() const { return Algorithm() == KeyAlgorithm::Rsa; }
    // The modulus size in bits for an RSA key, else 0.
    int SizeInBits() const;
    // True when `signature` is an RSASSA-PKCS1-v1_5 signature with SHA-256 over the data
    // whose SHA-256 digest is `digest` (32 bytes). False for a key that is not RSA.
    bool VerifyRsaSha256(std::span<const std::uint8_t> digest, std::span<const std::uint8_t> signature) const;
    // The SubjectPublicKeyInfo DER form.
    std::vector<std::uint8_t> Encode() const;

    struct Handle;
    explicit PublicKey(std::shared_ptr<Handle> handle) : handle_(std::move(handle)) {}
    const std::shared_ptr<Handle>& GetHandle() const { return handle_; }

private:
    std::shared_ptr<Handle> handle_;
};

class PrivateKey {
public:
    // A new RSA key of `bits` bits; nothing when the generator fails.
    static std::optional<PrivateKey> GenerateRsa(int bits);
    // A new Ed25519 key: a key of another kind than RSA, for the callers that must refuse one.
    static std::optional<PrivateKey> GenerateEd25519();

    KeyAlgorithm Algorithm() const;
    bool IsRsa() const { return Algorithm() == KeyAlgorithm::Rsa; }
    int SizeInBits() const;
    PublicKey GetPublicKey() const;
    // The RSASSA-PKCS1-v1_5 signature with SHA-256 of the data whose digest is `digest`
    // (32 bytes); empty for a key that is not RSA or when signing fails.
    std::vector<std::uint8_t> SignRsaSha256(std::span<const std::uint8_t> digest) const;

    struct Handle;
    explicit PrivateKey(std::shared_ptr<Handle> handle) : handle_(std::move(handle)) {}
    const std::shared_ptr<Handle>& GetHandle() const { return handle_; }

private:
    std::shared_ptr<Handle> handle_;
};

}  // namespace scrivora::platform
