// Two headless clients in a lobby over the local relay start a battle royale: each one's
// join card, polling the local battle-royale service, finds the mode available, and the
// host's start makes both join one service match, after which the lobby's network side is
// gone on both.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "modes/ai/royale/AIBattleRoyaleMenuJoin.h"
#include "platform/runtime/SceneObject.h"
#include "tests/e2e/LobbyFlowRig.h"
#include "tests/e2e/LobbyServicesTest.h"
#include "testsupport/royale/BattleRoyaleTestDeps.h"

namespace scrivora::e2e {
namespace {

// One client's battle-royale side as the composition root wires it.
struct RoyalePeer {
    LobbyFlowPeer& peer;
    std::unique_ptr<BattleRoyalConnector> connector;
    BattleRoyalJoinState state;
    int scenesLoaded = 0;

    RoyalePeer(LobbyFlowPeer& p, const std::string& baseUrl) : peer(p) {
        connector = std::make_unique<BattleRoyalConnector>(testsupport::BattleRoyalTestDeps(
            peer.http, [baseUrl] { return baseUrl; }, [this] { return peer.login->network.SessionTicket(); }, {}));
        peer.onLobbyScene = [this](platform::Scene&) {
            BattleRoyalJoinHooks hooks;
            hooks.connector = connector.get();
            hooks.state = &state;
            hooks.loginFinished = [this] { return peer.login->LoggedIn().value_or(false); };
            hooks.playerIds = [this]() -> std::optional<BattleRoyalPlayerIds> {
                const auto& user = peer.login->network.PlayfabUser;
                if (!user) return std::nullopt;
                return BattleRoyalPlayerIds{user->PlayfabTitleUserId, user->MasterPlayerUserId,
                                            peer.client.identity.PlayfabUserName};
            };
            hooks.selectedMode = [this] { return peer.Sync() ? peer.Sync()->GameSpec->Mode : GameMode::Chain; };
            hooks.loadBattleRoyaleScene = [this] { ++scenesLoaded; };
            auto* card = platform::SceneObject::Create(peer.client.runtime, "BattleRoyalJoin")
                             ->AddComponent<AIBattleRoyalMenuJoin>();
            card->Configure(std::move(hooks));
        };
        peer.joinBattleRoyale = [this](std::function<void()> leaveLobbyNetwork) {
            if (AIBattleRoyalMenuJoin* card = state.instance.Get()) card->JoinMatch(std::move(leaveLobbyNetwork));
        };
    }
};

class BattleRoyaleJoinLoopbackTest : public LobbyServicesTest {};

TEST_F(BattleRoyaleJoinLoopbackTest, TwoClientsInALobbyJoinOneServiceMatch) {
    auto& ann = Peer("ann");
    auto& bob = Peer("bob");
    RoyalePeer annRoyale(ann, services->BaseUrl());
    RoyalePeer bobRoyale(bob, services->BaseUrl());

    ann.handler->TryCreatePublicMatch();
    ASSERT_TRUE(RunUntil([&] { return ann.Sync() && !ann.Sync()->GameSpec->RoomCode.empty(); }));
    bob.handler->TryJoinByRoomCodeWWaitBox(ann.Sync()->GameSpec->RoomCode);
    ASSERT_TRUE(RunUntil([&] {
        return bob.Sync() && bob.Sync()->GotFirstSpecMsg && ann.Sync()->GameSpec->PlayersAtStartOfGame.size() == 2 &&
               ann.Lobby()->ReadyButtonsInteractable() && bob.Lobby()->ReadyButtonsInteractable();
    }));
    // Both cards heard from the service: the mode can be chosen.
    ASSERT_TRUE(RunUntil([&] {
        return AIBattleRoyalMenuJoin::ServerAvailable(annRoyale.state) &&
               AIBattleRoyalMenuJoin::ServerAvailable(bobRoyale.state);
    }));
    ann.Sync()->GameSpec->Mode = GameMode::AIBattleRoyal;
    ann.Sync()->DistributeGameSpec();
    ASSERT_TRUE(RunUntil([&] { return bob.Sync()->GameSpec->Mode == GameMode::AIBattleRoyal; }));

    ann.Lobby()->TogglePlayerReady();
    bob.Lobby()->TogglePlayerReady();
    ASSERT_TRUE(RunUntil([&] { return annRoyale.scenesLoaded == 1 && bobRoyale.scenesLoaded == 1; }, 30.0));
    ASSERT_TRUE(annRoyale.state.JoinedMatch && bobRoyale.state.JoinedMatch);
    EXPECT_EQ(annRoyale.state.JoinedMatch->MatchID, bobRoyale.state.JoinedMatch->MatchID);
    EXPECT_NE(annRoyale.state.JoinedMatch->Key, bobRoyale.state.JoinedMatch->Key);
    EXPECT_EQ(annRoyale.state.JoinedMatch->OwnId, ann.login->network.PlayfabUser->PlayfabTitleUserId);
    // Joined: each lobby's network side is gone, as at any match start.
    EXPECT_EQ(ann.Lobby() ? ann.Lobby()->SyncController() : nullptr, nullptr);
    EXPECT_EQ(bob.Lobby() ? bob.Lobby()->SyncController() : nullptr, nullptr);
}

}  // namespace
}  // namespace scrivora::e2e
