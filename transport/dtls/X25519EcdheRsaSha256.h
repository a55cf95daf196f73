#pragma once
// The handshake's key agreement: ephemeral X25519 on both sides, the server's half signed
// with the RSA key of its certificate (PKCS#1 v1.5, SHA-256). The signature covers only the
// 36 bytes of curve parameters and public point, as every peer of this system expects; it
// does not bind the hellos' randoms (see docs/dtls.md).
#include <array>
#include <cstdint>

#include "platform/crypto/AsymmetricKey.h"
#include "transport/ByteSpan.h"
#include "transport/crypto/SpanCryptoExtensions.h"

namespace scrivora::dtls {

class IHandshakeCipherSuite {
public:
    virtual ~IHandshakeCipherSuite() = default;
    virtual int SharedKeySize() const = 0;
    // Throw std::invalid_argument "Invalid private key" for a key that is not RSA.
    virtual int CalculateServerMessageSize(const platform::PrivateKey& privateKey) const = 0;
    virtual void EncodeServerKeyExchangeMessage(const ByteSpan& output, const platform::PrivateKey& privateKey) = 0;
    virtual bool VerifyServerMessageAndGenerateSharedKey(const ByteSpan& output,
                                                         const ByteSpan& serverKeyExchangeMessage,
                                                         const platform::PublicKey& publicKey) = 0;
    virtual int CalculateClientMessageSize() const = 0;
    virtual void EncodeClientKeyExchangeMessage(const ByteSpan& output) = 0;
    virtual bool VerifyClientMessageAndGenerateSharedKey(const ByteSpan& output,
                                                         const ByteSpan& clientKeyExchangeMessage) = 0;
};

class X25519EcdheRsaSha256 final : public IHandshakeCipherSuite {
public:
    static constexpr int ClientMessageSize = 33;
    static constexpr int SignedParameterSize = 36;

    // Draws the private agreement key; throws std::runtime_error when the source fails.
    explicit X25519EcdheRsaSha256(const crypto::RandomSource& random);
    ~X25519EcdheRsaSha256() override;

    // The modulus in whole bytes (rounded up, so a key of 4092 bits takes 512) plus 40.
    static int CalculateServerMessageSize(int keySizeInBits) { return (keySizeInBits + 7) / 8 + 40; }

    int SharedKeySize() const override { return 32; }
    int CalculateServerMessageSize(const platform::PrivateKey& privateKey) const override;
    void EncodeServerKeyExchangeMessage(const ByteSpan& output, const platform::PrivateKey& privateKey) override;
    bool VerifyServerMessageAndGenerateSharedKey(const ByteSpan& output, const ByteSpan& serverKeyExchangeMessage,
                                                 const platform::PublicKey& publicKey) override;
    int CalculateClientMessageSize() const override { return ClientMessageSize; }
    void EncodeClientKeyExchangeMessage(const ByteSpan& output) override;
    bool VerifyClientMessageAndGenerateSharedKey(const ByteSpan& output,
                                                 const ByteSpan& clientKeyExchangeMessage) override;

private:
    std::array<std::uint8_t, 32> privateAgreementKey_{};
};

}  // namespace scrivora::dtls
