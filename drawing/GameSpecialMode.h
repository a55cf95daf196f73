#pragma once
// The stroke mode of a match: invisible strokes fade out, weight strokes fall onto a
// ground line, pixel art draws on a grid. Drawing owns it (elements and canvases act on
// it); the match settings above carry it on the wire.
#include <cstdint>

namespace scrivora {

enum class GameSpecialMode : std::int32_t { Normal = 0, Invisible = 1, Weight = 2, PixelArt = 3 };

}  // namespace scrivora
