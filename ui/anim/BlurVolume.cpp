// The dialog background blur: a separable box blur with clamped edges on a downsampled copy, scaled
// by the blur weight.
#include "ui/anim/BlurVolume.h"

#include <algorithm>
#include <array>

namespace scrivora {

namespace {

// Averages the image into cells of this many pixels a side, blurs the cells along rows and then
// columns, and mixes the result back into the full-size pixels. Working on cells makes a small
// radius reach far at little cost.
constexpr int kFactor = 4;

std::array<float, 4> Unpack(std::uint32_t p) {
    return {float(p >> 24 & 0xFF), float(p >> 16 & 0xFF), float(p >> 8 & 0xFF), float(p & 0xFF)};
}

std::uint32_t Pack(const std::array<float, 4>& c) {
    std::uint32_t out = 0;
    // Adding 0.5 before the cut rounds to nearest: 127.6 becomes 128, and 254.7 is held at 255.
    for (float v : c) out = out << 8 | static_cast<std::uint32_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
    return out;
}

}  // namespace

void BlurDownsampled(std::vector<std::uint32_t>& pixels, int width, int height, float weight, int radius) {
    weight = std::clamp(weight, 0.0f, 1.0f);
    if (weight <= 0 || width <= 0 || height <= 0 ||
        pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return;
    // Rounded up so that leftover pixels get a cell: width 10 gives 3 cells, the last covering 2
    // columns. Every cell thus holds at least one pixel and the division by its count is sound.
    const int w = (width + kFactor - 1) / kFactor, h = (height + kFactor - 1) / kFactor;
    std::vector<std::array<float, 4>> small(static_cast<std::size_t>(w * h), {0, 0, 0, 0});
    std::vector<int> counts(static_cast<std::size_t>(w * h), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto i = static_cast<std::size_t>((y / kFactor) * w + x / kFactor);
            const auto c = Unpack(pixels[static_cast<std::size_t>(y * width + x)]);
            for (int k = 0; k < 4; ++k) small[i][k] += c[static_cast<std::size_t>(k)];
            ++counts[i];
        }
    for (std::size_t i = 0; i < small.size(); ++i)
        for (auto& v : small[i]) v /= static_cast<float>(counts[i]);
    // Separable box blur, edges clamped.
    auto pass = [&](bool horizontal) {
        // A separate output keeps the neighbours unblurred while they are still being read.
        std::vector<std::array<float, 4>> out(small.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::array<float, 4> sum{0, 0, 0, 0};
                for (int d = -radius; d <= radius; ++d) {
                    // With radius 2 at x = 0 the columns read are 0, 0, 0, 1, 2: still 5 samples,
                    // so the divisor holds at the edges.
                    const int sx = horizontal ? std::clamp(x + d, 0, w - 1) : x;
                    const int sy = horizontal ? y : std::clamp(y + d, 0, h - 1);
                    const auto& c = small[static_cast<std::size_t>(sy * w + sx)];
                    for (std::size_t k = 0; k < 4; ++k) sum[k] += c[k];
                }
                for (auto& v : sum) v /= static_cast<float>(2 * radius + 1);
                out[static_cast<std::size_t>(y * w + x)] = sum;
            }
        small.swap(out);
    };
    pass(true);
    pass(false);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            auto& p = pixels[static_cast<std::size_t>(y * width + x)];
            const auto original = Unpack(p);
            const auto& blurred = small[static_cast<std::size_t>((y / kFactor) * w + x / kFactor)];
            std::array<float, 4> mixed{};
            // Weight 0.25 takes 200 towards a blurred 100 as far as 175.
            for (std::size_t k = 0; k < 4; ++k) mixed[k] = original[k] + (blurred[k] - original[k]) * weight;
            p = Pack(mixed);
        }
}

}  // namespace scrivora
