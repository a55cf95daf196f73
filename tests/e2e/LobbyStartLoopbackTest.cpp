// The lobby's state between headless clients over the local relay and the local services:
// the start rule (minimum players, a non-ready leaver, the abort), the ready cooldown, the
// host's override, host promotion with the room code kept, and the exit prompt.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "lobby/sync/LobbyReadyMessages.h"
#include "net/party/PartyMessageCatalog.h"
#include "net/sync/SyncMessageCatalog.h"
#include "lobby/state/EstimatedTimeSync.h"
#include "platform/runtime/SceneObject.h"
#include "tests/e2e/LobbyFlowRig.h"
#include "tests/e2e/LobbyServicesTest.h"
#include "tests/e2e/LocalRelayTest.h"
#include "tools/services/ServicesServer.h"

namespace scrivora::e2e {
namespace {

class LobbyStartLoopbackTest : public LobbyServicesTest {
protected:
    // The first peer hosts, the others join by the room code; runs until every peer can ready.
    std::string Gather(const std::vector<LobbyFlowPeer*>& lobby) {
        LobbyFlowPeer& host = *lobby.front();
        host.handler->TryCreatePublicMatch();
        EXPECT_TRUE(RunUntil([&] { return host.Sync() && !host.Sync()->GameSpec->RoomCode.empty(); }));
        if (!host.Sync()) return {};
        const std::string code = host.Sync()->GameSpec->RoomCode;
        for (std::size_t i = 1; i < lobby.size(); ++i) {
            lobby[i]->handler->TryJoinByRoomCodeWWaitBox(code);
            EXPECT_TRUE(RunUntil([&] { return lobby[i]->Sync() && lobby[i]->Entry(lobby[i]->client.Id()); }));
        }
        EXPECT_TRUE(RunUntil([&] {
            return host.Sync()->GameSpec->PlayersAtStartOfGame.size() == lobby.size() &&
                   std::all_of(lobby.begin(), lobby.end(), [](auto* p) {
                       return p->Lobby() && p->Lobby()->ReadyButtonsInteractable() && p->Sync()->GotFirstSpecMsg;
                   });
        }));
        return code;
    }

    static void Ready(const std::vector<LobbyFlowPeer*>& who) {
        for (auto* p : who) p->Lobby()->TogglePlayerReady();
    }
    bool AllReadyAtHost(LobbyFlowPeer& host, const std::vector<LobbyFlowPeer*>& who) {
        return RunUntil([&] {
            return std::all_of(who.begin(), who.end(), [&](auto* p) {
                auto entry = host.Entry(p->client.Id());
                return entry && entry->Ready;
            });
        });
    }
};

TEST_F(LobbyStartLoopbackTest, ANonReadyLeaverLetsTheOthersStartAndAnUnreadyAborts) {
    auto& ann = Peer("ann");
    auto& bob = Peer("bob");
    auto& cat = Peer("cat");
    auto& dan = Peer("dan");
    auto& eve = Peer("eve");
    Gather({&ann, &bob, &cat, &dan, &eve});
    Ready({&ann, &bob, &cat, &dan});
    ASSERT_TRUE(AllReadyAtHost(ann, {&ann, &bob, &cat, &dan}));
    RunFor(0.5);
    EXPECT_FALSE(ann.Lobby()->CountdownRunning());

    // eve, not ready, leaves: the ready count stays 4, the entry count drops to 4.
    eve.client.Leave();
    ASSERT_TRUE(RunUntil([&] { return ann.Lobby()->CountdownRunning(); }));
    EXPECT_TRUE(ann.Sync()->GameSpec->InMatch);

    // bob withdraws during the countdown: the start is aborted.
    ASSERT_TRUE(RunUntil([&] { return !bob.chat.countdown.empty(); }));
    bob.Lobby()->TogglePlayerReady();
    ASSERT_TRUE(RunUntil([&] { return !ann.Lobby()->CountdownRunning(); }));
    EXPECT_FALSE(ann.Sync()->GameSpec->InMatch);
    RunFor(6.0);
    EXPECT_TRUE(ann.startMessages.empty());
    EXPECT_TRUE(bob.startMessages.empty());
}

TEST_F(LobbyStartLoopbackTest, ThreeInChainNeedTheOverrideAndAnUnreadyBlocksForOneSecond) {
    auto& ann = Peer("ann");
    auto& bob = Peer("bob");
    auto& cat = Peer("cat");
    Gather({&ann, &bob, &cat});
    Ready({&ann, &bob, &cat});
    ASSERT_TRUE(AllReadyAtHost(ann, {&ann, &bob, &cat}));
    RunFor(1.0);
    EXPECT_FALSE(ann.Lobby()->CountdownRunning());  // Chain needs four

    // After withdrawing, readying is blocked for a second.
    bob.Lobby()->TogglePlayerReady();
    EXPECT_TRUE(bob.Lobby()->HasStakeHolder(ReadyButtonStakeHolder::Manager));
    RunFor(0.5);
    EXPECT_FALSE(bob.Lobby()->ReadyButtonsInteractable());
    ASSERT_TRUE(RunUntil([&] { return bob.Lobby()->ReadyButtonsInteractable(); }, 1.0));

    // The host holds M, K and J: from now on three may start.
    ann.debugKeysHeld = true;
    RunFor(0.1);
    EXPECT_TRUE(ann.handler->allowLessThanFour);
    bob.Lobby()->TogglePlayerReady();
    ASSERT_TRUE(RunUntil([&] { return ann.Lobby()->CountdownRunning(); }));
    ASSERT_TRUE(RunUntil([&] { return cat.startMessages.size() == 1; }));
}

TEST_F(LobbyStartLoopbackTest, ThePromotedHostKeepsTheRoomCodeAndPosts) {
    auto& ann = Peer("ann");
    auto& bob = Peer("bob");
    auto& cat = Peer("cat");
    const std::string code = Gather({&ann, &bob, &cat});
    ASSERT_EQ(code.size(), 4u);

    // ann leaves a lobby with others in it: the service entry stays.
    ann.Lobby()->ClickDisconnect();
    ASSERT_TRUE(ann.dialogs.accept);
    ann.dialogs.accept();
    ASSERT_TRUE(RunUntil([&] { return ann.ActiveScene() == "Menu"; }));
    LobbyFlowPeer* promoted = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        for (auto* p : {&bob, &cat})
            if (p->Sync() && p->Sync()->IsHost()) promoted = p;
        return promoted != nullptr;
    }));
    EXPECT_EQ(promoted->Sync()->GameSpec->RoomCode, code);
    const int posts = promoted->heartbeat->PostsSent();
    ASSERT_TRUE(RunUntil([&] { return promoted->heartbeat->PostsSent() > posts; }, 12.0));

    // The code still leads into the lobby, now hosted by the promoted host.
    auto& dan = Peer("dan");
    dan.handler->TryJoinByRoomCodeWWaitBox(code);
    ASSERT_TRUE(RunUntil([&] { return promoted->Entry("dan") != nullptr && dan.Sync(); }));
    EXPECT_EQ(promoted->Sync()->GameSpec->PlayersAtStartOfGame.size(), 3u);
    EXPECT_TRUE(dan.dialogs.infos.empty());
}

TEST_F(LobbyStartLoopbackTest, TheExitPromptClearsTheLastLobbyIdEvenWhenCancelled) {
    auto& ann = Peer("ann");
    auto& bob = Peer("bob");
    Gather({&ann, &bob});
    bob.handler->SetLastLobbyId(bob.client.match->MatchId());
    ASSERT_NE(bob.handler->LastLobbyId(), 0);
    bob.Lobby()->ClickDisconnect();
    EXPECT_EQ(bob.dialogs.prompts, std::vector<std::string>{"UIExitLobby"});
    EXPECT_EQ(bob.handler->LastLobbyId(), 0);
    // Not confirmed: bob stays.
    RunFor(1.0);
    EXPECT_EQ(bob.ActiveScene(), "Lobby");

    // Confirmed: bob leaves the relay match and the lobby; the host drops his entry.
    bob.Lobby()->ClickDisconnect();
    bob.dialogs.accept();
    ASSERT_TRUE(RunUntil([&] { return bob.ActiveScene() == "Menu" && ann.Entry("bob") == nullptr; }));
    EXPECT_TRUE(bob.dialogs.infos.empty());
}

TEST_F(LobbyStartLoopbackTest, TheEstimateFollowsTheHostsSettingsOnEveryPeer) {
    auto& ann = Peer("ann");
    auto& bob = Peer("bob");
    auto& cat = Peer("cat");
    auto& dan = Peer("dan");
    Gather({&ann, &bob, &cat, &dan});
    std::vector<EstimatedTimeSync*> labels;
    for (auto* p : {&ann, &bob}) {
        auto* label = platform::SceneObject::Create(p->client.runtime, "Estimate")
                          ->AddComponent<EstimatedTimeSync>(
                              nullptr, [](int minutes) { return "~" + std::to_string(minutes) + " min"; });
        label->BindLobby(&p->party);
        labels.push_back(label);
    }
    GameSpec& spec = *ann.Sync()->GameSpec;
    spec.RoundCount = 2;
    spec.ChainLength = 0;
    spec.BrushOptions.STime = 60;
    spec.BrushOptions.SGuessTime = 20;
    spec.BrushOptions.FastMode = false;
    ann.Sync()->DistributeGameSpec();
    ASSERT_TRUE(RunUntil([&] { return labels[0]->ShownText() == "~12 min" && labels[1]->ShownText() == "~12 min"; }));
    // Fast mode alone changes the figure on every peer.
    ann.Sync()->GameSpec->BrushOptions.FastMode = true;
    ann.Sync()->DistributeGameSpec();
    ASSERT_TRUE(RunUntil([&] { return labels[0]->ShownText() == "~7 min" && labels[1]->ShownText() == "~7 min"; }));
}

}  // namespace
}  // namespace scrivora::e2e
