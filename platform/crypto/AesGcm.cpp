// AES-GCM seal and open through OpenSSL; a bad key or nonce size gives no context and fails.
#include "platform/crypto/AesGcm.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>

namespace scrivora::platform {

namespace {

using Context = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The key length alone picks the cipher; other lengths, 24 bytes among them, give null, which
// Start turns into a null context.
const EVP_CIPHER* CipherFor(std::size_t keyBytes) {
    if (keyBytes == 16) return EVP_aes_128_gcm();
    if (keyBytes == 32) return EVP_aes_256_gcm();
    return nullptr;
}

// Sets up a context for one seal or open; null on a bad key or nonce size.
Context Start(bool encrypt, std::span<const std::uint8_t> key, std::span<const std::uint8_t> nonce,
              std::span<const std::uint8_t> additionalData) {
    // The deleter is set from the start, so a context that is later allocated is freed on
    // whichever path the caller leaves.
    Context context(nullptr, EVP_CIPHER_CTX_free);
    const EVP_CIPHER* cipher = CipherFor(key.size());
    if (cipher == nullptr || nonce.size() != kAesGcmNonceBytes || additionalData.size() > INT_MAX) return context;
    context.reset(EVP_CIPHER_CTX_new());
    if (!context) return context;
    int ignored = 0;
    // The order matters. The cipher is chosen first without a key, so that the nonce length can be
    // set before the nonce is handed over with the key. Additional data goes in last but before
    // any text; the null output pointer tells OpenSSL to authenticate it without producing output.
    const bool ok =
        EVP_CipherInit_ex(context.get(), cipher, nullptr, nullptr, nullptr, encrypt ? 1 : 0) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(nonce.size()), nullptr) == 1 &&
        EVP_CipherInit_ex(context.get(), nullptr, nullptr, key.data(), nonce.data(), encrypt ? 1 : 0) == 1 &&
        (additionalData.empty() || EVP_CipherUpdate(context.get(), nullptr, &ignored, additionalData.data(),
                                                    static_cast<int>(additionalData.size())) == 1);
    if (!ok) context.reset();
    return context;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> AesGcmSeal(std::span<const std::uint8_t> key,
                                                    std::span<const std::uint8_t> nonce,
                                                    std::span<const std::uint8_t> additionalData,
                                                    std::span<const std::uint8_t> plaintext) {
    // Leaves room for the tag, so that the text length and the full sealed length both fit an int.
    if (plaintext.size() > INT_MAX - kAesGcmTagBytes) return std::nullopt;
    Context context = Start(true, key, nonce, additionalData);
    if (!context) return std::nullopt;
    // One buffer takes both parts: 5 bytes of plaintext give 21 bytes, with the tag starting at
    // offset 5.
    std::vector<std::uint8_t> sealed(plaintext.size() + kAesGcmTagBytes);
    int written = 0;
    int finalWritten = 0;
    // The tag exists only once the final step has run, so it is fetched last. GCM works as a
    // stream, so the ciphertext is as long as the plaintext and the final step adds no bytes.
    if ((!plaintext.empty() && EVP_CipherUpdate(context.get(), sealed.data(), &written, plaintext.data(),
                                                static_cast<int>(plaintext.size())) != 1) ||
        EVP_CipherFinal_ex(context.get(), sealed.data() + written, &finalWritten) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kAesGcmTagBytes),
                            sealed.data() + plaintext.size()) != 1) {
        return std::nullopt;
    }
    return sealed;
}

std::optional<std::vector<std::uint8_t>> AesGcmOpen(std::span<const std::uint8_t> key,
                                                    std::span<const std::uint8_t> nonce,
                                                    std::span<const std::uint8_t> additionalData,
                                                    std::span<const std::uint8_t> sealed) {
    // Exactly 16 bytes is valid input: a tag over an empty plaintext, which opens to an empty
    // vector rather than to nothing.
    if (sealed.size() < kAesGcmTagBytes || sealed.size() > INT_MAX) return std::nullopt;
    Context context = Start(false, key, nonce, additionalData);
    if (!context) return std::nullopt;
    // The reverse of the layout in AesGcmSeal: 21 sealed bytes are 5 of ciphertext and then the
    // tag.
    const std::size_t length = sealed.size() - kAesGcmTagBytes;
    std::vector<std::uint8_t> plain(length);
    // OpenSSL wants a writable tag buffer.
    std::uint8_t tag[kAesGcmTagBytes];
    std::copy(sealed.begin() + static_cast<std::ptrdiff_t>(length), sealed.end(), tag);
    int written = 0;
    int finalWritten = 0;
    // Decryption fills `plain` before its origin is proven; the check happens in the final step,
    // which needs the expected tag set beforehand. That is why `plain` may leave this function
    // only after the final step has returned 1.
    if ((length != 0 &&
         EVP_CipherUpdate(context.get(), plain.data(), &written, sealed.data(), static_cast<int>(length)) != 1) ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kAesGcmTagBytes), tag) != 1 ||
        EVP_CipherFinal_ex(context.get(), plain.data() + written, &finalWritten) != 1) {
        return std::nullopt;  // the tag did not verify: nothing of the plaintext is handed out
    }
    return plain;
}

}  // namespace scrivora::platform
