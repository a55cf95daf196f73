// The reconnecting client's sequence over the local relay on 127.0.0.1: a client whose link
// is cut silently loses the relay, waits while the network looks dead (the access checker's
// debug switch; a relay on 127.0.0.1 counts as reachable otherwise), rejoins the same relay
// match, asks the host for the settings and, once they are in, for reintegration: once
// through the relay client's join alone, once through the lobby connection handler's
// rejoin as the client's composition root calls it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lobby/connect/LobbyConnectionHandler.h"
#include "lobby/connect/PartyJoinContext.h"
#include "net/client/NetworkAccessChecker.h"
#include "net/party/PartyMessageCatalog.h"
#include "net/reconnect/ReconnectionSequence.h"
#include "net/sync/CommonConnectionMessages.h"
#include "net/sync/CommonMessages.h"
#include "net/sync/MatchSyncController.h"
#include "net/sync/SyncMessageCatalog.h"
#include "platform/runtime/SceneObject.h"
#include "tests/e2e/LobbyServicesTest.h"
#include "tests/e2e/LocalRelayTest.h"
#include "testsupport/transport/CuttableLink.h"

namespace scrivora {
namespace {

using e2e::RelayClientTest;

// Pings that answer at once: with the relay on 127.0.0.1 the checker counts them as replies.
class InstantPings final : public PingService {
public:
    std::shared_ptr<PendingPing> Start(const std::string&) override { return std::make_shared<Done>(); }

private:
    struct Done final : PendingPing {
        bool IsDone() const override { return true; }
        int TimeMs() const override { return 0; }
    };
};

// The reconnecting client's side: its relay client, its party layer and the checker; the
// match is already in its scene.
class LoopbackReconnection final : public ReconnectionServices {
public:
    LoopbackReconnection(testsupport::HeadlessClient& client, NetworkAccessChecker& checker)
        : client_(client), checker_(checker) {
        spec->InMatch = true;
    }

    std::shared_ptr<GameSpec> spec = std::make_shared<GameSpec>();
    std::set<RestorationTasks> tasks;
    std::function<void()> joined;
    std::vector<std::int32_t> rejoins;
    std::vector<DCReason> leaves;

    bool NetworkConnected() override { return checker_.IsConnected(); }
    bool RelayConnected() override { return client_.handler->IsConnected(); }
    void LeaveRelayMatch(DCReason reason) override {
        leaves.push_back(reason);
        client_.Leave(reason);
    }
    std::string ActiveSceneName() override { return "ChainMatch"; }
    bool IsInP2PGameScene() override { return true; }
    bool IsInMatchScene() override { return true; }
    // The rejoin itself; by default the relay client's plain join, leaving the joined
    // callback to the test.
    std::function<void(std::int32_t, std::function<void()>)> rejoin;

    void RejoinLastLobby(std::int32_t matchId, std::function<void()> onJoined) override {
        rejoins.push_back(matchId);
        if (rejoin) {
            rejoin(matchId, std::move(onJoined));
            return;
        }
        joined = std::move(onJoined);
        client_.createdOrJoined.reset();
        client_.failure.reset();
        client_.StartJoin(matchId);
    }
    std::set<RestorationTasks> OpenTasks() override { return tasks; }
    void SetOpenTasks(const std::set<RestorationTasks>& open) override { tasks = open; }
    std::shared_ptr<GameSpec> StartMessageSpec() override { return spec; }
    bool MatchControllerExists() override { return true; }
    std::shared_ptr<GameSpec> ControllerSpec() override { return spec; }
    void RequestGameSpec() override { client_.Party().RequestGameSpec(); }
    void RequestDrawingContainerLookupSync(bool includeOwn) override {
        client_.Party().RequestDrawingContainerLookupSync(includeOwn);
    }
    void AskForReintegration() override { client_.Party().AskForReintegration(); }

private:
    testsupport::HeadlessClient& client_;
    NetworkAccessChecker& checker_;
};

TEST_F(RelayClientTest, ACutClientRejoinsTheSameMatchAndAsksForReintegration) {
    DeclareNetPartyMessages();
    DeclareSyncPartyMessages();
    MessageDispatcher::InitTypes();
    auto& ann = AddClient("ann");
    links.push_back(std::make_unique<testsupport::CuttableLink>(io, relayPort));
    auto& link = *links.back();
    RelayConnectionConfig quickToNotice;
    quickToNotice.KeepAliveIntervalMs = 100;
    quickToNotice.MissingPingsUntilDisconnect = 3;
    quickToNotice.DisconnectTimeoutMs = 500;
    auto& cid = AddClient("cid", link.Port(), quickToNotice);
    ASSERT_TRUE(Create(ann));
    const std::int32_t matchId = *ann.createdOrJoined;
    ASSERT_TRUE(Join(cid, matchId));
    ASSERT_TRUE(RunUntil([&] { return ann.joined.size() == 1; }));

    // The host answers a settings request with its settings and notes reintegrations.
    std::vector<std::string> reintegrated;
    ann.OnParty<CommonMessages::GameSpecRequest>(
        [&](const std::shared_ptr<CommonMessages::GameSpecRequest>&, const SkiffPresence& from) {
            ann.Party().SendToPlayer(ann.Party().GameSpec, from.PlayfabUserId);
        });
    ann.OnParty<CommonConnectionMessages::ReintegratePlayer>(
        [&](const std::shared_ptr<CommonConnectionMessages::ReintegratePlayer>&, const SkiffPresence& from) {
            reintegrated.push_back(from.PlayfabUserId);
        });

    auto* checker = platform::SceneObject::Create(cid.runtime, "checker")
                        ->AddComponent<NetworkAccessChecker>(std::make_shared<InstantPings>(), *cid.relays,
                                                             [] { return std::string("127.0.0.1"); });
    ASSERT_TRUE(RunUntil([&] { return checker->IsConnected(); }));
    LoopbackReconnection services(cid, *checker);
    Reconnection reconnection(cid.runtime, services);
    // The host's settings complete the restoration (the match framework's handlers would
    // remove each task as its piece arrives).
    cid.OnParty<GameSpec>([&](const std::shared_ptr<GameSpec>&, const SkiffPresence&) { services.tasks.clear(); });

    link.Cut();
    constexpr double kRealTimeWait = 600.0;
    ASSERT_TRUE(RunUntil([&] { return !cid.networkLeft.empty(); }, kRealTimeWait));
    EXPECT_EQ(cid.networkLeft[0].second, DCReason::NoConnection);
    // The network looks dead for 3 s while the link comes back.
    checker->DEBUG_DisableRCPingsForSec(3);
    reconnection.TryStart(matchId);
    link.Restore();
    RunFor(2.0);
    EXPECT_TRUE(services.rejoins.empty()) << "rejoined while the network looked dead";

    ASSERT_TRUE(RunUntil([&] { return !services.rejoins.empty(); }, 30.0));
    EXPECT_EQ(services.rejoins, std::vector<std::int32_t>{matchId});
    ASSERT_TRUE(RunUntil([&] { return cid.Settled(); }, kRealTimeWait));
    ASSERT_EQ(cid.createdOrJoined, std::optional<std::int32_t>(matchId));
    services.joined();
    ASSERT_TRUE(RunUntil([&] { return !reintegrated.empty(); }, kRealTimeWait));
    EXPECT_EQ(reintegrated, std::vector<std::string>{"cid"});
    EXPECT_FALSE(reconnection.IsReconnecting());
    EXPECT_TRUE(services.leaves.empty());
    EXPECT_EQ(cid.match->MatchId(), matchId);
}

using LobbyReconnectionTest = e2e::LobbyServicesTest;

// As the composition root does it: the lobby connection handler's rejoin of the last relay
// with a join context that joins nothing, the host answering its settings and player-state
// requests, then the reintegration request.
TEST_F(LobbyReconnectionTest, ACutClientRejoinsThroughTheLobbyHandlerAndAsksForReintegration) {
    constexpr double kRealTimeWait = 600.0;
    auto& ann = AddClient("ann");
    ASSERT_TRUE(Create(ann));
    const std::int32_t matchId = *ann.createdOrJoined;
    links.push_back(std::make_unique<testsupport::CuttableLink>(io, relayPort));
    auto& link = *links.back();
    RelayConnectionConfig quickToNotice;
    quickToNotice.KeepAliveIntervalMs = 100;
    quickToNotice.MissingPingsUntilDisconnect = 3;
    quickToNotice.DisconnectTimeoutMs = 500;
    auto& cid = Peer("cid", kRealTimeWait, 8, link.Port(), quickToNotice);
    // The services name the relay itself; cid reaches it through the link.
    cid.client.relays->SetPreferredRelayForNewGame(
        LobbyRelayServer{"local-1", "127.0.0.1", std::int32_t(link.Port()), std::int32_t(link.Port()) + 1});
    ASSERT_TRUE(Join(cid.client, matchId));
    ASSERT_TRUE(RunUntil([&] { return ann.joined.size() == 1; }));

    // The host's record of its running match names cid, who is not booted.
    auto spec = std::make_shared<GameSpec>();
    spec->InMatch = true;
    spec->RoundCount = 3;
    spec->PlayersAtStartOfGame = {std::make_shared<GameSpecPlayer>("ann", "fox", false),
                                  std::make_shared<GameSpecPlayer>("cid", "owl", false)};
    std::vector<std::string> reintegrated;
    int stateRequests = 0;
    ann.OnParty<CommonMessages::GameSpecRequest>(
        [&](const std::shared_ptr<CommonMessages::GameSpecRequest>&, const SkiffPresence& from) {
            ann.Party().SendToPlayer(spec, from.PlayfabUserId);
        });
    ann.OnParty<CommonConnectionMessages::RequestMatchPlayerState>(
        [&](const std::shared_ptr<CommonConnectionMessages::RequestMatchPlayerState>&, const SkiffPresence& from) {
            ++stateRequests;
            ann.Party().SendToPlayer(std::make_shared<CommonConnectionMessages::MatchPlayerState>(),
                                     from.PlayfabUserId);
        });
    ann.OnParty<CommonConnectionMessages::ReintegratePlayer>(
        [&](const std::shared_ptr<CommonConnectionMessages::ReintegratePlayer>&, const SkiffPresence& from) {
            reintegrated.push_back(from.PlayfabUserId);
        });

    auto* checker = platform::SceneObject::Create(cid.client.runtime, "checker")
                        ->AddComponent<NetworkAccessChecker>(std::make_shared<InstantPings>(), *cid.client.relays,
                                                             [] { return std::string("127.0.0.1"); });
    ASSERT_TRUE(RunUntil([&] { return checker->IsConnected(); }));
    LoopbackReconnection services(cid.client, *checker);
    int failures = 0;
    services.rejoin = [&](std::int32_t id, std::function<void()> joined) {
        auto context = PartyJoinContext::DontJoinAnything();
        context->JoinedCallback = std::move(joined);
        cid.handler->LastConnectedRelayServer = RelayServer{};
        cid.handler->LastConnectedRelayServer->Name = "local-1";
        cid.handler->LastConnectedRelayServer->Ip = "127.0.0.1";
        cid.handler->RejoinLastLobby(id, context, [&] { ++failures; });
    };
    Reconnection reconnection(cid.client.runtime, services);
    cid.client.OnParty<GameSpec>(
        [&](const std::shared_ptr<GameSpec>&, const SkiffPresence&) { services.tasks.clear(); });

    link.Cut();
    ASSERT_TRUE(RunUntil([&] { return !cid.client.networkLeft.empty(); }, kRealTimeWait));
    reconnection.TryStart(matchId);
    link.Restore();
    ASSERT_TRUE(RunUntil([&] { return !reintegrated.empty(); }, kRealTimeWait));
    EXPECT_EQ(services.rejoins, std::vector<std::int32_t>{matchId});
    EXPECT_EQ(reintegrated, std::vector<std::string>{"cid"});
    EXPECT_GE(stateRequests, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_FALSE(reconnection.IsReconnecting());
    // The rejoin kept the player where it was: no lobby scene loaded.
    EXPECT_NE(cid.ActiveScene(), "Lobby");
    EXPECT_TRUE(cid.dialogs.infos.empty());
}

}  // namespace
}  // namespace scrivora
