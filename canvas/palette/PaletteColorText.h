#pragma once
// The texts of the colour editor: "r, g, b" in 8-bit decimals and the 0xRRGGBB value in
// upper-case hexadecimal without leading zeros (pure blue is "FF"), and the parsers of
// what the player types into those fields. A text that does not parse gives none and
// changes nothing.
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/UiMath.h"

namespace scrivora {

class PaletteColorText {
public:
    static std::string RGBText(const platform::Color& c);
    static std::string HexText(const platform::Color& c);
    // Trimmed and lower-cased; one leading "#" dropped, then a leading "0x"; the rest a
    // hexadecimal number (blanks around it allowed) whose low 24 bits are 0xRRGGBB.
    static std::optional<platform::Color> ParseHex(std::string_view text);
    // Exactly three comma-separated decimal integers 0..255 (blanks around each allowed).
    static std::optional<platform::Color> ParseRGB(std::string_view text);
};

}  // namespace scrivora
