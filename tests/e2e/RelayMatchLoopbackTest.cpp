// The relay client against the local relay on 127.0.0.1: the port race, create and join,
// presences, host promotion, buffered leaves, a silently cut link and a rejoin. Every
// client has its own runtime on a manual clock; see LocalRelayTest.h.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "net/client/SkiffGameConnection.h"
#include "net/relay/SkiffStatLogger.h"
#include "tests/e2e/LocalRelayTest.h"
#include "transport/PolledUdpClientConnection.h"

namespace scrivora {
namespace {

using e2e::RelayClientTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST_F(RelayClientTest, PortRaceTriesTheClosedDefaultPortsFirstAndRemembersTheWinner) {
    auto& ann = AddClient("ann");
    const double startTime = ann.runtime.UnscaledTime();
    ASSERT_TRUE(Create(ann));
    // Three closed default ports, one attempt every 0.5 s, then the relay's range port.
    EXPECT_GE(ann.runtime.UnscaledTime() - startTime, 1.5);
    EXPECT_TRUE(ann.handler->IsConnected());
    EXPECT_EQ(ann.handler->ActiveConnection()->RemoteEndPoint.Port, relayPort);
    const auto& history = ann.relays->HostPortTrackers();
    ASSERT_EQ(history.count("127.0.0.1"), 1u);
    EXPECT_THAT(history.at("127.0.0.1").PortsToSuccessCount,
                ElementsAre(std::pair<std::int32_t, std::int32_t>{relayPort, 1}));
    EXPECT_TRUE(ann.store.HasKey(SkiffRelayServerHandler::HOST_PORT_SUCCESS_DICT_KEY));
    EXPECT_EQ(ann.match->MatchId(), 700);
    EXPECT_EQ(ann.match->HostPlayerId(), "ann");

    // The next race to the relay starts with the port that worked.
    ann.match->TryLeaveNetwork(DCReason::UserCancelled);
    ASSERT_TRUE(RunUntil([&] { return !ann.networkLeft.empty(); }));
    EXPECT_EQ(ann.networkLeft.back(), (std::pair<std::int32_t, DCReason>{700, DCReason::UserCancelled}));
    ann.relays->UpdateMostRecentPorts("127.0.0.1");
    EXPECT_EQ(ann.relays->NextPort("127.0.0.1"), relayPort);
}

TEST_F(RelayClientTest, CreateJoinPresencesDataAndHostPromotion) {
    auto& ann = AddClient("ann");
    auto& bob = AddClient("bob");
    auto& cid = AddClient("cid");
    ASSERT_TRUE(Create(ann));
    const std::int32_t matchId = *ann.createdOrJoined;
    ASSERT_TRUE(Join(bob, matchId));
    ASSERT_TRUE(Join(cid, matchId));
    ASSERT_TRUE(RunUntil([&] { return ann.joined.size() == 2 && bob.joined.size() == 1; }));

    EXPECT_THAT(ann.joined, ElementsAre("bob", "cid"));
    EXPECT_THAT(bob.joined, ElementsAre("cid"));
    EXPECT_THAT(cid.joined, IsEmpty());  // it learnt of the others from its join answer
    EXPECT_THAT(cid.RemoteIds(), ElementsAre("ann", "bob"));
    EXPECT_EQ(cid.match->HostPlayerId(), "ann");
    EXPECT_EQ(cid.match->MatchId(), matchId);
    EXPECT_EQ(cid.match->LocalPlayer()->Username, "nick-cid");

    // Broadcast and selective data arrive with the sender's presence.
    ann.match->SendToAll(Bytes("hello all"));
    ann.match->SendToPlayers(Bytes("just cid"), {*ann.match->GetPlayerFromUserId("cid")});
    ASSERT_TRUE(RunUntil([&] { return bob.received.size() == 1 && cid.received.size() == 2; }));
    EXPECT_EQ(bob.received[0], (std::pair<std::string, std::string>{"ann", "hello all"}));
    EXPECT_EQ(cid.received[1], (std::pair<std::string, std::string>{"ann", "just cid"}));
    RunFor(0.2);
    EXPECT_EQ(bob.received.size(), 1u);

    // The host leaves: the relay names the player who joined first after it.
    ann.match->TryLeaveNetwork(DCReason::UserCancelled);
    ASSERT_TRUE(RunUntil([&] { return !bob.promotions.empty() && !cid.promotions.empty(); }));
    EXPECT_THAT(bob.promotions, ElementsAre("bob"));
    EXPECT_THAT(cid.promotions, ElementsAre("bob"));
    EXPECT_EQ(cid.match->HostPlayerId(), "bob");
    EXPECT_THAT(cid.left, ElementsAre("ann"));
    EXPECT_THAT(cid.RemoteIds(), ElementsAre("bob"));
}

TEST_F(RelayClientTest, LateEventsAreDroppedByPresenceEventId) {
    auto& ann = AddClient("ann");
    auto& bob = AddClient("bob");
    ASSERT_TRUE(Create(ann));
    ASSERT_TRUE(Join(bob, *ann.createdOrJoined));
    ASSERT_TRUE(RunUntil([&] { return ann.joined.size() == 1; }));
    const std::int32_t bobEvent = ann.match->PresenceToLastEventIdLookup().at("bob");

    // A leave that the relay produced before the join it already reported is stale.
    MatchPresenceMsg stale;
    stale.Leaves.emplace_back("bob", "nick-bob", 1, bobEvent - 1);
    stale.Current.emplace_back("ann", "nick-ann", 0, 1);
    stale.HostId = "ann";
    ann.match->HandleMatchPresence(stale);
    EXPECT_THAT(ann.left, IsEmpty());
    EXPECT_THAT(ann.RemoteIds(), ElementsAre("bob"));

    // A newer one is taken.
    MatchPresenceMsg newer = stale;
    newer.Leaves[0].PresenceEventId = bobEvent + 1;
    ann.match->HandleMatchPresence(newer);
    EXPECT_THAT(ann.left, ElementsAre("bob"));
    EXPECT_THAT(ann.RemoteIds(), IsEmpty());
}

TEST_F(RelayClientTest, BufferedLeaveWaitsForThePauseToEnd) {
    auto& ann = AddClient("ann");
    auto& bob = AddClient("bob");
    ASSERT_TRUE(Create(ann));
    ASSERT_TRUE(Join(bob, *ann.createdOrJoined));
    ASSERT_TRUE(RunUntil([&] { return ann.joined.size() == 1; }));

    ann.hooks->matchPaused = true;  // the match framework's pause
    bob.match->TryLeaveNetwork(DCReason::UserCancelled);
    ASSERT_TRUE(RunUntil([&] { return !ann.left.empty(); }));
    EXPECT_TRUE(ann.match->Notifiers().HasPending("bob"));
    RunFor(6.0);  // well past the 4 s of real time
    EXPECT_THAT(ann.leftBuffered, IsEmpty());

    ann.hooks->matchPaused = false;
    ASSERT_TRUE(RunUntil([&] { return !ann.leftBuffered.empty(); }, 1.0));
    EXPECT_THAT(ann.leftBuffered, ElementsAre("bob"));
    EXPECT_FALSE(ann.match->Notifiers().HasPending("bob"));
}

TEST_F(RelayClientTest, SilentlyCutClientIsMissingThenGoneAndRejoinsTheMatch) {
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

    link.Cut();
    // The relay notices the silence and reports cid as missing: a leave, and a missing entry.
    // Both ends notice it by real time, so frame time may run far ahead meanwhile.
    constexpr double kRealTimeWait = 600.0;
    ASSERT_TRUE(RunUntil([&] { return !ann.left.empty(); }, kRealTimeWait));
    EXPECT_THAT(ann.RemoteIds(), ElementsAre("cid?"));
    // Cid's own side notices too and reports the lost connection.
    ASSERT_TRUE(RunUntil([&] { return !cid.networkLeft.empty(); }, kRealTimeWait));
    EXPECT_EQ(cid.networkLeft[0], (std::pair<std::int32_t, DCReason>{matchId, DCReason::NoConnection}));
    EXPECT_TRUE(cid.match->LocalPlayer()->IsMissing);
    EXPECT_EQ(cid.match->MatchId(), matchId);
    ASSERT_TRUE(cid.match->AllConnectedPlayers().size() == 1);
    // Still missing after the grace time: the buffered leave follows.
    ASSERT_TRUE(RunUntil([&] { return !ann.leftBuffered.empty(); }, 6.0));
    EXPECT_THAT(ann.leftBuffered, ElementsAre("cid"));

    // The relay gives up on the missing player: gone.
    relayNowMs += 61000;
    relay->RunHousekeeping();
    ASSERT_TRUE(RunUntil([&] { return ann.left.size() == 2; }));
    EXPECT_THAT(ann.RemoteIds(), IsEmpty());

    // Back on the network, cid joins the same match again.
    link.Restore();
    ASSERT_TRUE(Join(cid, matchId));
    EXPECT_EQ(*cid.createdOrJoined, matchId);
    EXPECT_THAT(cid.RemoteIds(), ElementsAre("ann"));
    ASSERT_TRUE(RunUntil([&] { return ann.joined.size() == 2; }));
    EXPECT_THAT(ann.RemoteIds(), ElementsAre("cid"));
    EXPECT_FALSE(cid.match->LocalPlayer()->IsMissing);
}

TEST_F(RelayClientTest, JoinOfAMatchThatDoesNotExistFailsWithTheRelaysCode) {
    auto& bob = AddClient("bob");
    EXPECT_FALSE(Join(bob, 4242));
    ASSERT_TRUE(bob.failure.has_value());
    EXPECT_EQ(bob.failure->second, CreateOrJoinErrorCode::GameNotFound);
    EXPECT_TRUE(bob.failure->first);  // the relay connection was still up when it answered
    ASSERT_TRUE(RunUntil([&] { return !bob.networkLeft.empty(); }));
    EXPECT_EQ(bob.networkLeft[0].second, DCReason::InvalidRegisterState);
    EXPECT_FALSE(bob.handler->IsConnected());
}

TEST_F(RelayClientTest, RaceEndsWithoutConnectionWhenNoPortAnswers) {
    // The relay's range points at a closed port too: every attempt fails, the race gives up.
    auto& ann = AddClient("ann", static_cast<std::uint16_t>(closedPorts[0]));
    EXPECT_FALSE(Create(ann));
    ASSERT_TRUE(ann.failure.has_value());
    EXPECT_EQ(*ann.failure, (std::pair<bool, CreateOrJoinErrorCode>{false, CreateOrJoinErrorCode::None}));
    EXPECT_FALSE(ann.handler->IsConnected());
    EXPECT_TRUE(ann.relays->HostPortTrackers().empty());
}

}  // namespace
}  // namespace scrivora
