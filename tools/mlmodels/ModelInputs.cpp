// Puts stroke files on the ML canvas as a player's strokes are, and reads the model's input grid
// back.
#include "tools/mlmodels/ModelInputs.h"

#include <algorithm>
#include <charconv>

namespace scrivora::mlmodels {

std::vector<LineInformation> CanvasStrokes(std::string_view text) {
    std::vector<LineInformation> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view row = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (row.empty() || row.front() == '#') continue;
        LineInformation line;
        line.IsNormalized = true;
        line.AspectRatio = kCanvasAspect;
        line.BrushSize = kDefaultBrush;
        line.Ident = static_cast<std::int32_t>(lines.size());
        line.SortingOrder = static_cast<std::int16_t>(lines.size());
        const char* at = row.data();
        const char* stop = row.data() + row.size();
        while (at < stop) {
            float x = 0, y = 0;
            auto [comma, ex] = std::from_chars(at, stop, x);
            if (ex != std::errc() || comma == stop || *comma != ',') break;
            auto [next, ey] = std::from_chars(comma + 1, stop, y);
            if (ey != std::errc()) break;
            line.Points.push_back({x, y});
            at = next;
            while (at < stop && (*at == ' ' || *at == '\t' || *at == '\r')) ++at;
        }
        if (line.Points.size() >= 2) lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<float> InkGrid(const std::vector<float>& tensor) {
    std::vector<float> grid(static_cast<std::size_t>(kInkGrid * kInkGrid), 0.0f);
    const int side = kInkGrid * kInkBlock;
    if (tensor.size() != static_cast<std::size_t>(side * side * 3)) return grid;
    const float* in = tensor.data();
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x, in += 3) {
            const float ink = 1.0f - (in[0] + in[1] + in[2]) / 765.0f;
            float& cell = grid[static_cast<std::size_t>((y / kInkBlock) * kInkGrid + x / kInkBlock)];
            cell = std::max(cell, ink);
        }
    }
    return grid;
}

}  // namespace scrivora::mlmodels
