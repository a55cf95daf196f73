// Makes the bot's strokes, seeded random or read from a stroke file, in the canvas's 0..1 square.
#include "tools/bot/BotStrokes.h"

#include <charconv>
#include <cmath>

namespace scrivora::bot {

namespace {

// Builds stroke lists in two ways: RandomStrokes draws them from the caller's generator,
// ParseStrokes reads them from text one line at a time. The parser takes a line's tools first and
// its points after, and passes the values to ReadInt and ReadUnit, which accept a token only when
// all of it is a number in range. The first bad line ends the parse, and the strokes read before
// it are not returned. Nothing is kept between calls.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The number must reach the end of the text, so "0.5x", "+0.5" and an empty text are refused.
// `out` may be written even on failure: "1.5" stores 1.5 and returns false.
bool ReadUnit(std::string_view text, float& out) {
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && at == end && std::isfinite(out) && out >= 0.0f && out <= 1.0f;
}

bool ReadInt(std::string_view text, int low, int high, int& out) {
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && at == end && out >= low && out <= high;
}

}  // namespace

// The order of the draws is part of the result: first swatch, then per stroke its size, its point
// count and each x before its y. Moving one changes what a given seed draws. A count of zero or
// less gives an empty list.
std::vector<Stroke> RandomStrokes(std::mt19937& random, int count) {
    std::uniform_real_distribution<float> unit(0.1f, 0.9f);
    std::uniform_int_distribution<int> points(2, 6);
    std::uniform_int_distribution<int> swatch(0, kSwatches - 1), size(kMinBrushSize, 20);
    const int first = swatch(random);
    std::vector<Stroke> strokes;
    for (int s = 0; s < count; ++s) {
        Stroke stroke;
        // With first = 3 the strokes get swatches 3, 0, 1, 2 and then 3 again, so neighbours
        // always differ.
        stroke.swatch = (first + s) % kSwatches;
        stroke.brushSize = size(random);
        const int n = points(random);
        for (int p = 0; p < n; ++p) stroke.push_back({unit(random), unit(random)});
        strokes.push_back(std::move(stroke));
    }
    return strokes;
}

std::optional<std::vector<Stroke>> ParseStrokes(std::string_view text, std::string& error) {
    std::vector<Stroke> strokes;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        // A last line without a newline needs its own case: npos + 1 wraps to 0, which would hand
        // back the same text forever.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        const auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            return std::nullopt;
        };
        // Tested after the skip above, so comments and blank lines may still follow the 64th
        // stroke.
        if (strokes.size() == kMaxStrokes) return fail("more than " + std::to_string(kMaxStrokes) + " strokes");
        Stroke stroke;
        while (!line.empty()) {
            const std::size_t space = line.find_first_of(" \t");
            const std::string_view point = line.substr(0, space);
            line = space == std::string_view::npos ? std::string_view{} : Trim(line.substr(space));
            // The tools come before the first point.
            if (stroke.empty() && point.starts_with('@')) {
                // "@2" is read as 2. A repeated tool overrides the earlier one; after the first
                // point it is parsed as a point and refused.
                if (!ReadInt(point.substr(1), 0, kSwatches - 1, stroke.swatch))
                    return fail("a colour is '@N' with N in 0.." + std::to_string(kSwatches - 1));
                continue;
            }
            if (stroke.empty() && point.starts_with("size=")) {
                if (!ReadInt(point.substr(5), kMinBrushSize, kMaxBrushSize, stroke.brushSize))
                    return fail("a brush size is 'size=N' with N in " + std::to_string(kMinBrushSize) + ".." +
                                std::to_string(kMaxBrushSize));
                continue;
            }
            const std::size_t comma = point.find(',');
            StrokePoint p;
            if (comma == std::string_view::npos || !ReadUnit(point.substr(0, comma), p.x) ||
                !ReadUnit(point.substr(comma + 1), p.y))
                return fail("a point is not 'x,y' with both in 0..1");
            if (stroke.size() == kMaxStrokePoints)
                return fail("more than " + std::to_string(kMaxStrokePoints) + " points");
            stroke.push_back(p);
        }
        // Reached by a line with tools only, such as "@1 size=5".
        if (stroke.empty()) return fail("a stroke has no points");
        strokes.push_back(std::move(stroke));
    }
    if (strokes.empty()) {
        error = "no strokes";
        return std::nullopt;
    }
    return strokes;
}

}  // namespace scrivora::bot
