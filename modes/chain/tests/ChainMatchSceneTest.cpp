// The Chain match scene's builder: loading the Chain scene starts a Chain round manager
// over the link it is given (a scene without a link stays empty, logged).
#include <gtest/gtest.h>

#include "core/GlobalVars.h"
#include "modes/chain/ChainMatchScene.h"
#include "modes/chain/playerlist/ChainPlayerListScreen.h"
#include "modes/chain/tests/ChainMatchRig.h"
#include "match/chatui/IngameChat.h"
#include "platform/runtime/SceneManager.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora::chain_test {
namespace {

TEST(ChainMatchScene, LoadingTheChainSceneStartsTheRoundManager) {
    DeclareOnce();
    testsupport::ScopedLogCapture log;
    testsupport::MatchPeers peers({"ann", "bob", "cat", "dan"});
    auto spec = peers.SpecOfAll();
    spec->RoundCount = 1;
    int built = 0;
    for (auto& peer : peers.peers) {
        peer->With([&] {
            peer->client.Match().startMessageToLoadOnStart = std::make_shared<CommonMessages::StartMatchMsg>(spec);
            ChainMatchSceneConfig config;
            config.link = [link = peer->link] { return link; };
            config.onBuilt = [&built](ChainRoundManager&) { ++built; };
            RegisterChainMatchScene(peer->runtime, config);
            peer->runtime.Scenes().LoadScene(GlobalVars::SCENE_ACTIVE_PLATFORM_CHAIN());
        });
    }
    EXPECT_EQ(built, 4);
    ASSERT_TRUE(peers.RunUntil([&] {
        auto* rm = dynamic_cast<ChainRoundManager*>(peers.Peer("ann").Rm());
        return rm != nullptr && rm->SyncedState->RoundPhase == ChainModeRoundPhase::ChoosingWord;
    }));

    // The scene carries the chat panel and the player lists; the local player drives the
    // please-wait overlay over the wait screen.
    auto& ann = peers.Peer("ann");
    ann.With([&] {
        ASSERT_NE(IngameChat::Instance(), nullptr);
        EXPECT_TRUE(IngameChat::Instance()->ChatSendTarget != nullptr);
        ChainPlayerListScreen* overlay = nullptr;
        for (platform::SceneObject* root : ann.runtime.Scenes().ActiveScene()->RootObjects())
            if (auto* found = root->GetComponent<ChainPlayerListScreen>()) overlay = found;
        ASSERT_NE(overlay, nullptr);
        // The local player initialised it with the starting players and marks each of them.
        EXPECT_TRUE(overlay->AllInitialised());
        EXPECT_EQ(overlay->SubmittedByIdx().size(), 4U);
        overlay->SetSubmitted("zed", true, ChainPlayerListAction::Drawing);  // unknown: skipped
        EXPECT_EQ(overlay->SubmittedByIdx().size(), 4U);
        overlay->ShowOverlay();
        EXPECT_EQ(ChainPlayerListScreen::ToListAction(ChainPlayerListAction::ChoosingWord),
                  player_lists::Action::ChoosingWord);
        overlay->HideOverlay();
    });

    platform::Runtime lone(platform::RuntimeConfig{}, std::make_shared<platform::ManualClock>());
    RegisterChainMatchScene(lone, {});
    lone.Scenes().LoadScene(GlobalVars::SCENE_ACTIVE_PLATFORM_CHAIN());
    EXPECT_NE(log.Text().find("no relay match"), std::string::npos);
}

}  // namespace
}  // namespace scrivora::chain_test
