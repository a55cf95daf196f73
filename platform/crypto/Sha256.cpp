// SHA-256 and HMAC through OpenSSL; an empty key is passed as non-null, since null means "reuse the
// last key".
#include "platform/crypto/Sha256.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <stdexcept>

namespace scrivora::platform {

struct Sha256::State {
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    // A constructor that throws never gets its destructor run, so the context is freed by hand
    // first; freeing null does nothing.
    State() {
        if (context == nullptr || EVP_DigestInit_ex(context, EVP_sha256(), nullptr) != 1) {
            EVP_MD_CTX_free(context);
            throw std::bad_alloc();
        }
    }
    // Copies the running hash, not just the algorithm. After hashing "ab", a copy can go on with
    // "c" and the original with "d", each reaching its own digest.
    State(const State& other) : context(EVP_MD_CTX_new()) {
        if (context == nullptr || EVP_MD_CTX_copy_ex(context, other.context) != 1) {
            EVP_MD_CTX_free(context);
            throw std::bad_alloc();
        }
    }
    State& operator=(const State&) = delete;
    ~State() { EVP_MD_CTX_free(context); }
};

Sha256::Sha256() : state_(std::make_unique<State>()) {}
// The destructor and the moves are defaulted here because State is complete only in this file.
Sha256::~Sha256() = default;
Sha256::Sha256(const Sha256& other) : state_(std::make_unique<State>(*other.state_)) {}
Sha256& Sha256::operator=(const Sha256& other) {
    // The new state is built before the old one is dropped, so if the copy throws, this hash keeps
    // what it had.
    if (this != &other) state_ = std::make_unique<State>(*other.state_);
    return *this;
}
Sha256::Sha256(Sha256&&) noexcept = default;
Sha256& Sha256::operator=(Sha256&&) noexcept = default;

void Sha256::Update(std::span<const std::uint8_t> data) {
    if (!state_) state_ = std::make_unique<State>();  // a moved-from hash starts over
    EVP_DigestUpdate(state_->context, data.data(), data.size());
}

void Sha256::Update(std::string_view text) {
    Update(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

Sha256Digest Sha256::Final() {
    // With no state or no data added, the result is the digest of empty input.
    if (!state_) state_ = std::make_unique<State>();
    Sha256Digest digest{};
    unsigned int length = 0;
    EVP_DigestFinal_ex(state_->context, digest.data(), &length);
    // A finished context accepts no more data until it is initialised again, so this makes the
    // object ready for the next message.
    EVP_DigestInit_ex(state_->context, EVP_sha256(), nullptr);
    return digest;
}

Sha256Digest Sha256::Hash(std::span<const std::uint8_t> data) {
    Sha256Digest digest{};
    unsigned int length = 0;
    // Hashes in one call, without a Sha256 object or its state.
    EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_sha256(), nullptr);
    return digest;
}

Sha256Digest Sha256::Hash(std::string_view text) {
    return Hash(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::vector<std::uint8_t> Hmac(HmacHash hash, std::span<const std::uint8_t> key, std::span<const std::uint8_t> data) {
    // Sha256 gives a 32-byte result; another value selects SHA-1 with 20 bytes.
    const EVP_MD* md = hash == HmacHash::Sha256 ? EVP_sha256() : EVP_sha1();
    std::vector<std::uint8_t> mac(static_cast<std::size_t>(EVP_MD_get_size(md)));
    unsigned int length = 0;
    // A non-null key pointer even for an empty key: OpenSSL treats null as "reuse the last key".
    static const std::uint8_t kEmpty = 0;
    HMAC(md, key.empty() ? &kEmpty : key.data(), static_cast<int>(key.size()), data.data(), data.size(), mac.data(),
         &length);
    mac.resize(length);
    return mac;
}

Sha256Digest HmacSha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data) {
    const std::vector<std::uint8_t> mac = Hmac(HmacHash::Sha256, key, data);
    Sha256Digest digest{};
    // The 32 bytes of an HMAC with SHA-256 fill the digest exactly.
    std::copy(mac.begin(), mac.end(), digest.begin());
    return digest;
}

}  // namespace scrivora::platform
