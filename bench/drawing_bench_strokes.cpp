// Reproducible stroke sets shared by the drawing benchmarks.
#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "drawing/LineInformation.h"

namespace scrivora::bench {

// Random polylines over the world box (-9, -5.15)..(9, 5.15), seeded.
std::vector<LineInformation> RandomStrokes(int count, int pointsPerStroke, std::uint32_t seed) {
    // The standard fixes the engine's sequence but not the distributions' algorithms, so a seed
    // repeats its strokes only with the same standard library.
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> x(-8.5f, 8.5f), y(-4.8f, 4.8f), step(-0.6f, 0.6f);
    std::uniform_int_distribution<int> brush(4, 35), colour(0, 0xFFFFFF);
    std::vector<LineInformation> lines;
    for (int i = 0; i < count; ++i) {
        LineInformation line;
        line.Ident = i + 1;
        line.Owner = "drawer";
        line.BrushSize = static_cast<std::uint8_t>(brush(random));
        line.Color = colour(random);
        // Follows the index up to 32,768 strokes; beyond that the value no longer fits 16 bits.
        line.SortingOrder = static_cast<std::int16_t>(i);
        SerializableV2 p{x(random), y(random)};
        for (int k = 0; k < pointsPerStroke; ++k) {
            line.Points.push_back(p);
            // Braces evaluate left to right, so x always takes its random step before y. A point
            // at x 8.8 stepping by 0.5 stops at 9.0.
            p = {std::clamp(p.x + step(random), -9.0f, 9.0f), std::clamp(p.y + step(random), -5.15f, 5.15f)};
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace scrivora::bench
