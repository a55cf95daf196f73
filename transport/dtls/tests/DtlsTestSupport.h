#pragma once
// Shared pieces of the record layer's tests: hex fixtures, spans over byte vectors and
// one RSA key with its self-signed certificate per test binary (key generation is slow).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/crypto/AsymmetricKey.h"
#include "platform/crypto/X509Certificate.h"
#include "transport/ByteSpan.h"

namespace scrivora::dtls::testing {

using Bytes = std::vector<std::uint8_t>;

inline Bytes Hex(const std::string& text) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        if (text[i] == ' ') {
            --i;
            continue;
        }
        out.push_back(std::uint8_t(std::stoi(text.substr(i, 2), nullptr, 16)));
    }
    return out;
}

inline ByteSpan SpanOf(const Bytes& bytes) { return ByteSpan::FromBytes(bytes); }

struct ServerIdentity {
    platform::PrivateKey key;
    platform::X509Certificate certificate;
};

inline const ServerIdentity& TestIdentity() {
    static const ServerIdentity identity = [] {
        auto key = platform::PrivateKey::GenerateRsa(2048);
        auto certificate = platform::X509Certificate::CreateSelfSigned(*key, "scrivora test server");
        return ServerIdentity{*key, *certificate};
    }();
    return identity;
}

}  // namespace scrivora::dtls::testing
