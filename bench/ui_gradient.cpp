// Building the radial gradient background: 1920 x 1080 pixels, one distance and four
// channel blends per pixel. It runs once on the frame that starts its screen, so the
// figure is a frame's worth of budget (goal: under 30 ms).
#include <benchmark/benchmark.h>

#include "ui/helpers/RadialGradientBGTexture.h"

namespace {

void BM_RadialGradient1080p(benchmark::State& state) {
    for (auto _ : state) {
        auto image = scrivora::BuildRadialGradient(1920, 1080, 1080, scrivora::platform::Color::White(), {0, 0, 0, 1});
        benchmark::DoNotOptimize(image.pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * 1920 * 1080);
}
BENCHMARK(BM_RadialGradient1080p)->Unit(benchmark::kMillisecond);

}  // namespace
