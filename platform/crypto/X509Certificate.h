#pragma once
// X.509 certificates in DER form (through OpenSSL): decoding one received from a peer,
// and making a self-signed one for a server key. Only what the record layer's pinning
// needs is exposed: the encoded bytes and the public key.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/crypto/AsymmetricKey.h"

namespace scrivora::platform {

class X509Certificate {
public:
    // Nothing unless `der` is exactly one well-formed certificate.
    static std::optional<X509Certificate> Decode(std::span<const std::uint8_t> der);
    // A certificate for `key` signed by itself (SHA-256), named CN=`commonName` (and
    // O=`organization` unless empty), valid from now for `validDays` days.
    static std::optional<X509Certificate> CreateSelfSigned(const PrivateKey& key, const std::string& commonName,
                                                           int validDays = 365, const std::string& organization = {});

    const std::vector<std::uint8_t>& Encoded() const { return der_; }
    const PublicKey& GetPublicKey() const { return publicKey_; }
    bool operator==(const X509Certificate& other) const { return der_ == other.der_; }

private:
    X509Certificate(std::vector<std::uint8_t> der, PublicKey key) : der_(std::move(der)), publicKey_(std::move(key)) {}

    std::vector<std::uint8_t> der_;
    PublicKey publicKey_;
};

}  // namespace scrivora::platform
