// The Chain player's message sizes and snapshot cost:
//  - AddSingleLineBytes/n: payload bytes of one streamed stroke of n points (counter
//    "bytes", "bytesPerPoint"); the largest n whose message still fits is reported by
//    LargestWholeStroke (counter "points").
//  - FitHugeStroke/n: simplifying a stroke of n points until its message fits.
//  - PixelSnapshot/g: one pixel-art change of a fully painted grid of granularity g
//    encoded as the PNG snapshot that goes out (goal: under 2 ms on every grid size).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "drawing/VectorDrawingContainer.h"
#include "drawing/pixel/PixelGridSize.h"
#include "modes/chain/player/ChainStrokeFit.h"

namespace {

using namespace scrivora;

LineInformation Wave(int n) {
    LineInformation line;
    line.Ident = 1;
    line.Owner = "0123456789ABCDEF";  // an account id's length
    line.IsNormalized = true;
    line.BrushSize = 4;
    line.Color = 0x336699;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        line.Points.emplace_back(t * 1.77f, 0.5f + 0.3f * std::sin(t * 50.0f));
    }
    return line;
}

void AddSingleLineBytes(benchmark::State& state) {
    const LineInformation line = Wave(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = AddSingleLinePayloadSize(line, 508463, 1234);
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["bytesPerPoint"] = static_cast<double>(bytes) / static_cast<double>(state.range(0));
}
BENCHMARK(AddSingleLineBytes)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Arg(5000);

void LargestWholeStroke(benchmark::State& state) {
    int largest = 0;
    for (auto _ : state) {
        int lo = 1, hi = 20000;  // the largest point count whose message fits
        while (lo < hi) {
            const int mid = (lo + hi + 1) / 2;
            if (FitsOneMessage(AddSingleLinePayloadSize(Wave(mid), 508463, 1234))) {
                lo = mid;
            } else {
                hi = mid - 1;
            }
        }
        largest = lo;
    }
    state.counters["points"] = largest;
}
BENCHMARK(LargestWholeStroke)->Iterations(1)->Unit(benchmark::kMillisecond);

void FitHugeStroke(benchmark::State& state) {
    const LineInformation line = Wave(static_cast<int>(state.range(0)));
    std::size_t kept = 0;
    for (auto _ : state) {
        const LineInformation fitted = FitStrokeToMessage(line, 508463, 1234);
        kept = fitted.Points.size();
        benchmark::DoNotOptimize(kept);
    }
    state.counters["keptPoints"] = static_cast<double>(kept);
}
BENCHMARK(FitHugeStroke)->Arg(6000)->Arg(20000)->Unit(benchmark::kMillisecond);

void PixelSnapshot(benchmark::State& state) {
    const PixelGridSize grid =
        PixelGranularity::GetCanvasPixelWidthAndHeightWithGranularity(static_cast<int>(state.range(0)));
    std::vector<LineInformation> lines;
    for (int y = 0; y < grid.rows; ++y) {
        for (int x = 0; x < grid.columns; ++x) {
            LineInformation block;
            block.DrawElementType = DrawElementT::PixelArt;
            block.Ident = x + y * grid.columns;
            block.Color = (x * 2654435761u + y * 40503u) & 0xFFFFFF;
            block.Points.emplace_back(static_cast<float>(x), static_cast<float>(y));
            lines.push_back(block);
        }
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        lines[0].Color ^= 0x010101;  // one change, then the whole snapshot
        bytes = VectorDrawingContainer::AsPixelPngBytes(lines, grid.columns, grid.rows).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["blocks"] = grid.BlockCount();
    state.counters["pngBytes"] = static_cast<double>(bytes);
}
BENCHMARK(PixelSnapshot)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
