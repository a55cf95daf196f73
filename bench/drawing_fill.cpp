// Press-to-polygon time of the fill tool on a dense drawing (500 strokes) and on an
// empty canvas; the goal is one 60 Hz frame (16 ms).
#include <benchmark/benchmark.h>

#include "drawing/ShapeFiller.h"

namespace scrivora::bench {
// Random polylines over the world box (-9, -5.15)..(9, 5.15), seeded (drawing_bench_strokes.cpp).
std::vector<LineInformation> RandomStrokes(int count, int pointsPerStroke, std::uint32_t seed = 7);
}  // namespace scrivora::bench

namespace {

using namespace scrivora;

void RunFill(benchmark::State& state, const std::vector<LineInformation>& lines, Vector2 press, bool mobile) {
    ShapeFillerConfig config;
    config.isMobile = mobile;
    ShapeFiller filler(config);
    std::size_t corners = 0;
    bool success = false;
    for (auto _ : state) {
        const auto result = filler.StartFill(press, -9.0f, 9.0f, -5.15f, 5.15f, lines);
        corners = result.ReducedPoints.size();
        success = result.Success;
    }
    state.counters["success"] = success ? 1 : 0;
    state.counters["corners"] = static_cast<double>(corners);
}

void BM_Fill_Dense500(benchmark::State& state) {
    // 500 strokes of 20 points and a loop round the press point.
    auto lines = bench::RandomStrokes(500, 20);
    LineInformation loop;
    loop.BrushSize = 10;
    loop.Points = {{-3, -2}, {3, -2}, {3, 2}, {-3, 2}, {-3, -2}};
    lines.push_back(loop);
    // Press where the fill finds the largest region inside the loop.
    ShapeFillerConfig config;
    config.isMobile = state.range(0) != 0;
    ShapeFiller probe(config);
    Vector2 press{0, 0};
    std::size_t best = 0;
    for (float x = -2.9f; x < 2.9f; x += 0.13f) {
        for (float y = -1.9f; y < 1.9f; y += 0.13f) {
            const auto result = probe.StartFill({x, y}, -9, 9, -5.15f, 5.15f, lines);
            if (result.Success && result.ReducedPoints.size() > best) {
                best = result.ReducedPoints.size();
                press = {x, y};
            }
        }
    }
    RunFill(state, lines, press, config.isMobile);
}

void BM_Fill_EmptyCanvas(benchmark::State& state) { RunFill(state, {}, {0, 0}, state.range(0) != 0); }

BENCHMARK(BM_Fill_Dense500)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fill_EmptyCanvas)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
