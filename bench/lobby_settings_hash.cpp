// The hash the match settings page takes of the record every frame (plus the host flag),
// for a full lobby: 16 players with platform info and 50 banned ids. Goal: under 10 µs.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "lobby/settings/MatchOptions.h"

using namespace scrivora;

namespace {

std::string Id(int i) { return "7C4A1B2E9D3F" + std::to_string(1000 + i); }

GameSpec FullSpec() {
    GameSpec spec;
    spec.Mode = GameMode::Sync;
    spec.RoundCount = 3;
    spec.ChainLength = -2;
    spec.RoomCode = "QWER";
    spec.BrushOptions.STime = 90;
    spec.BrushOptions.SGuessTime = 30;
    spec.WordListAssetId = "wl_animals_en";
    spec.WordListName = "Animals";
    for (int i = 0; i < 16; ++i) {
        auto p = std::make_shared<GameSpecPlayer>(Id(i), "char_fox_" + std::to_string(i), i % 2 == 0);
        p->PlatformInfo = std::make_shared<UserPlatformInfo>();
        p->PlatformInfo->Platform = StorePlatform::Steam;
        p->PlatformInfo->PlatformId = "7656119800000" + std::to_string(i);
        spec.PlayersAtStartOfGame.push_back(p);
    }
    for (int i = 0; i < 50; ++i) spec.BannedPlayerIds.insert(Id(100 + i));
    return spec;
}

void BM_SettingsFrameHash(benchmark::State& state) {
    const GameSpec spec = FullSpec();
    for (auto _ : state) benchmark::DoNotOptimize(MatchOptions::FrameHash(spec, true));
}
BENCHMARK(BM_SettingsFrameHash)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
