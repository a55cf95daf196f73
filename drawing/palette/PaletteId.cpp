/*
 * Makes random 36-character ids and checks the text form of ids, both holding to the same
 * lower-case layout with dashes at fixed places.
 */
#include "drawing/palette/PaletteId.h"

#include <array>
#include <cstdint>

#include "core/LogHelper.h"
#include "platform/crypto/CryptoRandom.h"

namespace scrivora {

std::optional<std::string> PaletteId::New() {
    std::array<std::uint8_t, 16> bytes{};
    std::string error;
    // Without random bytes there is no id at all: the error is logged and the caller gets an empty
    // optional.
    if (!platform::FillRandomBytes(bytes, &error)) {
        LogHelper::Error("Could not create a palette id: " + error);
        return std::nullopt;
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0F];
    }
    return text;
}

// Checks layout only: upper-case hex is refused, while the version and variant digits that New
// sets are not looked at.
bool PaletteId::IsValid(std::string_view id) {
    if (id.size() != 36) return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        const char c = id[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

}  // namespace scrivora
