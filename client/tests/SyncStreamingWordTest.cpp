// A Sync match of a streaming host on the client's own Sync player wiring: the player asks
// the streaming root whether a chat is connected, and with one connected the drawer's word
// choices never reach the stage (no word buttons) but the client's moderation panel, where
// the drawer picks; the sign never spells an offered word until the round end reveals it,
// and the match runs on to its end.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/ClientApp.h"
#include "app/testswitches/ShownWidgets.h"
#include "client/ModerationRoot.h"
#include "client/SyncMatchRoot.h"
#include "client/SyncPlayerWiring.h"
#include "client/tests/ClientRig.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "match/MatchContext.h"
#include "modes/sync/SyncModeMessages.h"
#include "modes/sync/SyncZoPlayer.h"
#include "modes/sync/screens/SyncMatchScene.h"
#include "modes/sync/stage/NeonSign.h"
#include "platform/ui/Button.h"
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
    testsupport::ScopedLogCapture log;
    testsupport::TempDir root;
    StreamingBridge hub;  // the client's, as its streaming root would own it
};

TEST_F(SyncStreamingWordTest, ThePlayerAsksTheStreamingRootWhetherAChatIsConnected) {
    testing::MatchClientRig rig(root / "ann");
    SyncPlayerHooks hooks;
    ConnectSyncPlayer(hooks, {rig.app->Audio(), hub, kAssets, &rig.match.Words(), {}});
    EXPECT_FALSE(hooks.streamingConnected());
    hub.HandOver(std::make_shared<FakeChatService>(Platform::Twitch));
    EXPECT_TRUE(hooks.streamingConnected());
    EXPECT_FALSE(hooks.randomWord().empty());
    EXPECT_EQ(hooks.playerColor("ann"), std::nullopt) << "no lobby: the default colour";
}

TEST_F(SyncStreamingWordTest, AStreamingDrawersWordsNeverShowOnTheStageOrTheSign) {
    DrawingSortingLayers::RegisterAll();
    testing::DeclareOnce();
    hub.HandOver(std::make_shared<FakeChatService>(Platform::Twitch));
    ASSERT_TRUE(hub.AnyConnected());

    SyncClient client(root / "ann", {}, [this](SyncClient& self, SyncMatchSceneConfig& sync) {
        sync.playerHooks = [this, &self] {
            SyncPlayerHooks hooks;
            ConnectSyncPlayer(hooks, {self.app->Audio(), hub, kAssets, &self.match.Words(), {}});
            return hooks;
        };
        self.stage = [](SyncClient& c) {
            return MakeSyncStageServices({&c.app->Audio(), kAssets, c.views.get(), c.dictionary.get(), &c.match});
        };
    });
    // The client's own moderation panel, where a streaming drawer chooses in private.
    ModerationRoot moderation(client.runtime, *client.app, client.match, hub);
    ASSERT_NE(moderation.Manager(), nullptr);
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
    std::string chosen, drawnWord;
    bool drawing = false, roundEnded = false, matchEnded = false;
    for (int i = 0; i < 2000 && !matchEnded; ++i) {
        client.Frame();
        const SyncZoPlayer* local = SyncZoPlayer::LocalOf(client.match);
        const SyncModeMessages::SyncModeState* state = local != nullptr ? local->GetMostRecentState() : nullptr;
        if (state == nullptr) continue;
        const SyncModeRoundPhase phase = state->RoundPhase;
        if (phase == SyncModeRoundPhase::ChoosingWord && state->WordSelectState) {
            offered.assign(state->WordSelectState->WordChoices.begin(), state->WordSelectState->WordChoices.end());
            // The drawer picks the second word where only they see it: in the panel.
            platform::SceneObject* option = FindShownWidget(client.runtime, "ConMod.Option1");
            if (option != nullptr && chosen.empty() && offered.size() == 3) {
                chosen = offered[1];
                option->GetComponent<platform::Button>()->Press();
            }
        }
        if (phase == SyncModeRoundPhase::Drawing && state->DrawingState) {
            drawing = true;
            drawnWord = state->DrawingState->ChosenWord;
        }
        roundEnded = roundEnded || (drawing && phase == SyncModeRoundPhase::RoundEnding);
        matchEnded = roundEnded && phase == SyncModeRoundPhase::MatchEnding;
        EXPECT_EQ(FindShownWidget(client.runtime, "ChooseWord.Option0"), nullptr) << "frame " << i;
        // Until the round end reveals it, the stream never reads a word off the sign.
        if (const NeonSign* sign = NeonSign::Instance(); sign != nullptr && !roundEnded) {
            for (const std::string& word : offered)
                EXPECT_EQ(sign->ShownText().find(word), std::string::npos) << sign->ShownText();
        }
    }
    EXPECT_EQ(offered.size(), 3u) << "the drawer was offered words";
    ASSERT_FALSE(chosen.empty()) << "the panel showed the choices";
    EXPECT_TRUE(drawing);
    EXPECT_EQ(drawnWord, chosen) << "the panel's choice is the word drawn";
    EXPECT_TRUE(roundEnded);
    EXPECT_TRUE(matchEnded) << "the match runs on through the round end to its end";
}

}  // namespace
}  // namespace scrivora
