// Packs and unpacks 0xRRGGBB colours; components become bytes in single precision, since double
// rounds some of them differently.
#include "core/ColorExt.h"

#include <cmath>

namespace scrivora {

std::uint8_t ColorExt::ComponentToByte(float component) {
    if (std::isnan(component)) return 0;
    const float clamped = component < 0.0f ? 0.0f : (component > 1.0f ? 1.0f : component);
    // Must stay in float: in double 0.3 * 255 rounds to 77 instead of 76.
    const float scaled = clamped * 255.0f;
    return static_cast<std::uint8_t>(std::nearbyint(scaled));  // default mode: half to even
}

Color32 ColorExt::ToColor32(const Color& color) {
    return {ComponentToByte(color.r), ComponentToByte(color.g), ComponentToByte(color.b), ComponentToByte(color.a)};
}

ColorExt::Color ColorExt::FromHex(std::int32_t hexVal) {
    const Color32 c = FromHex32(hexVal);
    return {static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f, static_cast<float>(c.b) / 255.0f, 1.0f};
}

bool ColorExt::IsGreyScale(const Color& color) {
    return std::fabs(color.r - color.g) < 0.001f && std::fabs(color.g - color.b) < 0.001f && color.r > 0.001f &&
           color.r < 0.999f;
}

}  // namespace scrivora
