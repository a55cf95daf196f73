#pragma once
// What a bot draws: strokes as point lists in the canvas's own 0..1 square (0,0 bottom
// left), either seeded random ones or read from a stroke file. The file has one stroke per
// line, points "x,y" separated by spaces; '#' starts a comment line, blank lines are
// skipped. A line may begin with the tools for its stroke: "@N" picks the palette's
// colour N (0..3), "size=N" the brush size (2..35). A file outside the limits or with a
// value outside its range is refused whole.
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace scrivora::bot {

struct StrokePoint {
    float x = 0;
    float y = 0;
};
// The points, with the colour swatch and brush size to pick before drawing them.
struct Stroke : std::vector<StrokePoint> {
    using std::vector<StrokePoint>::vector;
    int swatch = -1;    // none: the colour stays
    int brushSize = 0;  // 0: the size stays
};

constexpr int kSwatches = 4;
constexpr int kMinBrushSize = 2, kMaxBrushSize = 35;

constexpr std::size_t kMaxStrokes = 64;
constexpr std::size_t kMaxStrokePoints = 256;

// `count` strokes of 2 to 6 points each, all inside the square's inner 80%, each with a
// seeded brush size and the next swatch after a seeded first (two strokes or more use at
// least two colours).
std::vector<Stroke> RandomStrokes(std::mt19937& random, int count);
// Nothing, with the line and reason in `error`, for a malformed file.
std::optional<std::vector<Stroke>> ParseStrokes(std::string_view text, std::string& error);

}  // namespace scrivora::bot
