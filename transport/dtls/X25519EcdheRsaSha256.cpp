// The handshake's key agreement: ephemeral X25519 with the server's half signed by its RSA key;
// all-zero results are refused.
#include "transport/dtls/X25519EcdheRsaSha256.h"

#include <algorithm>
#include <stdexcept>

#include "platform/crypto/SecureMemory.h"
#include "platform/crypto/Sha256.h"
#include "transport/crypto/Const.h"
#include "transport/crypto/CryptoSpans.h"
#include "transport/crypto/X25519.h"
#include "transport/dtls/DtlsTypes.h"

namespace scrivora::dtls {
namespace {

// Runs both halves of a signed X25519 exchange over one private key drawn in the constructor. The
// server encodes its public point with an RSA signature, the client verifies that message and
// derives the shared key, then sends its own point, from which the server derives the same key.
// Encoding throws on an unusable private key, while the verifying methods return false on bad
// input. The same object must be used for a side's encode and verify steps, since both depend on
// its private key.
void RequireRsa(const platform::PrivateKey& privateKey) {
    if (!privateKey.IsRsa()) crypto::ThrowArgument("Invalid private key", "privateKey");
}

}  // namespace

X25519EcdheRsaSha256::X25519EcdheRsaSha256(const crypto::RandomSource& random) {
    // An empty random source is refused before it is called, so both cases end in the same
    // exception.
    if (!random || !random(privateAgreementKey_)) throw std::runtime_error("The random source failed");
}

X25519EcdheRsaSha256::~X25519EcdheRsaSha256() { platform::SecureZero(privateAgreementKey_); }

int X25519EcdheRsaSha256::CalculateServerMessageSize(const platform::PrivateKey& privateKey) const {
    RequireRsa(privateKey);
    return CalculateServerMessageSize(privateKey.SizeInBits());
}

void X25519EcdheRsaSha256::EncodeServerKeyExchangeMessage(const ByteSpan& output,
                                                          const platform::PrivateKey& privateKey) {
    RequireRsa(privateKey);
    // The slice has exactly the message's size, so the signature's expected length can be read
    // back from it below.
    const auto out = crypto::Bytes(output.Slice(0, CalculateServerMessageSize(privateKey)));
    out[0] = static_cast<std::uint8_t>(ECCurveType::NamedCurve);
    // High byte of the two-byte curve identifier, which the verifier reads back as one big-endian
    // number.
    out[1] = 0;
    out[2] = static_cast<std::uint8_t>(NamedCurve::x25519);
    out[3] = crypto::X25519::KeySize;
    crypto::X25519::Func(out.subspan(4, 32), privateAgreementKey_);
    // The digest covers bytes 0 to 35, so curve type, curve, key length and public point must be
    // in place before this line.
    const platform::Sha256Digest digest = platform::Sha256::Hash(out.subspan(0, SignedParameterSize));
    const std::vector<std::uint8_t> signature = privateKey.SignRsaSha256(digest);
    if (signature.size() != out.size() - 40) throw std::runtime_error("Signing the key exchange failed");
    out[36] = static_cast<std::uint8_t>(HashAlgorithm::Sha256);
    out[37] = static_cast<std::uint8_t>(SignatureAlgorithm::RSA);
    // A 2048-bit key gives a signature of 256 bytes, written as 01 00.
    out[38] = static_cast<std::uint8_t>(signature.size() >> 8);
    out[39] = static_cast<std::uint8_t>(signature.size());
    std::copy(signature.begin(), signature.end(), out.begin() + 40);
}

bool X25519EcdheRsaSha256::VerifyServerMessageAndGenerateSharedKey(const ByteSpan& output,
                                                                   const ByteSpan& serverKeyExchangeMessage,
                                                                   const platform::PublicKey& publicKey) {
    if (!publicKey.IsRsa() || output.Length() != 32) return false;
    const ByteSpan& body = serverKeyExchangeMessage;
    // An exact match with the RSA key's size comes first; it also guarantees that the fixed
    // offsets up to 39 exist. For 2048 bits that is 256 + 40 = 296 bytes.
    if (body.Length() != CalculateServerMessageSize(publicKey.SizeInBits())) return false;
    if (body[0] != static_cast<std::uint8_t>(ECCurveType::NamedCurve) ||
        body.ReadBigEndian16(1) != static_cast<std::uint16_t>(NamedCurve::x25519) || body[3] != 32 ||
        body[36] != static_cast<std::uint8_t>(HashAlgorithm::Sha256) ||
        body[37] != static_cast<std::uint8_t>(SignatureAlgorithm::RSA))
        return false;
    const int signatureLength = body.ReadBigEndian16(38);
    if (signatureLength != body.Length() - 40) return false;
    const auto bytes = crypto::Bytes(body);
    const platform::Sha256Digest digest = platform::Sha256::Hash(bytes.subspan(0, SignedParameterSize));
    // The signature is checked before the agreement runs, so a message refused up to here leaves
    // the output unwritten.
    if (!publicKey.VerifyRsaSha256(digest, bytes.subspan(40))) return false;
    return crypto::X25519::Func(crypto::Bytes(output), privateAgreementKey_, bytes.subspan(4, 32));
}

void X25519EcdheRsaSha256::EncodeClientKeyExchangeMessage(const ByteSpan& output) {
    const auto out = crypto::Bytes(output.Slice(0, ClientMessageSize));
    out[0] = crypto::X25519::KeySize;
    crypto::X25519::Func(out.subspan(1, 32), privateAgreementKey_);
}

bool X25519EcdheRsaSha256::VerifyClientMessageAndGenerateSharedKey(const ByteSpan& output,
                                                                   const ByteSpan& clientKeyExchangeMessage) {
    // One length byte and a 32-byte point make up the 33 bytes; the length byte has to agree with
    // that fixed size.
    if (output.Length() != 32 || clientKeyExchangeMessage.Length() != ClientMessageSize ||
        clientKeyExchangeMessage[0] != 32)
        return false;
    // Func reports an all-zero result (a low-order point), checked in constant time there.
    return crypto::X25519::Func(crypto::Bytes(output), privateAgreementKey_,
                                crypto::Bytes(clientKeyExchangeMessage).subspan(1, 32));
}

}  // namespace scrivora::dtls
