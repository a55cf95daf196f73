// The lobby wardrobe end to end: two headless clients in one lobby over the local relay on
// 127.0.0.1 (real UDP), the joiner's wardrobe on its shop client against the local
// services. The joiner equips a character with the wardrobe's button; the choice reaches
// the host's lobby record and comes back to the joiner with the host's re-broadcast.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "testsupport/core/SharedInterfaceFakes.h"
#include "cosmetics/pickers/PickerScreens.h"
#include "lobby/sync/LobbyMsgRouter.h"
#include "lobby/sync/LobbyReadyMessages.h"
#include "lobby/sync/LobbySyncController.h"
#include "net/party/MessageDispatcher.h"
#include "net/party/PartyMessageCatalog.h"
#include "net/sync/SkiffMatchLink.h"
#include "net/sync/SyncMessageCatalog.h"
#include "testsupport/net/ClientFleet.h"
#include "tools/relay/RelayServer.h"
#include "tools/services/tests/integration/ShopClientTest.h"

namespace scrivora {
namespace {

// One client's lobby: its controller and router over its relay match.
struct LobbyPeer {
    ILobbyScreen screen;
    std::unique_ptr<testsupport::ClockReadingGameClock> gameClock;
    std::unique_ptr<LobbySyncController> sync;
    std::unique_ptr<LobbyMsgRouter> router;

    void Open(testsupport::HeadlessClient& client, bool host, std::function<std::string()> lastCharacterId) {
        auto link = std::make_shared<SkiffMatchLink>(client.match, [&client] { return client.Id(); });
        LobbySyncHooks hooks;
        gameClock = std::make_unique<testsupport::ClockReadingGameClock>(*client.clock);
        hooks.clock = gameClock.get();
        hooks.hostPlayerLimit = [] { return 8; };
        hooks.lastCharacterId = std::move(lastCharacterId);
        sync = std::make_unique<LobbySyncController>(link, nullptr, host, GameSpec{}, hooks);
        router = std::make_unique<LobbyMsgRouter>(*sync, LobbyRouterPartners{&screen, nullptr, nullptr});
        if (host) sync->AddSelfToGameSpec();
    }
    // The character of `id` in this lobby's record; empty when unknown.
    std::string AvatarOf(const std::string& id) const {
        auto entry = sync->GetPlayerFromGameSpec(id);
        return entry ? entry->AvatarId : std::string();
    }
};

class WardrobeRelayLoopbackTest : public testing::ShopClientTest {
protected:
    static constexpr const char* kHostCharacter = "fox";

    testsupport::ClientFleet fleet;
    std::shared_ptr<LocalRelayServer> relay;
    std::atomic<std::int64_t> relayNowMs{0};
    LobbyPeer host, joiner;
    std::vector<platform::SceneObject*> screens;

    void SetUp() override {
        DeclareNetPartyMessages();
        DeclareSyncPartyMessages();
        DeclareLobbyPartyMessages();
        MessageDispatcher::InitTypes();
        StartScreenAndServices();
        const std::string alice = NewAccount("alice@example.org", "Alice", 1000);
        StartClient(alice, [this](ShopServices& s) {
            s.lastUsedCharacterId = [this] { return AvatarSelectionManager::LastUsedCharacterId(*preferences); };
            s.inMenuOrLobby = [] { return true; };
        });
        RelayServerConfig config;
        config.ports = {0};
        config.missingTimeoutMs = 60000;
        config.firstMatchId = 700;
        relay = LocalRelayServer::Create(config, fleet.transport, nullptr, [this] { return relayNowMs.load(); });
        relay->Start();
    }
    void TearDown() override {
        joiner = {};
        host = {};
        fleet.clients.clear();
        relay->Stop();
        fleet.Stop();
        StopClient(screens);
    }
    // Frames of the fleet, both lobbies and the shop client until done() holds (bounded).
    bool Run(const std::function<bool()>& done) {
        return fleet.RunUntil([&] {
            for (LobbyPeer* peer : {&host, &joiner})
                if (peer->sync) peer->sync->Update(testsupport::ClientFleet::kFrameSeconds);
            rig.Frame(testsupport::ClientFleet::kFrameSeconds);
            return done();
        });
    }
};

TEST_F(WardrobeRelayLoopbackTest, TheJoinersEquipReachesTheHostsRecordOverTheRelay) {
    const std::uint16_t port = relay->Ports().at(0);
    testsupport::HeadlessClient& hostClient = fleet.Add("host", port);
    testsupport::HeadlessClient& aliceClient = fleet.Add("alice", port);
    ASSERT_TRUE(fleet.Create(hostClient));
    host.Open(hostClient, true, [] { return std::string(kHostCharacter); });
    ASSERT_TRUE(fleet.Join(aliceClient, *hostClient.createdOrJoined));
    joiner.Open(aliceClient, false, [this] { return AvatarSelectionManager::LastUsedCharacterId(*preferences); });
    // Admitted: the joiner holds the host's record (and with it the host's character).
    ASSERT_TRUE(
        Run([&] { return host.sync->GetPlayerFromGameSpec("alice") && joiner.AvatarOf("host") == kHostCharacter; }));
    EXPECT_EQ(host.AvatarOf("alice"), "") << "no character told yet";

    // The joiner's lobby wardrobe, speaking to its own lobby controller.
    WardrobeScreen screen = BuildWardrobe(runtime, *context, WardrobeKind::Lobby);
    screens.push_back(screen.root);
    auto* picker = static_cast<LobbyAvatarSelectionManager*>(screen.picker);
    picker->lobbySync = [this] { return joiner.sync.get(); };
    ASSERT_TRUE(Run([picker] { return picker->TilesSpawned(); }));
    picker->Show();
    ASSERT_TRUE(Run([picker] { return picker->Shown(); }));
    const CharacterObject* other = OtherFreeBase();
    ASSERT_NE(other, nullptr);
    TileOf(*picker, other)->Select();
    ASSERT_TRUE(screen.preview->EquipButton.Get()->Object().ActiveSelf());
    screen.preview->EquipButton.Get()->Press();
    EXPECT_EQ(AvatarSelectionManager::LastUsedCharacterId(*preferences), other->PlayfabCatalogID);
    EXPECT_EQ(joiner.sync->LocalOnlyStateAvatarId(), other->PlayfabCatalogID);

    // The host takes it into its record and re-broadcasts it to the joiner.
    const std::string id = other->PlayfabCatalogID;
    ASSERT_TRUE(Run([&] { return host.AvatarOf("alice") == id && joiner.AvatarOf("alice") == id; }));
    EXPECT_EQ(host.AvatarOf("host"), kHostCharacter) << "the host's own entry is untouched";
    EXPECT_EQ(host.router->Counters().notFromHost, 0u);
}

}  // namespace
}  // namespace scrivora
