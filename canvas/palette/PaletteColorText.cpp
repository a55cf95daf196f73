// Prints and parses the colour editor's "r, g, b" and hexadecimal texts, refusing malformed input.
#include "canvas/palette/PaletteColorText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <vector>

#include "core/ColorExt.h"

namespace scrivora {
namespace {

// Turns colours into the editor's two text forms and typed text back into colours. Both parsers
// trim and lower-case their input, read digits with from_chars and insist that it consumed
// everything, so "12x" gives none instead of 12. Valid channels meet in FromBytes, which produces
// an opaque colour.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// The lambda takes unsigned char because tolower is undefined for negative values, which a plain
// char can hold.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Maps 0 to 0 and 255 to exactly 1; alpha is fixed at 1, as neither text carries it.
platform::Color FromBytes(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1};
}

}  // namespace

std::string PaletteColorText::RGBText(const platform::Color& c) {
    const Color32 c32 = ColorExt::ToColor32(c);
    return std::to_string(c32.r) + ", " + std::to_string(c32.g) + ", " + std::to_string(c32.b);
}

std::string PaletteColorText::HexText(const platform::Color& c) {
    // Unsigned, so no minus sign can appear; 32 bits need at most 8 hexadecimal digits, well
    // within the buffer.
    const auto value = static_cast<std::uint32_t>(ColorExt::ToHex(c));
    char buffer[16];
    // to_chars writes lower-case digits and no terminating zero, hence the end pointer and the
    // conversion below.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, 16).ptr;
    std::string text(buffer, end);
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    return text;
}

std::optional<platform::Color> PaletteColorText::ParseHex(std::string_view text) {
    std::string lowered = Lower(Trim(text));
    std::string_view rest(lowered);
    if (rest.empty()) return std::nullopt;
    // The order matters: "#0xFF" is accepted and "0x#FF" is not. from_chars does not skip a "0x"
    // itself.
    if (rest.front() == '#') rest.remove_prefix(1);
    if (rest.substr(0, 2) == "0x") rest.remove_prefix(2);
    rest = Trim(rest);
    if (rest.empty()) return std::nullopt;
    std::uint32_t value = 0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value, 16);
    // A 32-bit number, as the engine's integer parse takes; only the colour bits count.
    if (ec != std::errc() || end != rest.data() + rest.size()) return std::nullopt;
    // "FF8000" gives 255, 128, 0. Short input counts as a number, so "1FF" is 0, 1, 255, and the
    // top byte of "80FF0000" is ignored.
    return FromBytes((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

std::optional<platform::Color> PaletteColorText::ParseRGB(std::string_view text) {
    const std::string lowered = Lower(Trim(text));
    std::vector<std::string_view> parts;
    std::string_view rest(lowered);
    for (;;) {
        const auto comma = rest.find(',');
        // Without a comma the count is npos and the whole rest is taken. A trailing comma adds an
        // empty fourth part, which the size check refuses.
        parts.push_back(rest.substr(0, comma));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    if (parts.size() != 3) return std::nullopt;
    std::uint32_t channels[3] = {};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string_view part = Trim(parts[i]);
        std::string_view digits = part;
        // from_chars does not accept a plus sign, so a single one is dropped by hand; "++5" still
        // fails.
        if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
        std::int64_t value = -1;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || value < 0 || value > 255)
            return std::nullopt;
        channels[i] = static_cast<std::uint32_t>(value);
    }
    return FromBytes(channels[0], channels[1], channels[2]);
}

}  // namespace scrivora
