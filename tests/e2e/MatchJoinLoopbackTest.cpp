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
#include "tests/e2e/LocalRelayTest.h"

namespace scrivora {
namespace {

using testsupport::HarnessRoundManager;

struct Peer {
    testsupport::HeadlessClient* client = nullptr;
    std::unique_ptr<ClientContext> context;
    std::unique_ptr<MatchContext> match;
    platform::SceneObject* scene = nullptr;
    HarnessRoundManager* rm = nullptr;
};

class MatchJoinLoopbackTest : public e2e::LocalRelayTest {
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
        for (const char* id : {"ann", "bob", "cat", "dan"}) {
            Peer peer;
            peer.client = &AddClient(id);
            ClientContextConfig config;
            config.name = id;
            config.appDataFolder = dir.Path() / id;
            config.persistentPreferences = false;
            config.endpoints = ServiceEndpoints::AllAt(std::string("http://127.0.0.1/") + id);
            peer.context = std::make_unique<ClientContext>(config);
            peer.match = std::make_unique<MatchContext>();
            peers.push_back(std::move(peer));
        }
    }
    void TearDown() override {
        for (Peer& peer : peers) {
            if (peer.scene == nullptr) continue;
            auto active = peer.context->Activate();
            MatchContext::Scope bound(*peer.match);
            platform::SceneObject::DestroyImmediate(peer.scene);
        }
        peers.clear();
        LocalRelayTest::TearDown();
    }

    // One frame of every client with its contexts bound, then a moment for the sockets.
    bool RunBoundUntil(const std::function<bool()>& done, double maxFrameSeconds) {
        const auto deadline = std::chrono::steady_clock::now() + kRealTimeLimit;
        for (double t = 0.0; t < maxFrameSeconds && std::chrono::steady_clock::now() < deadline; t += kFrameSeconds) {
            if (done()) return true;
            for (Peer& peer : peers) {
                auto active = peer.context->Activate();
                MatchContext::Scope bound(*peer.match);
                peer.client->Frame(kFrameSeconds);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    // Every client in the relay match with ann as host, then in the harness match scene.
    bool StartHarnessMatch() {
        if (!Create(*peers[0].client)) return false;
        const std::int32_t matchId = *peers[0].client->createdOrJoined;
        for (std::size_t i = 1; i < peers.size(); ++i)
            if (!Join(*peers[i].client, matchId)) return false;
        if (!RunUntil([&] {
                for (Peer& p : peers)
                    if (p.client->match->RemotePlayers().size() != 3 || p.client->match->HostPlayerId() != "ann")
                        return false;
                return true;
            }))
            return false;

        auto spec = std::make_shared<GameSpec>();
        spec->InMatch = true;
        for (Peer& p : peers)
            spec->PlayersAtStartOfGame.push_back(std::make_shared<GameSpecPlayer>(p.client->Id(), "", true));
        for (Peer& p : peers) {
            auto active = p.context->Activate();
            MatchContext::Scope bound(*p.match);
            p.context->Match().startMessageToLoadOnStart = std::make_shared<CommonMessages::StartMatchMsg>(spec);
            const std::string id = p.client->Id();
            auto link = std::make_shared<SkiffMatchLink>(p.client->match, [id] { return id; });
            p.scene = platform::SceneObject::Create(p.client->runtime, "RoundManager");
            p.rm = p.scene->AddComponent<HarnessRoundManager>(link, HarnessRoundManager::Config{});
        }
        return true;
    }

    testsupport::TempDir dir;
    std::vector<Peer> peers;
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
        auto active = peers[0].context->Activate();
        MatchContext::Scope bound(*peers[0].match);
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
        auto active = host->context->Activate();
        MatchContext::Scope bound(*host->match);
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
