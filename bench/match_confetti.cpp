// One ending frame with 120 live confetti bursts: every burst's particles stepped by a
// 60 Hz frame (the simulation) and their quads built (what the canvas draws), without
// rendering. The bursts are restarted when they have fallen, so every frame measures 120
// living bursts.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/ParticleBurst.h"

namespace {

using namespace scrivora::platform;

constexpr int kBursts = 120;
constexpr float kFrame = 1.0f / 60.0f;

std::vector<ParticleBurst> MakeBursts(const ParticleBurstSettings& settings) {
    std::vector<ParticleBurst> bursts;
    for (int i = 0; i < kBursts; ++i) bursts.emplace_back(settings, static_cast<std::uint32_t>(i + 1));
    return bursts;
}

void BM_ConfettiStep120(benchmark::State& st) {
    const ParticleBurstSettings settings;
    auto bursts = MakeBursts(settings);
    for (auto _ : st) {
        for (auto& burst : bursts) {
            burst.Step(kFrame);
            if (burst.Finished()) burst = ParticleBurst(settings, 7);
        }
        benchmark::ClobberMemory();
    }
    st.counters["particles"] = static_cast<double>(kBursts * settings.count);
}

void BM_ConfettiStepAndQuads120(benchmark::State& st) {
    const ParticleBurstSettings settings;
    auto bursts = MakeBursts(settings);
    Mesh mesh;
    for (auto _ : st) {
        mesh.Clear();
        for (auto& burst : bursts) {
            burst.Step(kFrame);
            if (burst.Finished()) burst = ParticleBurst(settings, 7);
            burst.AppendMesh(mesh, {640, 360});
        }
        benchmark::DoNotOptimize(mesh.vertices.data());
    }
    st.counters["quads"] = static_cast<double>(mesh.vertices.size() / 4);
}

BENCHMARK(BM_ConfettiStep120)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConfettiStepAndQuads120)->Unit(benchmark::kMicrosecond);

}  // namespace
