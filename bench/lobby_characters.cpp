// A full lobby (16 slots) whose slots show the catalogue's characters on placers and whose
// waiting row shows 16 heads, built over the client's CatalogueCharacterViews. Figure: one
// frame (update of every placer, skeleton and head), the canvases' layout and the draw
// list, recorded without rasterising. Goal: under 2 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "client/CatalogueCharacterViews.h"
#include "cosmetics/catalogue/CatalogueFile.h"
#include "cosmetics/catalogue/ContentLoading.h"
#include "lobby/screen/LobbyScreen.h"
#include "lobby/screen/LobbySlotCards.h"
#include "lobby/sync/LobbyMsgRouter.h"
#include "lobby/sync/LobbyReadyMessages.h"
#include "lobby/tests/MemoryLobbyChatLog.h"
#include "net/party/PartyMessageCatalog.h"
#include "net/sync/SyncMessageCatalog.h"
#include "net/sync/tests/SyncTestSupport.h"
#include "platform/render/DrawRecording.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/SceneRenderer.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/ui/ScreenSettings.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/tests/UiTestScene.h"

using namespace scrivora;

namespace {

const std::filesystem::path kAssets = std::filesystem::path(SCRIVORA_SOURCE_DIR) / "assets";

std::shared_ptr<platform::FontLibrary> Fonts() {
    static const std::shared_ptr<platform::FontLibrary> fonts = [] {
        platform::FontLibraryConfig config;
        config.fontFolder = (kAssets / "fonts").string();
        auto loaded = platform::FontLibrary::Load(config);
        if (loaded) platform::TextMeasurement::Install(std::make_shared<platform::FontTextMeasurer>(loaded));
        DeclareNetPartyMessages();
        DeclareSyncPartyMessages();
        DeclareLobbyPartyMessages();
        MessageDispatcher::InitTypes();
        return loaded;
    }();
    return fonts;
}

struct CharacterLobby {
    platform::testing::UiTestScene scene;
    std::shared_ptr<const CharacterCatalogue> catalogue = LoadCatalogueFile(DefaultCatalogueFile(kAssets));
    FileContentLoader content{kAssets, scene.runtime.Queue()};
    CharacterDictionary dictionary{catalogue, content};
    CatalogueCharacterViews views{dictionary, kAssets, [] { return false; }};
    std::shared_ptr<sync_test::FakeMatchLink> link;
    std::unique_ptr<LobbySyncController> sync;
    std::unique_ptr<LobbyMsgRouter> router;
    LobbyPartyContext party;
    platform::MemoryKeyValueStore preferences;
    MemoryLobbyChatLog chatLog;
    LobbyScreenContext context{preferences, chatLog};
    LobbyScreen* screen = nullptr;

    CharacterLobby() {
        Fonts();
        chatLog.colourOf = MemoryLobbyChatLog::ColoursOf(context.colours);
        platform::ScreenSettings::Main().SetSizePixels({1280, 720});
        std::vector<std::string> ids;
        for (int i = 0; i < 16; ++i) ids.push_back("7C4A1B2E9D3F" + std::to_string(1000 + i));
        link = std::make_shared<sync_test::FakeMatchLink>(ids[0], ids[0], ids);
        for (std::size_t i = 0; i < link->players.size(); ++i) link->players[i].PlayerNumber = int(i);
        sync = std::make_unique<LobbySyncController>(link, nullptr, true, GameSpec{});
        sync->GotFirstSpecMsg = true;
        router = std::make_unique<LobbyMsgRouter>(*sync, LobbyRouterPartners{nullptr, &context.chat, nullptr});
        party.SetLobbySync(sync.get());
        const auto& bases = catalogue->BaseCharacterObjectsList();
        for (int i = 0; i < 16; ++i)
            sync->GameSpec->PlayersAtStartOfGame.push_back(std::make_shared<GameSpecPlayer>(
                ids[std::size_t(i)], bases[std::size_t(i) % bases.size()]->PlayfabCatalogID, i % 2 == 0));
        sync->GameSpec->RoomCode = "QWER";
        LobbyScreenDependencies d(scene.runtime, nullptr, party, preferences, context);
        d.seams.placeCharacter = [this](platform::SceneObject& area, const std::string& id) {
            views.PlaceCharacter(area, id, CharacterAnim::Idle);
        };
        d.buildWaitingHeads = LobbyWaitingHeadsBuilder(party, views);
        screen = &BuildLobbyScene(std::move(d));
        dictionary.Start(*screen);
        for (int i = 0; i < 3; ++i) scene.Frame();
        screen->ShowPlayers(*sync->GameSpec);
        for (int i = 0; i < 60; ++i) scene.Frame();
    }
    ~CharacterLobby() { party.SetLobbySync(nullptr); }
};

void BM_LobbyFrameWith16Characters(benchmark::State& state) {
    CharacterLobby lobby;
    if (lobby.screen->PlayerList->DisplayedSlots().size() != 16) state.SkipWithError("the grid is not full");
    std::size_t placed = 0;
    for (auto* slot : lobby.screen->PlayerList->DisplayedSlots())
        if (auto* placer = slot->Object().GetComponentInChildren<CharacterPlacer>();
            placer != nullptr && placer->CurrentlySetCharacter != nullptr)
            ++placed;
    if (placed != 16) state.SkipWithError("not every slot shows its character");
    platform::SceneRenderer renderer(Fonts());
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
