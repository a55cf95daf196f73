// The lobby screen's steady cost. A frame of a full lobby when nothing changed: 16 slots
// checking their entries, the open settings page hashing the record, the estimate, the
// lobby name and the chat panel, over a send controller on a fake relay link. And one
// chat line appended to a panel that already shows 200, with the text laid out again.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "lobby/screen/LobbyScreen.h"
#include "lobby/sync/LobbyMsgRouter.h"
#include "lobby/sync/LobbyReadyMessages.h"
#include "lobby/tests/MemoryLobbyChatLog.h"
#include "net/party/PartyMessageCatalog.h"
#include "net/sync/SyncMessageCatalog.h"
#include "net/sync/tests/SyncTestSupport.h"
#include "platform/render/FontLibrary.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/ui/ScreenSettings.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/tests/UiTestScene.h"

using namespace scrivora;

namespace {

void InstallFonts() {
    static const bool installed = [] {
        platform::FontLibraryConfig config;
        config.fontFolder = std::string(SCRIVORA_SOURCE_DIR) + "/assets/fonts";
        if (auto fonts = platform::FontLibrary::Load(config))
            platform::TextMeasurement::Install(std::make_shared<platform::FontTextMeasurer>(fonts));
        DeclareNetPartyMessages();
        DeclareSyncPartyMessages();
        DeclareLobbyPartyMessages();
        MessageDispatcher::InitTypes();
        return true;
    }();
    (void)installed;
}

struct FullLobby {
    platform::testing::UiTestScene scene;
    std::shared_ptr<sync_test::FakeMatchLink> link;
    std::unique_ptr<LobbySyncController> sync;
    std::unique_ptr<LobbyMsgRouter> router;
    LobbyPartyContext party;
    platform::MemoryKeyValueStore preferences;
    MemoryLobbyChatLog chatLog;
    LobbyScreenContext context{preferences, chatLog};
    LobbyScreen* screen = nullptr;

    FullLobby() {
        InstallFonts();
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
        for (int i = 0; i < 16; ++i)
            sync->GameSpec->PlayersAtStartOfGame.push_back(
                std::make_shared<GameSpecPlayer>(ids[i], "char_fox_" + std::to_string(i), i % 2 == 0));
        for (int i = 0; i < 50; ++i) sync->GameSpec->BannedPlayerIds.insert("banned-" + std::to_string(i));
        sync->GameSpec->RoomCode = "QWER";
        screen = &BuildLobbyScene(LobbyScreenDependencies(scene.runtime, nullptr, party, preferences, context));
        for (int i = 0; i < 3; ++i) scene.Frame();
        screen->ShowPlayers(*sync->GameSpec);
        screen->OpenSettingsWindow();
        for (int i = 0; i < 30; ++i) scene.Frame();
    }
    ~FullLobby() { party.SetLobbySync(nullptr); }
};

void BM_LobbyFrameNothingChanged(benchmark::State& state) {
    FullLobby lobby;
    if (lobby.screen->PlayerList->DisplayedSlots().size() != 16) state.SkipWithError("the grid is not full");
    for (auto _ : state) lobby.scene.Frame();
}
BENCHMARK(BM_LobbyFrameNothingChanged)->Unit(benchmark::kMicrosecond);

void BM_ChatLineAppendedAt200(benchmark::State& state) {
    FullLobby lobby;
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
