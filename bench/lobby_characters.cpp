// A full lobby (16 slots) whose slots show the catalogue's characters on placers and whose
// waiting row shows 16 heads, built over the client's CatalogueCharacterViews. Figure: one
// frame (update of every placer, skeleton and head), the canvases' layout and the draw
// list, recorded without rasterising. Goal: under 2 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/BenchLobby.h"
#include "client/CatalogueCharacterViews.h"
#include "catalogue/CatalogueFile.h"
#include "catalogue/ContentLoading.h"
#include "lobby/screen/LobbySlotCards.h"
#include "platform/render/DrawRecording.h"
#include "platform/render/SceneRenderer.h"

using namespace scrivora;

namespace {

const std::filesystem::path kAssets = std::filesystem::path(SCRIVORA_SOURCE_DIR) / "assets";

// The lobby's players on the catalogue's characters, placed by the client's views.
struct CharacterLobby {
    std::shared_ptr<const CharacterCatalogue> catalogue = LoadCatalogueFile(DefaultCatalogueFile(kAssets));
    bench::BenchLobby lobby{[this](int i) {
        const auto& bases = catalogue->BaseCharacterObjectsList();
        return bases[std::size_t(i) % bases.size()]->PlayfabCatalogID;
    }};
    FileContentLoader content{kAssets, lobby.scene.runtime.Queue()};
    CharacterDictionary dictionary{catalogue, content};
    CatalogueCharacterViews views{dictionary, kAssets, [] { return false; }};

    CharacterLobby() {
        LobbyScreenDependencies d = lobby.Dependencies();
        d.seams.placeCharacter = [this](platform::SceneObject& area, const std::string& id) {
            views.PlaceCharacter(area, id, CharacterAnim::Idle);
        };
        d.buildWaitingHeads = LobbyWaitingHeadsBuilder(lobby.party, views);
        lobby.Show(std::move(d), 60, [this](LobbyScreen& screen) { dictionary.Start(screen); });
    }
    // The placers point into the views and the dictionary: the scene goes first.
    ~CharacterLobby() { lobby.scene.runtime.Scenes().UnloadAllForShutdown(); }
};

void BM_LobbyFrameWith16Characters(benchmark::State& state) {
    CharacterLobby characters;
    bench::BenchLobby& lobby = characters.lobby;
    if (lobby.screen->PlayerList->DisplayedSlots().size() != 16) state.SkipWithError("the grid is not full");
    std::size_t placed = 0;
    for (auto* slot : lobby.screen->PlayerList->DisplayedSlots())
        if (auto* placer = slot->Object().GetComponentInChildren<CharacterPlacer>();
            placer != nullptr && placer->CurrentlySetCharacter != nullptr)
            ++placed;
    if (placed != 16) state.SkipWithError("not every slot shows its character");
    platform::SceneRenderer renderer(bench::BenchLobbyFonts());
    platform::DrawRecording drawList(1280, 720);
    for (auto _ : state) {
        lobby.scene.Frame();
        renderer.Render(drawList);
        benchmark::DoNotOptimize(&drawList);
    }
}
BENCHMARK(BM_LobbyFrameWith16Characters)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
