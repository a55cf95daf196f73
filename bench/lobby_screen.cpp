// The lobby screen's steady cost. A frame of a full lobby when nothing changed: 16 slots
// checking their entries, the open settings page hashing the record, the estimate, the
// lobby name and the chat panel, over a send controller on a fake relay link. And one
// chat line appended to a panel that already shows 200, with the text laid out again.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BenchLobby.h"
#include "lobby/tests/MemoryLobbyChatLog.h"

using namespace scrivora;

namespace {

// The settings page open over a full lobby whose record also bans 50 players.
struct FullLobby {
    bench::BenchLobby lobby{[](int i) { return "char_fox_" + std::to_string(i); }};

    FullLobby() {
        for (int i = 0; i < 50; ++i) lobby.sync->GameSpec->BannedPlayerIds.insert("banned-" + std::to_string(i));
        lobby.Show(lobby.Dependencies(), 0);
        lobby.screen->OpenSettingsWindow();
        for (int i = 0; i < 30; ++i) lobby.scene.Frame();
    }
};

void BM_LobbyFrameNothingChanged(benchmark::State& state) {
    FullLobby full;
    bench::BenchLobby& lobby = full.lobby;
    if (lobby.screen->PlayerList->DisplayedSlots().size() != 16) state.SkipWithError("the grid is not full");
    for (auto _ : state) lobby.scene.Frame();
}
BENCHMARK(BM_LobbyFrameNothingChanged)->Unit(benchmark::kMicrosecond);

void BM_ChatLineAppendedAt200(benchmark::State& state) {
    FullLobby full;
    bench::BenchLobby& lobby = full.lobby;
    MemoryLobbyChatLog& log = lobby.chatLog;
    for (int i = 0; i < 200; ++i) log.ReceiveUserChat("7C4A1B2E9D3F1001", "Bob", "line number " + std::to_string(i));
    platform::Label* view = lobby.screen->Chat->ChatText.front().Get();
    int n = 0;
    for (auto _ : state) {
        log.ReceiveUserChat("7C4A1B2E9D3F1002", "Cat", "a new line to show, number " + std::to_string(++n));
        benchmark::DoNotOptimize(view->LayoutResult().lineCount);
    }
}
BENCHMARK(BM_ChatLineAppendedAt200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
