/*
 * Wraps an OpenSSL key so that one reference to it is released when the handle goes, with separate
 * handle types for public and private keys.
 */
#pragma once
// The OpenSSL key behind PublicKey and PrivateKey (platform-internal).
#include <openssl/evp.h>

#include "platform/crypto/AsymmetricKey.h"

namespace scrivora::platform {

struct KeyHandleBase {
    explicit KeyHandleBase(EVP_PKEY* owned) : key(owned) {}
    ~KeyHandleBase() { EVP_PKEY_free(key); }
    // A copy would release the same reference twice.
    KeyHandleBase(const KeyHandleBase&) = delete;
    KeyHandleBase& operator=(const KeyHandleBase&) = delete;
    EVP_PKEY* key;
};

struct PublicKey::Handle : KeyHandleBase {
    using KeyHandleBase::KeyHandleBase;
};
struct PrivateKey::Handle : KeyHandleBase {
    using KeyHandleBase::KeyHandleBase;
};

}  // namespace scrivora::platform
