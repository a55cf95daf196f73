#pragma once
// The numbers of the encrypted record layer's wire form: content types, versions,
// handshake message types, the one cipher suite and its curve.
#include <cstdint>
#include <string>

namespace scrivora::dtls {

enum class ContentType : std::uint8_t { ChangeCipherSpec = 20, Alert = 21, Handshake = 22, ApplicationData = 23 };

// UDP (0) is what this system's client writes; DTLS1_2 is the standard's number.
enum class ProtocolVersion : std::uint16_t { UDP = 0, DTLS1_2 = 0xFEFD };

enum class HandshakeType : std::uint8_t {
    HelloRequest = 0,
    ClientHello = 1,
    ServerHello = 2,
    HelloVerifyRequest = 3,
    Certificate = 11,
    ServerKeyExchange = 12,
    CertificateRequest = 13,
    ServerHelloDone = 14,
    CertificateVerify = 15,
    ClientKeyExchange = 16,
    Finished = 20,
};

enum class CipherSuite : std::uint16_t { TLS_NULL_WITH_NULL_NULL = 0, TLS_ECDHE_RSA_WITH_AES_128_GCM_SHA256 = 0xC02F };
enum class CompressionMethod : std::uint8_t { Null = 0 };
enum class ExtensionType : std::uint16_t { EllipticCurves = 10 };
enum class NamedCurve : std::uint16_t { Reserved = 0, secp256r1 = 23, x25519 = 29 };
enum class ECCurveType : std::uint8_t { NamedCurve = 3 };
enum class HashAlgorithm : std::uint8_t { None = 0, Sha256 = 4 };
enum class SignatureAlgorithm : std::uint8_t { Anonymous = 0, RSA = 1, ECDSA = 3 };

// The fixed message sequence numbers of the handshake's messages, whichever side counts.
struct MessageSequence {
    static constexpr std::uint16_t ClientHello = 0;
    static constexpr std::uint16_t HelloVerifyRequest = 0;
    static constexpr std::uint16_t ServerHello = 1;
    static constexpr std::uint16_t Certificate = 2;
    static constexpr std::uint16_t ServerKeyExchange = 3;
    static constexpr std::uint16_t ServerHelloDone = 4;
    static constexpr std::uint16_t ClientKeyExchange = 5;
    static constexpr std::uint16_t ClientFinished = 6;
    static constexpr std::uint16_t ServerFinished = 7;
};

std::string ToString(ContentType type);
std::string ToString(HandshakeType type);

}  // namespace scrivora::dtls
