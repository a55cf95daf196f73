// X25519 key agreement through OpenSSL; an all-zero result from a low-order peer key is refused.
#include "platform/crypto/X25519.h"

#include <openssl/evp.h>

#include <memory>

#include "platform/crypto/CryptoRandom.h"
#include "platform/crypto/SecureMemory.h"

namespace scrivora::platform {

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using KeyContext = std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)>;

// Wraps the raw 32 bytes in an OpenSSL key object that frees itself. When OpenSSL fails it returns
// null and the pointer is empty, so both callers test it before use.
Key PrivateKey(const X25519Key& bytes) {
    return Key(EVP_PKEY_new_raw_private_key(EVP_PKEY_X25519, nullptr, bytes.data(), bytes.size()), EVP_PKEY_free);
}

}  // namespace

// Only the private half is wiped; the public half needs no secrecy.
X25519KeyPair::~X25519KeyPair() { SecureZero(privateKey); }

std::optional<X25519KeyPair> X25519Generate() {
    X25519KeyPair pair;
    if (!FillRandomBytes(pair.privateKey)) return std::nullopt;
    auto publicKey = X25519PublicFromPrivate(pair.privateKey);
    if (!publicKey) return std::nullopt;
    pair.publicKey = *publicKey;
    // The declared destructor suppresses the implicit move, so the pair is copied into the
    // optional and the local one is wiped on leaving.
    return pair;
}

std::optional<X25519Key> X25519PublicFromPrivate(const X25519Key& privateKey) {
    Key key = PrivateKey(privateKey);
    if (!key) return std::nullopt;
    X25519Key publicKey{};
    // The length goes in as the buffer's capacity and comes back as the bytes written, so it must
    // be checked again after the call.
    std::size_t length = publicKey.size();
    if (EVP_PKEY_get_raw_public_key(key.get(), publicKey.data(), &length) != 1 || length != publicKey.size()) {
        return std::nullopt;
    }
    return publicKey;
}

std::optional<X25519Key> X25519Shared(const X25519Key& privateKey, const X25519Key& peerPublicKey) {
    Key own = PrivateKey(privateKey);
    Key peer(EVP_PKEY_new_raw_public_key(EVP_PKEY_X25519, nullptr, peerPublicKey.data(), peerPublicKey.size()),
             EVP_PKEY_free);
    if (!own || !peer) return std::nullopt;
    // The calls below depend on this order: init, then the peer, then derive. The first failure
    // short-circuits the rest.
    KeyContext context(EVP_PKEY_CTX_new(own.get(), nullptr), EVP_PKEY_CTX_free);
    X25519Key shared{};
    std::size_t length = shared.size();
    // OpenSSL refuses a result of all zeros, which a low-order peer key produces.
    if (!context || EVP_PKEY_derive_init(context.get()) != 1 ||
        EVP_PKEY_derive_set_peer(context.get(), peer.get()) != 1 ||
        EVP_PKEY_derive(context.get(), shared.data(), &length) != 1 || length != shared.size()) {
        return std::nullopt;
    }
    return shared;
}

}  // namespace scrivora::platform
