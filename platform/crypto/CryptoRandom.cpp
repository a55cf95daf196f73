#include "platform/crypto/CryptoRandom.h"

#include <openssl/err.h>
#include <openssl/rand.h>

#include <climits>

namespace scrivora::platform {

bool FillRandomBytes(std::span<std::uint8_t> out, std::string* error) {
    std::size_t done = 0;
    while (done < out.size()) {
        const std::size_t chunk = std::min<std::size_t>(out.size() - done, INT_MAX);
        if (RAND_bytes(out.data() + done, static_cast<int>(chunk)) != 1) {
            if (error != nullptr) {
                char text[256];
                ERR_error_string_n(ERR_get_error(), text, sizeof(text));
                *error = std::string("random source failed: ") + text;
            }
            return false;
        }
        done += chunk;
    }
    return true;
}

std::optional<std::vector<std::uint8_t>> RandomBytes(std::size_t count, std::string* error) {
    std::vector<std::uint8_t> bytes(count);
    if (!FillRandomBytes(bytes, error)) return std::nullopt;
    return bytes;
}

}  // namespace scrivora::platform
