// After a host change the relay tells the services who hosts the match now (real UDP and
// HTTP on 127.0.0.1), so the promoted host's heartbeats keep the lobby record and its room
// code; any other member, and a report without the relays' key, still changes nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "lobby/LobbyModels.h"
#include "platform/codec/TextEncoding.h"
#include "tools/relay/RelayServer.h"
#include "tools/relay/tests/integration/RelayWireProbe.h"
#include "tools/services/tests/integration/ServicesTestSupport.h"

namespace scrivora {
namespace {

using platform::HttpRequest;
using platform::HttpResponse;
using relay_test::RelayWireProbe;
using HostPlayer = testing::SignedUpPlayer;

// Goes to both sides in SetUp, as the services' relayKey and the relay's hostReportKey. If the two
// differed, the relay's report would be refused and the promoted host's posts would stay at 403.
constexpr const char* kHostReportKey = "relay-key-for-this-test-only";

// Runs the services and a relay in one process; players are real accounts whose tickets serve both
// for the relay hello and for the lobby posts.
class RelayHostConfirmationLoopbackTest : public ::testing::Test, protected testing::ServicesRig {
protected:
    void SetUp() override {
        config.relayKey = kHostReportKey;
        config.relays = {{"127.0.0.1", 1, 2}};
        // The order matters: the services take their config at start, and the relay needs their
        // BaseUrl before it is created.
        StartServices();
        // Port 0 lets the system pick a free port, which Hello reads back through Ports().
        relayConfig.ports = {0};
        relayConfig.servicesUrl = services->BaseUrl();
        relayConfig.hostReportKey = kHostReportKey;
        relay = LocalRelayServer::Create(relayConfig, runtime);
        relay->Start();
        ann = SignUp("ann@example.org", "Ann");
        bob = SignUp("bob@example.org", "Bob");
        cat = SignUp("cat@example.org", "Cat");
    }
    void TearDown() override {
        // The probes go first, while the relay and the io service they talk through are still
        // running.
        probes.clear();
        relay->Stop();
        io.Stop();
    }
    // The reference stays valid when later calls grow the vector, because the vector holds
    // pointers. The ticket must be set before Connect sends the hello.
    RelayWireProbe& Hello(const HostPlayer& player) {
        probes.push_back(
            std::make_unique<RelayWireProbe>(runtime, events, relay->Ports().at(0), player.account.titleId));
        probes.back()->Hello().PlayfabSessionTicket = player.ticket;
        EXPECT_TRUE(probes.back()->Connect());
        return *probes.back();
    }
    // The whole JSON text is URL-encoded as the body, with no field name. Who is asking is told
    // only by the ticket, so one record can be posted as different players.
    HttpResponse PostLobby(const HostPlayer& as, const UpsertLobbyRequest& record) {
        const std::string body = platform::UrlEncode(platform::DumpJson(ToJson(record)), platform::SpaceEncoding::Plus);
        return Send(HttpRequest::Post(Url("/lobbies/v2/en"), body, "application/x-www-form-urlencoded")
                        .WithHeader("SessionTicket", as.ticket));
    }
    HttpResponse Report(const std::string& key, const std::string& body) {
        auto request = HttpRequest::Post(Url("/relay/host"), body, "application/json");
        // An empty key leaves the header out, so a missing key and a wrong one are separate cases.
        if (!key.empty()) request.WithHeader("RelayKey", key);
        return Send(std::move(request));
    }

    RelayServerConfig relayConfig;
    // Declared before the runtime, which is built on it, and so destroyed after it.
    platform::IoService io;
    std::shared_ptr<SystemTransportRuntime> runtime = std::make_shared<SystemTransportRuntime>(io);
    testsupport::Events events;
    std::shared_ptr<LocalRelayServer> relay;
    std::vector<std::unique_ptr<RelayWireProbe>> probes;
    HostPlayer ann, bob, cat;
};

TEST_F(RelayHostConfirmationLoopbackTest, ThePromotedHostKeepsTheLobbyRecordAndNobodyElseDoes) {
    auto& host = Hello(ann);
    host.CreateGame();
    const auto created = host.Next(PlayerMessageTags::CreateGame);
    ASSERT_TRUE(created.has_value());
    const std::int32_t matchId = created->As<GameCreatedMsg>().GameId;
    // Waiting for each join answer makes sure both are members before the host leaves.
    for (const HostPlayer* joiner : {&bob, &cat}) {
        auto& probe = Hello(*joiner);
        probe.JoinGame(matchId);
        ASSERT_TRUE(probe.Next(PlayerMessageTags::JoinGame).has_value());
    }

    UpsertLobbyRequest record;
    record.RelayHostIP = "127.0.0.1";
    record.SkiffMatchId = matchId;
    record.IsPublic = true;
    record.LobbyTopic = "Ann's lobby";
    const HttpResponse posted = PostLobby(ann, record);
    ASSERT_EQ(posted.statusCode, 200) << posted.body;
    // Later posts carry the room code given here, and the heartbeat's answer is compared with it.
    record.RoomCode = DecodeTrackedLobby(*platform::ParseJson(posted.body))->RoomCode;
    EXPECT_EQ(PostLobby(bob, record).statusCode, 403) << "not the host yet";

    host.Leave();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::string newHost;
    while (std::chrono::steady_clock::now() < until) {
        const auto match = relay->Match(matchId);
        if (match && match->hostId != ann.account.titleId) {
            newHost = match->hostId;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_FALSE(newHost.empty());
    // Either joiner may be promoted, so the roles are taken from what the relay shows.
    const HostPlayer& promoted = newHost == bob.account.titleId ? bob : cat;
    const HostPlayer& other = newHost == bob.account.titleId ? cat : bob;

    // The report travels on the relay's own worker: the heartbeat is accepted once it arrived.
    record.PlayerCountAccordingToHost = 2;
    HttpResponse heartbeat = PostLobby(promoted, record);
    // Only 403 is retried; another status ends the wait at once. The limit is ten seconds after
    // Leave: a promotion seen after one second leaves about nine for the report.
    while (heartbeat.statusCode == 403 && std::chrono::steady_clock::now() < until + std::chrono::seconds(5)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        heartbeat = PostLobby(promoted, record);
    }
    ASSERT_EQ(heartbeat.statusCode, 200) << heartbeat.body;
    EXPECT_EQ(DecodeTrackedLobby(*platform::ParseJson(heartbeat.body))->RoomCode, record.RoomCode);

    // The other member, the old host, and reports that name anybody without the relays' key.
    UpsertLobbyRequest hijack = record;
    hijack.LobbyTopic = "HIJACKED";
    EXPECT_EQ(PostLobby(other, hijack).statusCode, 403);
    EXPECT_EQ(PostLobby(ann, hijack).statusCode, 403);
    // Well formed and naming a real member, so the key alone decides the two refusals below.
    const std::string claim =
        "{\"MatchId\":" + std::to_string(matchId) + ",\"HostId\":\"" + other.account.titleId + "\"}";
    EXPECT_EQ(Report("", claim).statusCode, 403);
    EXPECT_EQ(Report("wrong-key", claim).statusCode, 403);
    // With the right key the answer is 400 instead of 403: the body is what fails, with a text
    // MatchId and no HostId.
    EXPECT_EQ(Report(kHostReportKey, "{\"MatchId\":\"x\"}").statusCode, 400);
    // Asked again after the reports, to show that none of them made this member the host.
    EXPECT_EQ(PostLobby(other, hijack).statusCode, 403);
    const auto kept = Send(
        HttpRequest::Get(Url("/lobbies/v2/roomcode/" + record.RoomCode)).WithHeader("SessionTicket", promoted.ticket));
    ASSERT_EQ(kept.statusCode, 200);
    EXPECT_EQ(DecodeTrackedLobby(*platform::ParseJson(kept.body))->LobbyTopic, "Ann's lobby");
}

}  // namespace
}  // namespace scrivora
