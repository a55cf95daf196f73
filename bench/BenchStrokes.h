#pragma once
// A finished stroke as a drawer's canvas hands it over for streaming: 24 normalised
// points across the canvas, brush 6, at a height that varies with its id, so the
// benchmarks that stream strokes or receive them send and draw the same ones.
#include <cstdint>
#include <string>

#include "drawing/LineInformation.h"

namespace scrivora::bench {

inline LineInformation StreamedStroke(std::int32_t id, const std::string& owner) {
    LineInformation line;
    line.Ident = id;
    line.Owner = owner;
    line.IsNormalized = true;
    line.BrushSize = 6;
    for (int i = 0; i < 24; ++i)
        line.Points.emplace_back(0.05f + 0.03f * static_cast<float>(i), 0.1f + 0.0013f * static_cast<float>(id % 600));
    return line;
}

}  // namespace scrivora::bench
