// A Sync match of a streaming host on the client's own Sync player wiring: the player asks
// the streaming root whether a chat is connected, and with one connected the drawer's word
// choices never reach the stage (no word buttons) and the sign never spells an offered
// word, through the choice and the round end.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/ClientApp.h"
#include "app/testswitches/ShownWidgets.h"
#include "client/LobbyCharacterPictures.h"
#include "client/SyncMatchRoot.h"
#include "client/SyncPlayerWiring.h"
#include "client/tests/ClientRig.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "match/MatchContext.h"
#include "modes/sync/SyncModeMessages.h"
#include "modes/sync/SyncZoPlayer.h"
#include "modes/sync/screens/SyncMatchScene.h"
#include "modes/sync/stage/NeonSign.h"
#include "streaming/FakeChatService.h"
#include "streaming/StreamingBridge.h"
#include "testsupport/TempDir.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora {
namespace {

using testing::kAssets;
using testing::SyncClient;

class SyncStreamingWordTest : public ::testing::Test {
protected:
    SyncStreamingWordTest() { StreamingBridge::Reset(); }
    ~SyncStreamingWordTest() override { StreamingBridge::Reset(); }
    testsupport::ScopedLogCapture log;
    testsupport::TempDir root;
};

TEST_F(SyncStreamingWordTest, ThePlayerAsksTheStreamingRootWhetherAChatIsConnected) {
    testing::MatchClientRig rig(root / "ann");
    SyncPlayerHooks hooks;
    ConnectSyncPlayer(hooks, {rig.app->Audio(), kAssets, &rig.match.Words(), {}});
    EXPECT_FALSE(hooks.streamingConnected());
    StreamingBridge::HandOver(std::make_shared<FakeChatService>(Platform::Twitch));
    EXPECT_TRUE(hooks.streamingConnected());
    EXPECT_FALSE(hooks.randomWord().empty());
    EXPECT_EQ(hooks.playerColor("ann"), std::nullopt) << "no lobby: the default colour";
}

TEST_F(SyncStreamingWordTest, AStreamingDrawersWordsNeverShowOnTheStageOrTheSign) {
    DrawingSortingLayers::RegisterAll();
    testing::DeclareOnce();
    StreamingBridge::HandOver(std::make_shared<FakeChatService>(Platform::Twitch));
    ASSERT_TRUE(StreamingBridge::AnyConnected());

    SyncClient client(root / "ann", {}, [](SyncClient& self, SyncMatchSceneConfig& sync) {
        sync.playerHooks = [&self] {
            SyncPlayerHooks hooks;
            ConnectSyncPlayer(hooks, {self.app->Audio(), kAssets, &self.match.Words(), {}});
            return hooks;
        };
        self.stage = [](SyncClient& c) {
            return MakeSyncStageServices({&c.app->Audio(), kAssets, c.pictures.get(), nullptr, &c.match});
        };
    });
    // The host streams, so a Sync match of one player may start: it is the drawer.
    auto spec = std::make_shared<GameSpec>();
    spec->Mode = GameMode::Sync;
    spec->RoundCount = 1;
    spec->InMatch = true;
    auto ann = std::make_shared<GameSpecPlayer>("ann", "2699d71d-815c-484e-9a25-77b51dddcbde", true);
    ann->IsStreaming = true;
    spec->PlayersAtStartOfGame.push_back(ann);
    client.context.Match().startMessageToLoadOnStart = std::make_shared<CommonMessages::StartMatchMsg>(spec);
    client.app->Scenes().LoadForSpec(*spec);

    std::vector<std::string> offered;
    bool choosing = false, ended = false;
    for (int i = 0; i < 200 && !ended; ++i) {
        client.Frame();
        const SyncZoPlayer* local = SyncZoPlayer::SyncLocalPlayer();
        const SyncModeMessages::SyncModeState* state = local != nullptr ? local->GetMostRecentState() : nullptr;
        if (state == nullptr) continue;
        if (state->RoundPhase == SyncModeRoundPhase::ChoosingWord && state->WordSelectState) {
            choosing = true;
            offered.assign(state->WordSelectState->WordChoices.begin(), state->WordSelectState->WordChoices.end());
        }
        ended = choosing && state->RoundPhase == SyncModeRoundPhase::RoundEnding;
        EXPECT_EQ(FindShownWidget(client.runtime, "ChooseWord.Option0"), nullptr) << "frame " << i;
        if (const NeonSign* sign = NeonSign::Instance()) {
            for (const std::string& word : offered)
                EXPECT_EQ(sign->ShownText().find(word), std::string::npos) << sign->ShownText();
        }
    }
    EXPECT_TRUE(choosing) << "the drawer was offered words";
    EXPECT_EQ(offered.size(), 3u);
}

}  // namespace
}  // namespace scrivora
