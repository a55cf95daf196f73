// Cost of one streamed stroke (AddSingleLine) at 1,000 strokes per drawing, with one
// drawing and with 16 drawings in the store, against a full rehash per stroke.
#include <benchmark/benchmark.h>

#include "drawing/DrawingContainerLookup.h"

namespace scrivora::bench {
// Random polylines over the world box (-9, -5.15)..(9, 5.15), seeded (drawing_bench_strokes.cpp).
std::vector<LineInformation> RandomStrokes(int count, int pointsPerStroke, std::uint32_t seed = 7);
}  // namespace scrivora::bench

namespace {

using namespace scrivora;

void StreamInto(benchmark::State& state, int drawings) {
    const int strokes = static_cast<int>(state.range(0));
    const auto lines = bench::RandomStrokes(strokes, 8);
    for (auto _ : state) {
        DrawingContainerLookup store;
        int calls = 0;
        for (int d = 0; d < drawings; ++d)
            store.SubscribeToDrawingUntilFinal(d, [&](const DrawingContainerLookup::DrawingPtr&) { ++calls; });
        for (int i = 0; i < strokes; ++i)
            for (int d = 0; d < drawings; ++d)
                store.ReceiveSingleLine(
                    SingleLineArrival{.Line = lines[static_cast<std::size_t>(i)], .DrawId = d, .Version = 0});
        benchmark::DoNotOptimize(calls);
    }
    state.SetItemsProcessed(state.iterations() * strokes * drawings);
    state.counters["ns_per_stroke"] = benchmark::Counter(static_cast<double>(state.iterations()) * strokes * drawings,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_StoreStream_OneDrawing(benchmark::State& state) { StreamInto(state, 1); }
void BM_StoreStream_16Drawings(benchmark::State& state) { StreamInto(state, 16); }

// The naive form: every arrival rehashes the whole list (and scans it for the id).
void BM_NaiveFullRehashPerStroke(benchmark::State& state) {
    const int strokes = static_cast<int>(state.range(0));
    const auto lines = bench::RandomStrokes(strokes, 8);
    for (auto _ : state) {
        std::vector<LineInformation> stored;
        std::int32_t hash = 0;
        for (const auto& line : lines) {
            const std::int32_t before = VectorDrawingContainer::Hash(stored, 1);
            bool known = false;
            for (const auto& l : stored) known = known || l.Ident == line.Ident;
            if (!known) stored.push_back(line);
            hash ^= VectorDrawingContainer::Hash(stored, 1) - before;
        }
        benchmark::DoNotOptimize(hash);
    }
    state.SetItemsProcessed(state.iterations() * strokes);
}

BENCHMARK(BM_StoreStream_OneDrawing)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_StoreStream_16Drawings)->Arg(1000);
BENCHMARK(BM_NaiveFullRehashPerStroke)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace
