// The AES-128 block cipher through OpenSSL, one block at a time.
#include "platform/crypto/AesBlock.h"

#include <openssl/evp.h>

#include <climits>

namespace scrivora::platform {

struct Aes128Block::Context {
    EVP_CIPHER_CTX* cipher = EVP_CIPHER_CTX_new();
    ~Context() { EVP_CIPHER_CTX_free(cipher); }
};

Aes128Block::Aes128Block(std::span<const std::uint8_t> key) {
    if (key.size() != 16) return;
    auto context = std::make_unique<Context>();
    // An early return leaves context_ null, and the local context frees whatever was allocated, so
    // a non-null context_ means the setup succeeded in full.
    if (context->cipher == nullptr ||
        EVP_EncryptInit_ex(context->cipher, EVP_aes_128_ecb(), nullptr, key.data(), nullptr) != 1 ||
        EVP_CIPHER_CTX_set_padding(context->cipher, 0) != 1)
        return;
    context_ = std::move(context);
}

// Defined here because unique_ptr can delete Context only where the type is complete.
Aes128Block::~Aes128Block() = default;

bool Aes128Block::Encrypt(std::span<const std::uint8_t> input, std::span<std::uint8_t> output) {
    // OpenSSL takes the length as an int, hence the upper bound. 32 bytes pass; 20 are refused
    // before anything is written.
    if (!context_ || input.size() != output.size() || input.size() % kBlockBytes != 0 || input.size() > INT_MAX)
        return false;
    if (input.empty()) return true;
    int written = 0;
    return EVP_EncryptUpdate(context_->cipher, output.data(), &written, input.data(), static_cast<int>(input.size())) ==
               1 &&
           written == static_cast<int>(input.size());
}

}  // namespace scrivora::platform
