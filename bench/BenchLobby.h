#pragma once
// A full lobby (16 players, the first hosting) over a send controller on a fake relay link,
// for the benchmarks of the lobby screen: the fonts and message types installed once, the
// players' characters named by the caller, the screen built by `Show` from dependencies
// the caller may extend, then the players shown and the given frames run.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lobby/screen/LobbyScreen.h"
#include "lobby/sync/LobbyReadyMessages.h"
#include "net/party/PartyMessageCatalog.h"
#include "net/sync/SyncMessageCatalog.h"
#include "platform/render/FontLibrary.h"
#include "platform/ui/ScreenSettings.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/tests/UiTestScene.h"
#include "testsupport/lobby/LobbyPartyRig.h"

namespace scrivora::bench {

// The fonts of assets/fonts as the text measurer and the party message types, once.
inline std::shared_ptr<platform::FontLibrary> BenchLobbyFonts() {
    static const std::shared_ptr<platform::FontLibrary> fonts = [] {
        platform::FontLibraryConfig config;
        config.fontFolder = std::string(SCRIVORA_SOURCE_DIR) + "/assets/fonts";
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

struct BenchLobby : testsupport::LobbyPartyRig {
    static constexpr int kPlayers = 16;

    platform::testing::UiTestScene scene;
    std::vector<std::string> ids;
    LobbyScreen* screen = nullptr;

    // `characterOf(i)`: the character of player i.
    explicit BenchLobby(const std::function<std::string(int)>& characterOf) {
        BenchLobbyFonts();
        chatLog.colourOf = MemoryLobbyChatLog::ColoursOf(context.colours);
        platform::ScreenSettings::Main().SetSizePixels({1280, 720});
        std::vector<std::shared_ptr<GameSpecPlayer>> starting;
        for (int i = 0; i < kPlayers; ++i) {
            ids.push_back("7C4A1B2E9D3F" + std::to_string(1000 + i));
            starting.push_back(std::make_shared<GameSpecPlayer>(ids.back(), characterOf(i), i % 2 == 0));
        }
        Join(ids, ids[0], ids[0], std::move(starting), "QWER");
    }

    LobbyScreenDependencies Dependencies() { return {scene.runtime, nullptr, party, preferences, context}; }

    // Builds the screen, shows the players and runs `frames` frames; `beforeShow` runs on the
    // built screen first.
    void Show(LobbyScreenDependencies d, int frames, const std::function<void(LobbyScreen&)>& beforeShow = {}) {
        screen = &BuildLobbyScene(std::move(d));
        if (beforeShow) beforeShow(*screen);
        for (int i = 0; i < 3; ++i) scene.Frame();
        screen->ShowPlayers(*sync->GameSpec);
        for (int i = 0; i < frames; ++i) scene.Frame();
    }
};

}  // namespace scrivora::bench
