// Session rules that the loopback tests do not reach: resent requests, take-over by a new
// connection, moving between matches, and the command line.
#include <gtest/gtest.h>

#include "tools/relay/RelayCommandLine.h"
#include "tools/relay/RelaySessions.h"

namespace scrivora {
namespace {

using Bytes = std::vector<std::uint8_t>;

class RelaySessionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (RelayConnectionId id : {1, 2, 3}) Hello(id, id == 3 ? "p2" : "p" + std::to_string(id));
    }
    void Hello(RelayConnectionId id, const std::string& titleUserId) {
        HandshakeMsg hello;
        hello.PlayfabTitleUserId = titleUserId;
        sessions.AddConnection(id, hello);
    }
    RelayActions Packet(RelayConnectionId from, const Bytes& packet) {
        RelayActions out;
        PooledReader reader(MessageReader::Get(packet));
        sessions.HandlePacket(from, *reader, 0, out);
        return out;
    }
    RelayActions Create(RelayConnectionId from) { return Packet(from, {0, 0, 0}); }
    RelayActions Join(RelayConnectionId from, std::int32_t match) {
        return Packet(from, {4, 0, 1, static_cast<std::uint8_t>(match), 0, 0, 0});
    }
    template <typename Record>
    static Record Decode(const RelayOutgoing& send) {
        PooledReader reader(MessageReader::Get(send.payload));
        Record record;
        record.ReadFrom(*reader);
        return record;
    }

    RelayServerConfig config;
    RelaySessions sessions{config};
};

TEST_F(RelaySessionsTest, ResentCreateAndJoinGetTheSameAnswer) {
    const auto first = Create(1);
    const auto again = Create(1);
    ASSERT_EQ(first.sends.size(), 1u);
    ASSERT_EQ(again.sends.size(), 1u);
    EXPECT_EQ(first.sends[0].payload, again.sends[0].payload);
    EXPECT_EQ(sessions.MatchIds().size(), 1u);

    const auto joined = Join(2, 1);
    const auto rejoined = Join(2, 1);
    ASSERT_EQ(joined.sends.size(), 2u);  // the answer, and the presence for p1
    ASSERT_EQ(rejoined.sends.size(), 1u);
    EXPECT_EQ(rejoined.sends[0].payload, joined.sends[0].payload);
}

TEST_F(RelaySessionsTest, ANewConnectionTakesTheMembershipOver) {
    Create(1);
    Join(2, 1);
    const auto takeOver = Join(3, 1);  // p2 again, before its old connection is noticed as lost
    ASSERT_EQ(takeOver.closes.size(), 1u);
    EXPECT_EQ(takeOver.closes[0].connection, 2u);
    EXPECT_EQ(takeOver.closes[0].reason, DCReason::AccountAlreadyRegisteredInGame);
    ASSERT_EQ(takeOver.sends.size(), 1u);  // the answer only: nothing changed for p1
    EXPECT_EQ(Decode<JoinGameMsg>(takeOver.sends[0]).HostId, "p1");

    // The old connection's end changes nothing; data from it is not forwarded.
    RelayActions ended;
    sessions.ConnectionEnded(2, false, 0, ended);
    EXPECT_TRUE(ended.sends.empty());
    EXPECT_TRUE(sessions.FindMatch(1)->Find("p2")->IsConnected());
}

TEST_F(RelaySessionsTest, JoiningAnotherMatchLeavesTheFirst) {
    Create(1);
    Join(2, 1);
    Hello(4, "p4");
    Create(4);  // match 2
    const auto moved = Join(2, 2);
    // p1 sees p2 leave match 1; p4 sees p2 join match 2.
    ASSERT_EQ(moved.sends.size(), 3u);
    EXPECT_EQ(moved.sends[0].to, 1u);
    EXPECT_EQ(Decode<MatchPresenceMsg>(moved.sends[0]).Leaves.at(0).PlayfabTitleUserId, "p2");
    EXPECT_EQ(moved.sends[1].to, 2u);
    EXPECT_EQ(Decode<JoinGameMsg>(moved.sends[1]).GameId, 2);
    EXPECT_EQ(moved.sends[2].to, 4u);
    EXPECT_EQ(sessions.FindMatch(1)->Members().size(), 1u);
}

TEST_F(RelaySessionsTest, AMissingHostWithNobodyElseConnectedStaysHost) {
    Create(1);
    Join(2, 1);
    RelayActions out;
    sessions.ConnectionEnded(2, false, 0, out);  // p2 missing
    sessions.ConnectionEnded(1, false, 0, out);  // p1, the host, missing too
    EXPECT_EQ(sessions.FindMatch(1)->HostId(), "p1");
    sessions.ExpireMissing(config.missingTimeoutMs, out);
    EXPECT_EQ(sessions.FindMatch(1), nullptr);  // both gone: the match is closed
}

TEST(RelayCommandLineTest, OptionsAndErrors) {
    std::string error;
    const auto parsed =
        ParseRelayCommandLine({"--bind", "0.0.0.0", "--ports", "none", "--port-range", "28000-28002",
                               "--missing-timeout-ms", "5000", "--max-players", "8", "--tickets", "t.txt"},
                              error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(parsed->config.bindAddress, "0.0.0.0");
    EXPECT_EQ(parsed->config.ListeningPorts(), (std::vector<std::uint16_t>{28000, 28001, 28002}));
    EXPECT_EQ(parsed->config.missingTimeoutMs, 5000);
    EXPECT_EQ(parsed->config.maxPlayersPerMatch, 8);
    EXPECT_EQ(parsed->config.ticketTablePath, "t.txt");
    const auto defaults = ParseRelayCommandLine({}, error);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->config.ListeningPorts(), (std::vector<std::uint16_t>{27002, 27022, 27041, 27059, 27085}));

    const std::vector<std::vector<std::string>> bad = {
        {"--ports"},         {"--ports", "1,x"},     {"--port-range", "30-20"},
        {"--ports", "none"}, {"--max-players", "0"}, {"--frobnicate", "1"}};
    for (const auto& args : bad) EXPECT_FALSE(ParseRelayCommandLine(args, error)) << args[0];

    EXPECT_EQ(ParseRelayConsoleCommand("system 12 Maintenance15m").matchId, 12);
    EXPECT_EQ(ParseRelayConsoleCommand("system all Maintenance5m").kind, RelayConsoleCommand::Kind::System);
    EXPECT_EQ(ParseRelayConsoleCommand("system all Soon").kind, RelayConsoleCommand::Kind::Invalid);
    EXPECT_EQ(ParseRelayConsoleCommand("system all 7").kind, RelayConsoleCommand::Kind::Invalid);
}

}  // namespace
}  // namespace scrivora
