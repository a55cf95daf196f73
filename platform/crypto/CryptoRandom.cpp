// Random bytes and GUID texts from the system's generator through OpenSSL.
#include "platform/crypto/CryptoRandom.h"

#include <openssl/err.h>
#include <openssl/rand.h>

#include <array>
#include <climits>

namespace scrivora::platform {

bool FillRandomBytes(std::span<std::uint8_t> out, std::string* error) {
    std::size_t done = 0;
    while (done < out.size()) {
        // RAND_bytes takes an int count, so larger requests are filled piece by piece. An empty
        // span skips the loop and succeeds.
        const std::size_t chunk = std::min<std::size_t>(out.size() - done, INT_MAX);
        if (RAND_bytes(out.data() + done, static_cast<int>(chunk)) != 1) {
            if (error != nullptr) {
                char text[256];
                ERR_error_string_n(ERR_get_error(), text, sizeof(text));
                *error = std::string("random source failed: ") + text;
            }
            // Pieces filled before the failure stay in `out`, so the caller must not use its
            // content after false.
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

std::optional<std::string> RandomGuidText(std::string* error) {
    std::array<std::uint8_t, 16> bytes{};
    if (!FillRandomBytes(bytes, error)) return std::nullopt;
    // Only the upper half of the byte is replaced: AB becomes 4B.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    // The top two bits become 10, so FF becomes BF and the first digit of the fourth group is 8,
    // 9, a or b.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Two digits per byte put the hyphens at text positions 8, 13, 18 and 23, the ones
        // IsGuidText expects.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0F];
    }
    return text;
}

// Checks the shape only; the version and variant digits may be any hexadecimal digit.
bool IsGuidText(std::string_view text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

}  // namespace scrivora::platform
