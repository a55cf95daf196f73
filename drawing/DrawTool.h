#pragma once
// The drawing module's tools, by their numbers.
#include <cstdint>

namespace scrivora {

enum class DrawTool : std::uint8_t {
    Brush = 0,
    Eraser = 1,
    Dropper = 2,
    Fill = 3,
    Shape = 4,
    MultiEraser = 5,
    TipEx = 6
};

}  // namespace scrivora
