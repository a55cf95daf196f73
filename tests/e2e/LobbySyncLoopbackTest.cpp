// The lobby's networking between three headless clients over the local relay on loopback,
// with the local services for the host's heartbeat: the host admits the joiners and
// re-broadcasts the record, the room code of the first post reaches every peer's record, a
// client's ready reaches the host and every peer, and a host-only message from a client is
// ignored.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "testsupport/core/SharedInterfaceFakes.h"
#include "lobby/sync/LobbyMsgRouter.h"
#include "lobby/sync/LobbyReadyMessages.h"
#include "lobby/sync/LobbySyncController.h"
#include "net/party/PartyMessageCatalog.h"
#include "net/sync/SkiffMatchLink.h"
#include "net/sync/SyncMessageCatalog.h"
#include "tests/e2e/LobbyHeartbeatRig.h"
#include "tests/e2e/LocalRelayTest.h"

namespace scrivora::e2e {
namespace {

namespace cm = CommonMessages;

struct StartsSeen final : ILobbyScreen {
    int starts = 0;
    void OnStartMatch(const std::shared_ptr<GameSpec>&) override { ++starts; }
};

// One client's lobby: its controller and router over its relay match.
struct LobbyPeer {
    StartsSeen screen;
    std::unique_ptr<testsupport::ClockReadingGameClock> gameClock;
    std::unique_ptr<LobbySyncController> sync;
    std::unique_ptr<LobbyMsgRouter> router;
    int specsReceived = 0;

    void Open(testsupport::HeadlessClient& client, bool host) {
        auto link = std::make_shared<SkiffMatchLink>(client.match, [&client] { return client.Id(); });
        LobbySyncHooks hooks;
        gameClock = std::make_unique<testsupport::ClockReadingGameClock>(*client.clock);
        hooks.clock = gameClock.get();
        hooks.hostPlayerLimit = [] { return 8; };
        hooks.lastCharacterId = [] { return std::string("fox"); };
        sync = std::make_unique<LobbySyncController>(
            link, [this](const std::shared_ptr<GameSpec>&) { ++specsReceived; }, host, GameSpec{}, hooks);
        router = std::make_unique<LobbyMsgRouter>(*sync, LobbyRouterPartners{&screen, nullptr, nullptr});
        if (host) sync->AddSelfToGameSpec();
    }
    std::shared_ptr<GameSpecPlayer> Entry(const std::string& id) const { return sync->GetPlayerFromGameSpec(id); }
};

class LobbySyncLoopbackTest : public LocalRelayTest {
protected:
    void SetUp() override {
        LocalRelayTest::SetUp();
        DeclareNetPartyMessages();
        DeclareSyncPartyMessages();
        DeclareLobbyPartyMessages();
        MessageDispatcher::InitTypes();
    }
    void TearDown() override {
        heartbeat.reset();
        peers.clear();
        LocalRelayTest::TearDown();
    }

    // Frames until done() holds; every open lobby runs its per-frame step.
    bool Run(const std::function<bool()>& done, double maxSeconds = 15.0) {
        return RunUntil(
            [&] {
                for (auto& peer : peers)
                    if (peer->sync) peer->sync->Update(kFrameSeconds);
                if (heartbeat) heartbeat->Step(kFrameSeconds);
                return done();
            },
            maxSeconds);
    }

    std::vector<std::unique_ptr<LobbyPeer>> peers;
    std::unique_ptr<LobbyHeartbeatRig> heartbeat;
};

TEST_F(LobbySyncLoopbackTest, AdmissionReadyAndForgedHostMessages) {
    auto& ann = AddClient("ann");
    auto& bob = AddClient("bob");
    auto& cat = AddClient("cat");
    for (int i = 0; i < 3; ++i) peers.push_back(std::make_unique<LobbyPeer>());
    LobbyPeer& host = *peers[0];
    LobbyPeer& bobLobby = *peers[1];
    LobbyPeer& catLobby = *peers[2];

    ASSERT_TRUE(Create(ann));
    host.Open(ann, true);
    // The host's heartbeat posts to the local services once the device is logged in.
    heartbeat = std::make_unique<LobbyHeartbeatRig>(ann, [&]() -> SyncController* { return host.sync.get(); });
    ASSERT_TRUE(heartbeat->Started());
    ASSERT_TRUE(RunUntil([&] { return heartbeat->LoggedIn().has_value(); }));
    ASSERT_TRUE(*heartbeat->LoggedIn());
    ASSERT_TRUE(Join(bob, *ann.createdOrJoined));
    bobLobby.Open(bob, false);
    ASSERT_TRUE(Join(cat, *ann.createdOrJoined));
    catLobby.Open(cat, false);

    // Both joiners are admitted and every peer holds the host's record.
    ASSERT_TRUE(
        Run([&] { return host.Entry("bob") && host.Entry("cat") && catLobby.Entry("bob") && bobLobby.Entry("cat"); }));
    bobLobby.sync->NotifyHostOnAvatarChange("owl");
    catLobby.sync->NotifyHostOnAvatarChange("cat");

    // The record is re-broadcast every 2 s without any change.
    const int before = catLobby.specsReceived;
    ASSERT_TRUE(Run([&] { return catLobby.specsReceived >= before + 2; }, 6.0));

    // A client's ready reaches the host and, through its record, every peer.
    bobLobby.sync->SetReady(true);
    ASSERT_TRUE(Run([&] {
        auto seen = catLobby.Entry("bob");
        return host.Entry("bob")->Ready && seen && seen->Ready;
    }));

    // A start message from a client is ignored everywhere; the host's is taken.
    auto start = std::make_shared<cm::StartMatchMsg>();
    start->Spec = std::make_shared<GameSpec>();
    catLobby.sync->SendToEveryoneExcludingSelf(start, false);
    RunFor(1.0);
    EXPECT_EQ(host.screen.starts, 0);
    EXPECT_EQ(bobLobby.screen.starts, 0);
    EXPECT_GT(host.router->Counters().notFromHost + bobLobby.router->Counters().notFromHost, 0u);
    host.sync->SendToEveryoneIncludingSelf(start, true);
    ASSERT_TRUE(Run([&] { return bobLobby.screen.starts == 1 && catLobby.screen.starts == 1; }));
    EXPECT_EQ(host.screen.starts, 1);

    // The first post created the lobby; its room code travels with the host's record.
    const std::string code = host.sync->GameSpec->RoomCode;
    ASSERT_EQ(code.size(), 4u);
    ASSERT_TRUE(
        Run([&] { return bobLobby.sync->GameSpec->RoomCode == code && catLobby.sync->GameSpec->RoomCode == code; }));
    EXPECT_GE(heartbeat->PostsSent(), 1);
    heartbeat.reset();
}

}  // namespace
}  // namespace scrivora::e2e
