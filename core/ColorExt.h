#pragma once
// Colours packed as 0xRRGGBB (alpha never packed; bits 24..31 are 0 when written and
// ignored when read). Float components become bytes in single precision with exact
// halves rounded to even, as every peer does it: (0.3, 0.5, 0.9) packs to 76/128/230.
#include <cstdint>

#include "platform/ui/UiMath.h"

namespace scrivora {

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr bool operator==(const Color32&) const = default;
};

class ColorExt {
public:
    using Color = platform::Color;

    static constexpr std::int32_t ToHex(Color32 c) { return (c.r << 16) | (c.g << 8) | c.b; }
    static std::int32_t ToHex(const Color& color) { return ToHex(ToColor32(color)); }
    static constexpr Color32 FromHex32(std::int32_t hexVal) {
        return {static_cast<std::uint8_t>((hexVal >> 16) & 0xFF), static_cast<std::uint8_t>((hexVal >> 8) & 0xFF),
                static_cast<std::uint8_t>(hexVal & 0xFF), 255};
    }
    static Color FromHex(std::int32_t hexVal);
    // Grey but neither black nor white: r, g, b within 0.001 and 0.001 < r < 0.999.
    static bool IsGreyScale(const Color& color);

    // Clamp to 0..1, times 255 in float, round half to even. NaN becomes 0.
    static std::uint8_t ComponentToByte(float component);
    static Color32 ToColor32(const Color& color);
};

}  // namespace scrivora
