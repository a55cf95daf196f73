// The lobby browser receives a fetch answer of 300 lobbies, drops the full ones, runs the
// desktop filter stack and shows the rows, then one frame runs. Between iterations a tenth
// of the lobbies change (new ids) and the rest move, as between two refreshes. The
// reference clears every row first, so each answer rebuilds all of them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>

#include "core/log/LogHandler.h"
#include "menus/lobbies/LobbyFilterManager.h"
#include "menus/lobbies/LobbyList.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace {

using namespace scrivora;

// Builds one answer of 300 lobbies. Ids 30 to 299 stay the same in every generation, while the
// first 30 get a block of their own: generation 2 gives i = 5 the id 100065, and generation 3
// gives it 100095, so a new id never repeats an earlier one.
std::vector<TrackedLobby> Answer(int generation, std::mt19937& random) {
    std::vector<TrackedLobby> lobbies;
    for (int i = 0; i < 300; ++i) {
        TrackedLobby l;
        l.RelayHostIP = "10.0." + std::to_string(i % 7) + ".1";
        // A tenth of the lobbies are new each time.
        l.SkiffMatchId = i < 30 ? 100000 + generation * 30 + i : i;
        // Counts run from 1 to 9 against a limit of 8, so 66 of the 300 lobbies are at or over it
        // and 234 still have room.
        l.PlayerCountAccordingToHost = 1 + i % 9;
        l.LobbyPlayerLimit = 8;
        l.GameMode = static_cast<std::uint8_t>(i % 3);
        l.DrawTime = 30 + (i % 5) * 30;
        l.LobbyTopic = "Lobby number " + std::to_string(i);
        l.LobbyOwnerName = "Owner" + std::to_string(i);
        l.Wordlist = i % 2 ? "Animals" : "Food";
        lobbies.push_back(std::move(l));
    }
    // The caller's generator carries on from call to call, so the lobbies that stay arrive in
    // another order each time.
    std::shuffle(lobbies.begin(), lobbies.end(), random);
    return lobbies;
}

void Run(benchmark::State& state, bool rebuildEveryRow) {
    EngineLog::SetHandler(std::make_shared<SilentLogHandler>());
    auto clock = std::make_shared<platform::ManualClock>();
    platform::Runtime runtime(platform::RuntimeConfig{}, clock);
    auto* root = platform::SceneObject::Create(runtime, "LobbyList");
    LobbyBrowserServices services;
    // Holds the runtime by reference, so the factory must not be called once Run has returned.
    services.createRow = [&runtime](platform::SceneObject& parent) {
        auto* row = platform::SceneObject::Create(runtime, "Row", &parent);
        auto* entry = row->AddComponent<LobbyListEntry>(LobbyRowServices{});
        auto label = [&](const char* name) {
            return platform::SceneObject::Create(runtime, name, row)->AddComponent<platform::Label>();
        };
        entry->Owner = label("Owner");
        entry->PlayerCount = label("Players");
        entry->ChosenWordlist = label("Wordlist");
        entry->GameModeText = label("Mode");
        entry->LobbyNameText = label("Name");
        entry->DrawTimeText = label("DrawTime");
        auto image = [&](const char* name) {
            return platform::SceneObject::Create(runtime, name, row)->AddComponent<platform::Image>();
        };
        entry->ModifierGravity = image("Gravity");
        entry->ModifierInvis = image("Invisible");
        entry->ModifierPixelArt = image("PixelArt");
        entry->Language = image("Flag");
        return entry;
    };
    auto* list = root->AddComponent<LobbyList>(services);
    list->Parent = platform::SceneObject::Create(runtime, "Rows", root);
    auto* manager = root->AddComponent<LobbyFilterManager>(LobbyFilterServices{});
    // List and manager point at each other; both links are set before the first frame runs.
    manager->LobbyList = list;
    list->FilterManager = manager;
    auto frame = [&] {
        // Simulated time moves by a fixed 1/60 s per frame, however long the frame really takes.
        clock->Advance(1.0 / 60.0);
        runtime.RunFrame();
    };
    frame();
    std::mt19937 random(7);
    int generation = 0;
    // Generation 0 is shown outside the timed loop, so the first measured answer already meets
    // existing rows.
    list->OnLobbiesFetched(Answer(generation++, random));
    frame();
    for (auto _ : state) {
        state.PauseTiming();
        auto answer = Answer(generation++, random);
        state.ResumeTiming();
        // Clearing falls inside the timed part, so the reference pays for removing rows as well as
        // for making them.
        if (rebuildEveryRow) list->CreateLobbyEntries({});
        list->OnLobbiesFetched(answer);
        frame();
    }
    state.counters["rows"] = static_cast<double>(list->SpawnedEntries().size());
}

// Seed and generation restart in each Run, so both variants get the same sequence of answers and
// differ only in the clearing.
void BM_LobbyBrowserRowsReused(benchmark::State& state) { Run(state, false); }
void BM_LobbyBrowserRebuildEveryRow(benchmark::State& state) { Run(state, true); }

BENCHMARK(BM_LobbyBrowserRowsReused)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LobbyBrowserRebuildEveryRow)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
