// Certificate keys and RSA-SHA256 PKCS#1 v1.5 signatures through OpenSSL.
#include "platform/crypto/AsymmetricKey.h"

#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include "platform/crypto/AsymmetricKeyHandle.h"

namespace scrivora::platform {
namespace {

// A null key counts as Other, which lets the callers below pass on a missing handle without a
// check of their own.
KeyAlgorithm AlgorithmOf(EVP_PKEY* key) {
    return key != nullptr && EVP_PKEY_get_base_id(key) == EVP_PKEY_RSA ? KeyAlgorithm::Rsa : KeyAlgorithm::Other;
}

int BitsOf(EVP_PKEY* key) { return AlgorithmOf(key) == KeyAlgorithm::Rsa ? EVP_PKEY_get_bits(key) : 0; }

// `bits` matters for RSA only. On success the new key passes to the Handle, which frees it; the
// generator context is freed here on both paths.
std::optional<PrivateKey> Generate(int type, int bits) {
    EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_id(type, nullptr);
    EVP_PKEY* key = nullptr;
    // Each step runs only if the ones before it succeeded, so a null context never reaches the
    // generator calls.
    bool ok = context != nullptr && EVP_PKEY_keygen_init(context) == 1;
    if (ok && type == EVP_PKEY_RSA) ok = EVP_PKEY_CTX_set_rsa_keygen_bits(context, bits) == 1;
    ok = ok && EVP_PKEY_keygen(context, &key) == 1;
    EVP_PKEY_CTX_free(context);
    if (!ok) {
        EVP_PKEY_free(key);
        return std::nullopt;
    }
    return PrivateKey(std::make_shared<PrivateKey::Handle>(key));
}

// A signing or verifying context set to PKCS#1 v1.5 padding and SHA-256.
EVP_PKEY_CTX* RsaSha256Context(EVP_PKEY* key, bool sign) {
    // The caller owns the returned context and must free it. The sign or verify operation has to
    // be started before padding and digest can be set, since OpenSSL ties those settings to an
    // operation. Naming SHA-256 does not hash anything here: the input is already a digest, and
    // the name goes into the signed structure.
    EVP_PKEY_CTX* context = EVP_PKEY_CTX_new(key, nullptr);
    if (context == nullptr) return nullptr;
    const bool ok = (sign ? EVP_PKEY_sign_init(context) : EVP_PKEY_verify_init(context)) == 1 &&
                    EVP_PKEY_CTX_set_rsa_padding(context, RSA_PKCS1_PADDING) == 1 &&
                    EVP_PKEY_CTX_set_signature_md(context, EVP_sha256()) == 1;
    if (!ok) {
        EVP_PKEY_CTX_free(context);
        return nullptr;
    }
    return context;
}

}  // namespace

KeyAlgorithm PublicKey::Algorithm() const { return AlgorithmOf(handle_ ? handle_->key : nullptr); }
int PublicKey::SizeInBits() const { return BitsOf(handle_ ? handle_->key : nullptr); }

bool PublicKey::VerifyRsaSha256(std::span<const std::uint8_t> digest, std::span<const std::uint8_t> signature) const {
    // SHA-256 digests are 32 bytes; passing the raw message instead fails here unless it happens
    // to have that length.
    if (!IsRsa() || digest.size() != 32) return false;
    EVP_PKEY_CTX* context = RsaSha256Context(handle_->key, false);
    if (context == nullptr) return false;
    // OpenSSL returns 1 for a match, 0 for a mismatch and possibly a negative value for an error,
    // so comparing with 1 keeps errors from counting as true.
    const bool ok = EVP_PKEY_verify(context, signature.data(), signature.size(), digest.data(), digest.size()) == 1;
    EVP_PKEY_CTX_free(context);
    return ok;
}

std::vector<std::uint8_t> PublicKey::Encode() const {
    if (!handle_ || handle_->key == nullptr) return {};
    // With a null output the call only reports the encoded length, which sizes the buffer for the
    // second call.
    const int size = i2d_PUBKEY(handle_->key, nullptr);
    if (size <= 0) return {};
    std::vector<std::uint8_t> der(static_cast<std::size_t>(size));
    // The encoder moves the pointer it is given past the bytes written, so it gets a separate
    // variable.
    unsigned char* cursor = der.data();
    i2d_PUBKEY(handle_->key, &cursor);
    return der;
}

std::optional<PrivateKey> PrivateKey::GenerateRsa(int bits) { return Generate(EVP_PKEY_RSA, bits); }
std::optional<PrivateKey> PrivateKey::GenerateEd25519() { return Generate(EVP_PKEY_ED25519, 0); }

KeyAlgorithm PrivateKey::Algorithm() const { return AlgorithmOf(handle_ ? handle_->key : nullptr); }
int PrivateKey::SizeInBits() const { return BitsOf(handle_ ? handle_->key : nullptr); }

// Each Handle frees its key when destroyed, so the second Handle needs a reference of its own;
// without it the same reference would be released twice.
PublicKey PrivateKey::GetPublicKey() const {
    // The private key object also serves as its public half; sharing the handle keeps it alive.
    EVP_PKEY_up_ref(handle_->key);
    return PublicKey(std::make_shared<PublicKey::Handle>(handle_->key));
}

std::vector<std::uint8_t> PrivateKey::SignRsaSha256(std::span<const std::uint8_t> digest) const {
    if (!IsRsa() || digest.size() != 32) return {};
    EVP_PKEY_CTX* context = RsaSha256Context(handle_->key, true);
    if (context == nullptr) return {};
    std::size_t length = 0;
    std::vector<std::uint8_t> signature;
    // The first call asks for the largest possible length, 256 bytes for a 2048-bit key. The
    // second signs and stores the actual length, to which the vector is then cut.
    if (EVP_PKEY_sign(context, nullptr, &length, digest.data(), digest.size()) == 1) {
        signature.resize(length);
        if (EVP_PKEY_sign(context, signature.data(), &length, digest.data(), digest.size()) == 1)
            signature.resize(length);
        else
            signature.clear();
    }
    EVP_PKEY_CTX_free(context);
    return signature;
}

}  // namespace scrivora::platform
