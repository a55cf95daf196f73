// The drawing context of a whole client answers for that client's match: outside a match
// scene nothing; in a Chain match over the in-memory relay the match scene, the pause and
// the local Chain player's drawing id and the impact sound; and none again once the scene
// has gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "app/ClientApp.h"
#include "app/ClientContext.h"
#include "app/audio/SoundProvider.h"
#include "client/ClientComposition.h"
#include "client/ClientDrawingMatchHooks.h"
#include "core/GlobalVars.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "match/MatchContext.h"
#include "modes/chain/ChainMatchScene.h"
#include "modes/chain/ChainRoundManager.h"
#include "modes/chain/ChainZoPlayer.h"
#include "net/party/MessageDispatcher.h"
#include "net/sync/ClientMatchState.h"
#include "net/sync/CommonMessages.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Input.h"
#include "testsupport/TempDir.h"
#include "testsupport/core/LogCapture.h"
#include "testsupport/match/MemoryRelay.h"
#include "client/tests/ClientRig.h"

namespace scrivora {
namespace {

using testing::kAssets;

// The client hosting a Chain match alone, with the drawing context's match answers.
struct MatchClient : testing::MatchClientRig {
    explicit MatchClient(const std::filesystem::path& folder) : MatchClientRig(folder) {
        hooks = ClientDrawingMatchHooks::Install(*app, match, kAssets);
        ChainMatchSceneConfig scene;
        scene.link = [this] { return link; };
        RegisterChainMatchScene(runtime, match, std::move(scene));
        runtime.Scenes().RegisterScene("Elsewhere", [](platform::Scene&) {});
    }
    ~MatchClient() {
        app.reset();  // the application first: it holds the hooks
        hooks.reset();
    }
    void StartMatch() { MatchClientRig::StartMatch(GameMode::Chain, "char-ann"); }
    DrawingMatchHooks& Canvas() { return app->Drawing().Match(); }

    std::unique_ptr<ClientDrawingMatchHooks> hooks;
};

class ClientDrawingMatchHooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        DrawingSortingLayers::RegisterAll();
        testing::DeclareOnce();
    }
    testsupport::ScopedLogCapture log;
    testsupport::TempDir root;
};

TEST_F(ClientDrawingMatchHooksTest, TheCanvasSeesTheClientsChainMatch) {
    MatchClient client(root / "ann");
    ASSERT_EQ(&client.Canvas(), client.hooks.get());
    EXPECT_FALSE(client.Canvas().IsInMatchScene());
    EXPECT_FALSE(client.Canvas().IsInP2PGameScene());
    EXPECT_FALSE(client.Canvas().Paused());
    EXPECT_EQ(client.Canvas().TryGenDrawingId(), std::nullopt) << "no match player outside a match";

    client.StartMatch();
    for (int i = 0; i < 20 && ChainZoPlayer::LocalOf(client.match) == nullptr; ++i) client.Frame();
    ChainZoPlayer* local = ChainZoPlayer::LocalOf(client.match);
    ASSERT_NE(local, nullptr);
    ASSERT_EQ(client.app->Scenes().CurrentSceneName(), GlobalVars::SCENE_ACTIVE_PLATFORM_CHAIN());
    EXPECT_TRUE(client.Canvas().IsInMatchScene());
    EXPECT_TRUE(client.Canvas().IsInP2PGameScene());
    const ChainRoundManager* rm = dynamic_cast<ChainRoundManager*>(client.match.Round().activeRoundManager);
    ASSERT_NE(rm, nullptr);
    EXPECT_EQ(client.Canvas().TryGenDrawingId(), local->GenDrawingId(*rm->SyncedState));

    // The host's pause reaches the canvas; the resume too.
    client.match.Pause().SetPauseLocally(true, false, PauseReason::User, true, true);
    EXPECT_TRUE(client.Canvas().Paused());
    client.match.Pause().SetPauseLocally(false, false, PauseReason::User, true, true);
    EXPECT_FALSE(client.Canvas().Paused());

    // A falling stroke's hit plays the game's impact clip on the client's sound pool.
    SoundProvider* sounds = client.app->Audio().Sounds();
    ASSERT_NE(sounds, nullptr);
    const int next = sounds->NextIndex();
    client.Canvas().PlayImpactSound(0.5f, 1.1f);
    EXPECT_NE(sounds->NextIndex(), next) << "the impact clip loaded and played";

    // Another scene: the match player went with the match scene.
    client.runtime.Scenes().LoadScene("Elsewhere");
    client.Frame();
    EXPECT_FALSE(client.Canvas().IsInMatchScene());
    EXPECT_EQ(client.Canvas().TryGenDrawingId(), std::nullopt);
}

}  // namespace
}  // namespace scrivora
