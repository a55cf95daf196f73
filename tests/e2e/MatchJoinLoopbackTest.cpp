// The match join sequence and the loss of the host through the local relay on 127.0.0.1
// (see LocalRelayTest.h): four headless clients, each with its own client and match
// context, load the harness mode's match scene; every player registers with the host and
// the game starts on the last registration; when the host leaves, the relay's new host
// waits for it with everyone paused and then gives up. Frames are stepped by hand with
// each client bound, every wait is bounded.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/ClientContext.h"
#include "match/MatchContext.h"
#include "match/MatchMessageCatalog.h"
#include "net/sync/SkiffMatchLink.h"
#include "net/sync/tests/SyncTestSupport.h"
#include "testsupport/TempDir.h"
#include "testsupport/match/HarnessMode.h"
#include "tests/e2e/MatchPeersTest.h"
#include "testsupport/match/BoundMatch.h"

namespace scrivora {
namespace {

using testsupport::HarnessRoundManager;

using Peer = e2e::MatchPeer<HarnessRoundManager>;

class MatchJoinLoopbackTest : public e2e::MatchPeersTest<HarnessRoundManager> {
protected:
    void SetUp() override {
        LocalRelayTest::SetUp();
        static const bool declared = [] {
            sync_test::DeclareMessagesForTests();
            DeclareMatchPartyMessages();
            testsupport::DeclareHarnessMessages();
            MessageDispatcher::InitTypes();
            return true;
        }();
        (void)declared;
        AddPeers(false);
    }

    // Every client in the relay match with ann as host, then in the harness match scene.
    bool StartHarnessMatch() {
        if (!MeetInOneMatch()) return false;
        auto spec = std::make_shared<GameSpec>();
        spec->InMatch = true;
        LoadMatchScenes(spec, "RoundManager",
                        [](platform::SceneObject& scene, MatchContext& match, std::shared_ptr<SkiffMatchLink> link) {
                            return scene.AddComponent<HarnessRoundManager>(match, std::move(link),
                                                                           HarnessRoundManager::Config{});
                        });
        return true;
    }
};

TEST_F(MatchJoinLoopbackTest, FourPlayersRegisterAndTheGameStarts) {
    ASSERT_TRUE(StartHarnessMatch());
    ASSERT_TRUE(RunBoundUntil(
        [&] {
            for (Peer& p : peers)
                if (p.rm->SyncedState->Phase != 2) return false;
            return true;
        },
        10.0));
    EXPECT_EQ(peers[0].rm->gameStarts, 1);
    EXPECT_LT(peers[0].rm->SyncedState->Timer->ElapsedGametimeInSec(), 5.0f);
    for (Peer& p : peers) {
        EXPECT_EQ(p.rm->SyncedState->PlayerIdsRegisteredAfterStart.size(), 4U) << p.client->Id();
        EXPECT_TRUE(p.rm->SyncedState->BootedPlayerIds.empty()) << p.client->Id();
        EXPECT_EQ(p.rm->SpawnedPlayersById.at("bob")->Nick, "nick-bob") << p.client->Id();
    }
}

TEST_F(MatchJoinLoopbackTest, HostLossThroughTheRelayPausesForTheOldHostThenGoesOn) {
    ASSERT_TRUE(StartHarnessMatch());
    ASSERT_TRUE(RunBoundUntil(
        [&] {
            for (Peer& p : peers)
                if (p.rm->SyncedState->Phase != 2) return false;
            return true;
        },
        10.0));
    {
        testsupport::BoundMatch bound(*peers[0].match);
        peers[0].client->Leave(DCReason::NoConnection);
    }
    std::vector<Peer*> rest = {&peers[1], &peers[2], &peers[3]};
    std::string newHost;
    // The relay names a new host; its buffered leave of ann runs out and it waits for ann.
    ASSERT_TRUE(RunBoundUntil(
        [&] {
            newHost = rest[0]->client->match->HostPlayerId();
            if (newHost.empty() || newHost == "ann") return false;
            for (Peer* p : rest) {
                if (p->client->match->HostPlayerId() != newHost) return false;
                if (!p->rm->SyncedState->ReconnectingIDs.contains("ann")) return false;
                if (!p->match->Pause().IsPausedDueTo(PauseReason::Reconnect)) return false;
            }
            return true;
        },
        20.0));
    Peer* host = nullptr;
    for (Peer* p : rest)
        if (p->client->Id() == newHost) host = p;
    ASSERT_NE(host, nullptr);
    {
        testsupport::BoundMatch bound(*host->match);
        host->rm->Reconnects().CancelWaitingForReconnectsOnHost();
    }
    ASSERT_TRUE(RunBoundUntil(
        [&] {
            for (Peer* p : rest) {
                if (!p->rm->SyncedState->BootedPlayerIds.contains("ann")) return false;
                if (p->match->Pause().Paused()) return false;
            }
            return true;
        },
        10.0));
    for (Peer* p : rest) {
        EXPECT_TRUE(p->rm->SyncedState->ReconnectingIDs.empty()) << p->client->Id();
        EXPECT_EQ(p->rm->SyncedState->Phase, 2) << p->client->Id();
    }
}

}  // namespace
}  // namespace scrivora
