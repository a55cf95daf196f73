// The match join sequence through the local relay on 127.0.0.1 (see LocalRelayTest.h):
// four headless clients, each with its own client and match context, load the harness
// mode's match scene; every player registers with the host and the game starts on the
// last registration. Frames are stepped by hand with each client bound, every wait is
// bounded.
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

    testsupport::TempDir dir;
    std::vector<Peer> peers;
};

TEST_F(MatchJoinLoopbackTest, FourPlayersRegisterAndTheGameStarts) {
    ASSERT_TRUE(Create(*peers[0].client));
    const std::int32_t matchId = *peers[0].client->createdOrJoined;
    for (std::size_t i = 1; i < peers.size(); ++i) ASSERT_TRUE(Join(*peers[i].client, matchId));
    ASSERT_TRUE(RunUntil([&] {
        for (Peer& p : peers)
            if (p.client->match->RemotePlayers().size() != 3 || p.client->match->HostPlayerId() != "ann") return false;
        return true;
    }));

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

}  // namespace
}  // namespace scrivora
