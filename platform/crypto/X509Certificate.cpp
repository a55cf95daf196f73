// Decodes peers' DER certificates (trailing bytes refused) and makes self-signed ones through
// OpenSSL.
#include "platform/crypto/X509Certificate.h"

#include <openssl/x509.h>

#include <climits>

#include "platform/crypto/AsymmetricKeyHandle.h"

namespace scrivora::platform {
namespace {

// Encodes in two passes: with a null target i2d_X509 only reports the size, then it fills the
// buffer. An empty result means failure.
std::vector<std::uint8_t> EncodeCertificate(X509* certificate) {
    const int size = i2d_X509(certificate, nullptr);
    if (size <= 0) return {};
    std::vector<std::uint8_t> der(static_cast<std::size_t>(size));
    // i2d_X509 moves the pointer it is given past the written bytes, so it gets a separate cursor.
    unsigned char* cursor = der.data();
    i2d_X509(certificate, &cursor);
    return der;
}

}  // namespace

std::optional<X509Certificate> X509Certificate::Decode(std::span<const std::uint8_t> der) {
    // The size bound keeps the cast to long below in range where long has 32 bits.
    if (der.empty() || der.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    const unsigned char* cursor = der.data();
    X509* certificate = d2i_X509(nullptr, &cursor, static_cast<long>(der.size()));
    if (certificate == nullptr) return std::nullopt;
    // Trailing bytes after the certificate make the input something else than one certificate.
    const bool whole = cursor == der.data() + der.size();
    // X509_get_pubkey hands out a reference of its own, so the key outlives the certificate freed
    // on the next line. Null covers both trailing bytes and a key OpenSSL cannot read.
    EVP_PKEY* key = whole ? X509_get_pubkey(certificate) : nullptr;
    X509_free(certificate);
    if (key == nullptr) return std::nullopt;
    return X509Certificate(std::vector<std::uint8_t>(der.begin(), der.end()),
                           PublicKey(std::make_shared<PublicKey::Handle>(key)));
}

std::optional<X509Certificate> X509Certificate::CreateSelfSigned(const PrivateKey& key, const std::string& commonName,
                                                                 int validDays, const std::string& organization) {
    if (!key.GetHandle()) return std::nullopt;
    EVP_PKEY* pkey = key.GetHandle()->key;
    X509* certificate = X509_new();
    if (certificate == nullptr) return std::nullopt;
    // The name belongs to the certificate: entries added to it change the subject in place, and it
    // is not freed separately.
    X509_NAME* name = X509_get_subject_name(certificate);
    // The chain stops at the first failure. Version 2 is the encoding of X.509 v3, and 365 days
    // become 31,536,000 seconds. The issuer is copied from the subject, so it must follow the name
    // entries, and signing comes last because the signature covers all the fields. A key that is
    // not RSA gets a null digest, which Ed25519 requires.
    const bool ok =
        X509_set_version(certificate, 2) == 1 && ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1) == 1 &&
        X509_gmtime_adj(X509_getm_notBefore(certificate), 0) != nullptr &&
        X509_gmtime_adj(X509_getm_notAfter(certificate), 60L * 60 * 24 * validDays) != nullptr &&
        X509_set_pubkey(certificate, pkey) == 1 &&
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                                   reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0) == 1 &&
        (organization.empty() ||
         X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8,
                                    reinterpret_cast<const unsigned char*>(organization.c_str()), -1, -1, 0) == 1) &&
        X509_set_issuer_name(certificate, name) == 1 &&
        X509_sign(certificate, pkey, key.IsRsa() ? EVP_sha256() : nullptr) > 0;
    std::vector<std::uint8_t> der = ok ? EncodeCertificate(certificate) : std::vector<std::uint8_t>{};
    X509_free(certificate);
    if (der.empty()) return std::nullopt;
    // Decoding the fresh bytes builds the result just as for a peer's certificate, with a handle
    // read from the certificate that has only the public key.
    return Decode(der);
}

}  // namespace scrivora::platform
