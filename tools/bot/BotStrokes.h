#pragma once
// What a bot draws: strokes as point lists in the canvas's own 0..1 square (0,0 bottom
// left), either seeded random ones or read from a stroke file. The file has one stroke per
// line, points "x,y" separated by spaces; '#' starts a comment line, blank lines are
// skipped. A file outside the limits or with a value outside 0..1 is refused whole.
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
using Stroke = std::vector<StrokePoint>;

constexpr std::size_t kMaxStrokes = 64;
constexpr std::size_t kMaxStrokePoints = 256;

// `count` strokes of 2 to 6 points each, all inside the square's inner 80%.
std::vector<Stroke> RandomStrokes(std::mt19937& random, int count);
// Nothing, with the line and reason in `error`, for a malformed file.
std::optional<std::vector<Stroke>> ParseStrokes(std::string_view text, std::string& error);

}  // namespace scrivora::bot
