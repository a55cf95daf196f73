// The local relay checks every hello's session ticket against the local services that
// issued it (real UDP and HTTP on 127.0.0.1): an impostor with the host's title user id
// is refused and the host keeps the lobby; the host's own reconnect still takes over.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "testsupport/TempDir.h"
#include "tools/relay/RelayServer.h"
#include "tools/relay/tests/integration/RelayWireProbe.h"
#include "tools/services/BackendStore.h"
#include "tools/services/tests/integration/ServicesTestSupport.h"

namespace scrivora {
namespace {

using relay_test::DisconnectStrings;
using relay_test::RelayWireProbe;

struct Player {
    std::string titleId;
    std::string ticket;
};

class RelayTicketLoopbackTest : public ::testing::Test, protected testing::ServicesRig {
protected:
    void SetUp() override {
        StartServices();
        config.ports = {0};
        config.servicesUrl = services->BaseUrl();
        StartRelay();
    }
    void StartRelay() {
        if (relay) relay->Stop();
        relay = LocalRelayServer::Create(config, runtime);
        relay->Start();
        port = relay->Ports().at(0);
    }
    void TearDown() override {
        probes.clear();
        relay->Stop();
        io.Stop();
    }

    Player SignedIn(const std::string& mail) {
        BackendAccount account;
        EXPECT_EQ(services->Backend().SignUp(mail, "correct horse", account), BackendStore::SignUpResult::Created);
        return {account.titleId, services->Backend().IssueTicket(account.masterId).value_or("")};
    }
    // A probe saying hello as `titleId` with `ticket`; connected or refused on return.
    RelayWireProbe& Hello(const std::string& titleId, const std::string& ticket) {
        probes.push_back(std::make_unique<RelayWireProbe>(runtime, events, port, titleId));
        probes.back()->Hello().PlayfabSessionTicket = ticket;
        probes.back()->Connect();
        return *probes.back();
    }
    static bool IsConnected(RelayWireProbe& probe) {
        return probe.Connection().State() == ConnectionState::Connected && !probe.Disconnected();
    }

    RelayServerConfig config;
    platform::IoService io;
    std::shared_ptr<SystemTransportRuntime> runtime = std::make_shared<SystemTransportRuntime>(io);
    testsupport::Events events;
    std::shared_ptr<LocalRelayServer> relay;
    std::uint16_t port = 0;
    std::vector<std::unique_ptr<RelayWireProbe>> probes;
};

TEST_F(RelayTicketLoopbackTest, ImpostorHelloIsRefusedAndTheHostKeepsTheLobby) {
    const Player ann = SignedIn("ann@example.org");
    const Player bob = SignedIn("bob@example.org");
    const Player mallory = SignedIn("mallory@example.org");

    auto& host = Hello(ann.titleId, ann.ticket);
    ASSERT_TRUE(IsConnected(host));
    host.CreateGame();
    const auto created = host.Next(PlayerMessageTags::CreateGame);
    ASSERT_TRUE(created.has_value());
    const std::int32_t matchId = created->As<GameCreatedMsg>().GameId;
    auto& joiner = Hello(bob.titleId, bob.ticket);
    ASSERT_TRUE(IsConnected(joiner));
    joiner.JoinGame(matchId);
    ASSERT_TRUE(joiner.Next(PlayerMessageTags::JoinGame).has_value());

    // The host's id with another account's ticket, a made-up one, the real one lengthened
    // or with a blank appended, none.
    for (const std::string& ticket :
         {mallory.ticket, std::string("00-forged"), ann.ticket + "x", ann.ticket + " ", std::string()}) {
        auto& impostor = Hello(ann.titleId, ticket);
        ASSERT_TRUE(impostor.WaitDisconnected()) << "ticket '" << ticket << "'";
        EXPECT_EQ(DisconnectStrings(impostor.DisconnectBytes()), std::vector<std::string>{"InvalidRegisterState"});
    }

    ASSERT_TRUE(IsConnected(host));
    const auto match = relay->Match(matchId);
    ASSERT_TRUE(match.has_value());
    EXPECT_EQ(match->hostId, ann.titleId);
    ASSERT_EQ(match->members.size(), 2u);
    for (const auto& member : match->members) EXPECT_TRUE(member.IsConnected()) << member.titleUserId;

    // The host back on a new connection with its own ticket takes over at once (the
    // verdict is remembered); the old connection is told why it was closed.
    auto& back = Hello(ann.titleId, ann.ticket);
    ASSERT_TRUE(IsConnected(back));
    back.JoinGame(matchId);
    const auto answer = back.Next(PlayerMessageTags::JoinGame);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->As<JoinGameMsg>().Error, CreateOrJoinErrorCode::None);
    ASSERT_TRUE(host.WaitDisconnected());
    EXPECT_EQ(DisconnectStrings(host.DisconnectBytes()).at(0), "AccountAlreadyRegisteredInGame");
    EXPECT_EQ(relay->Match(matchId)->hostId, ann.titleId);
}

// As scripts/play.sh starts them: the relay first, told only the file that will hold the
// services' address; a hello before the file is written waits and is not refused.
TEST_F(RelayTicketLoopbackTest, TheServicesAddressIsReadFromItsFileOnceWritten) {
    testsupport::TempDir dir;
    config.servicesUrl.clear();
    config.servicesUrlFile = (dir / "services-url").string();
    StartRelay();
    const Player ann = SignedIn("ann@example.org");
    probes.push_back(std::make_unique<RelayWireProbe>(runtime, events, port, ann.titleId));
    RelayWireProbe& early = *probes.back();
    early.Hello().PlayfabSessionTicket = ann.ticket;
    early.Connection().ConnectAsync(early.Hello().ToHandshakeBytes());
    std::ofstream(dir / "services-url.part") << services->BaseUrl() << "\n";
    std::filesystem::rename(dir / "services-url.part", config.servicesUrlFile);
    ASSERT_TRUE(events.WaitUntil([&] { return IsConnected(early) || early.Disconnected(); }));
    EXPECT_TRUE(IsConnected(early));
}

}  // namespace
}  // namespace scrivora
