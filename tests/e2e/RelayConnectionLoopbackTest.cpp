// The relay connection handler against the local relay on 127.0.0.1: disconnect reasons,
// reuse of a live connection, a create that is never answered, cancelling a race and the
// discarding of work queued before a disconnect. See LocalRelayTest.h.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "net/client/NetworkAccessChecker.h"
#include "net/client/SkiffGameConnection.h"
#include "tests/e2e/LocalRelayTest.h"
#include "testsupport/core/LogCapture.h"
#include "transport/PolledUdpClientConnection.h"

namespace scrivora {
namespace {

using e2e::RelayClientTest;
using ::testing::ElementsAre;

// The capture must span the whole create, because the ticket is in use during the handshake.
// Create's result is kept in a variable and asserted only once the capture has ended, so the log
// text is taken whether or not the create succeeded.
TEST_F(RelayClientTest, SessionTicketNeverReachesTheLog) {
    auto capture = std::make_unique<testsupport::ScopedLogCapture>();
    auto& ann = AddClient("ann");
    ann.identity.SessionTicket = "a-secret-session-ticket";
    const bool created = Create(ann);
    LogHelper::Debug("ticket check: a-secret-session-ticket");  // even a careless line is masked
    const std::string log = capture->Text();
    capture.reset();
    ASSERT_TRUE(created);
    // This line proves that the capture really covered the handshake. Without it, the absence
    // check below would also pass on an empty log.
    EXPECT_NE(log.find("Preparing connection data for handshake"), std::string::npos);
    EXPECT_EQ(log.find("a-secret-session-ticket"), std::string::npos);
}

TEST_F(RelayClientTest, KickReachesThePlayerAsItsReason) {
    auto& ann = AddClient("ann");
    auto& bob = AddClient("bob");
    auto& cid = AddClient("cid");
    ASSERT_TRUE(Create(ann));
    ASSERT_TRUE(Join(bob, *ann.createdOrJoined));
    ASSERT_TRUE(Join(cid, *ann.createdOrJoined));

    // The two overloads lead to different reasons at the kicked client: without an explanation it
    // gets Kicked, with one KickedWithReason.
    ann.match->KickUser("bob");
    ann.match->KickUser("cid", std::string("KickExplanation"));
    // Both clients must have reported before their first entries are read below, since indexing an
    // empty list would be undefined.
    ASSERT_TRUE(RunUntil([&] { return !bob.networkLeft.empty() && !cid.networkLeft.empty(); }));
    EXPECT_EQ(bob.networkLeft[0].second, DCReason::Kicked);
    EXPECT_EQ(cid.networkLeft[0].second, DCReason::KickedWithReason);
    ASSERT_TRUE(RunUntil([&] { return ann.left.size() == 2; }));
}

// Nothing runs the clients between the disconnect and the first checks, so the reason has to be
// delivered inside the DisconnectManually call itself.
TEST_F(RelayClientTest, DisconnectManuallyReportsBeforeItReturnsAndDiscardsQueuedWork) {
    auto& ann = AddClient("ann");
    ASSERT_TRUE(Create(ann));
    std::vector<DCReason> reasons;
    ann.handler->OnDisconnected.Subscribe([&](const DisconnectInfoPair& pair) { reasons.push_back(pair.first); });
    bool ran = false;
    ann.handler->EnqueueOnMainThread([&] { ran = true; });
    ann.handler->DisconnectManually(DCReason::UserCancelled);
    EXPECT_THAT(reasons, ElementsAre(DCReason::UserCancelled));
    EXPECT_FALSE(ann.handler->IsConnected());
    EXPECT_EQ(ann.handler->QueuedActionCount(), 0u);
    // Running on for half a second shows that the queued action was dropped, not merely postponed
    // to a later frame.
    RunFor(0.5);
    EXPECT_FALSE(ran);
    ASSERT_EQ(ann.networkLeft.size(), 1u);
    EXPECT_EQ(ann.networkLeft[0].second, DCReason::UserCancelled);
}

// The disconnect happens while the runtime is paused, so the resume finds a connection that is
// already closed. Both the handler's event and the match's network-left report must stay at one.
TEST_F(RelayClientTest, ResumeAfterAHandledDisconnectRaisesNothingMore) {
    auto& ann = AddClient("ann");
    ASSERT_TRUE(Create(ann));
    int disconnects = 0;
    ann.handler->OnDisconnected.Subscribe([&](const DisconnectInfoPair&) { ++disconnects; });
    ann.runtime.NotifyPause(true);
    RunFor(0.1);
    ann.handler->DisconnectManually(DCReason::NoConnection);
    ann.runtime.NotifyPause(false);
    RunFor(0.5);
    EXPECT_EQ(disconnects, 1);
    EXPECT_EQ(ann.networkLeft.size(), 1u);
}

TEST_F(RelayClientTest, SecondRaceToTheConnectedHostReusesTheConnection) {
    auto& ann = AddClient("ann");
    ASSERT_TRUE(Create(ann));
    const auto connection = ann.handler->ActiveConnection();
    // Plain auto copies the port counts. A reference would follow later changes, and the
    // comparison at the end would compare the map with itself.
    const auto history = ann.relays->HostPortTrackers().at("127.0.0.1").PortsToSuccessCount;
    auto race = ann.handler->ConnectAsync(
        ConnectionSpec("127.0.0.1", [&](const std::string& host) { return ann.relays->NextPort(host); }));
    ASSERT_TRUE(RunUntil([&] { return race->Finished; }, 1.0));
    ASSERT_NE(race->GameConnection, nullptr);
    EXPECT_EQ(ann.handler->ActiveConnection(), connection);
    EXPECT_EQ(ann.relays->HostPortTrackers().at("127.0.0.1").PortsToSuccessCount, history);  // no new attempt won
}

// The create is started directly instead of through the Create helper, because the test has to
// step in and cut the link while the request is still pending.
TEST_F(RelayClientTest, UnansweredCreateGivesUpAfterFortySecondsAndClosesTheAttempt) {
    links.push_back(std::make_unique<testsupport::CuttableLink>(io, relayPort));
    auto& link = *links.back();
    auto& ann = AddClient("ann", link.Port());
    ann.match->CreateAndJoinNetwork([&](std::int32_t id) { ann.createdOrJoined = id; },
                                    [&](bool up, CreateOrJoinErrorCode code) {
                                        ann.failure = {up, code};
                                    });
    // The link dies between the won race and the create request: the relay never hears it.
    ASSERT_TRUE(RunUntil([&] { return ann.handler->IsConnected(); }));
    link.Cut();
    // The 50 s limit leaves room above the expected 42 s: resends fall on multiples of 3, and 42
    // is the first of these past forty.
    ASSERT_TRUE(RunUntil([&] { return ann.failure.has_value(); }, 50.0));
    EXPECT_GE(ann.runtime.UnscaledTime(), 42.0);  // sent at 0 s, resent every 3 s, given up at 42 s
    // The first value is true because the connection still counted as up when the create gave up.
    // A race that finds no open port reports false here, also with None.
    EXPECT_EQ(*ann.failure, (std::pair<bool, CreateOrJoinErrorCode>{true, CreateOrJoinErrorCode::None}));
    EXPECT_FALSE(ann.createdOrJoined.has_value());
    EXPECT_FALSE(ann.handler->IsConnected());
    RunFor(0.5);
    EXPECT_TRUE(ann.networkLeft.empty());  // no match was ever joined
}

// The range port is a closed one, so no attempt can win and the race is still undecided when it is
// cancelled.
TEST_F(RelayClientTest, CancelDuringTheRaceEndsItWithoutAConnection) {
    auto& ann = AddClient("ann", static_cast<std::uint16_t>(closedPorts[1]));
    ann.handler->CancelConnect();  // nothing to cancel yet
    EXPECT_FALSE(ann.handler->CanceledConnectionAttempts());
    ann.match->CreateAndJoinNetwork([&](std::int32_t id) { ann.createdOrJoined = id; },
                                    [&](bool up, CreateOrJoinErrorCode code) {
                                        ann.failure = {up, code};
                                    });
    // Two started attempts show that the race is under way, with later ports still to try.
    ASSERT_TRUE(RunUntil([&] { return ann.handler->AttemptPorts().size() == 2; }));
    ann.handler->CancelConnect();
    EXPECT_TRUE(ann.handler->CanceledConnectionAttempts());
    // Attempts start 0.5 s apart, so a failure within 0.2 s comes from the cancel and not from the
    // race running out of ports.
    ASSERT_TRUE(RunUntil([&] { return ann.failure.has_value(); }, 0.2));
    EXPECT_FALSE(ann.handler->IsConnected());
}

}  // namespace
}  // namespace scrivora

namespace scrivora {
namespace {

// Fake of the platform's ICMP ping (no ICMP here): every ping stays unanswered.
class SilentPings final : public PingService {
    struct Never final : PendingPing {
        bool IsDone() const override { return false; }
        int TimeMs() const override { return 0; }
    };

public:
    std::shared_ptr<PendingPing> Start(const std::string&) override { return std::make_shared<Never>(); }
};

TEST_F(RelayClientTest, DebugSwitchDropsEverySendUntilItTurnsOff) {
    auto& ann = AddClient("ann");
    auto& bob = AddClient("bob");
    ASSERT_TRUE(Create(ann));
    ASSERT_TRUE(Join(bob, *ann.createdOrJoined));
    auto* checker = platform::SceneObject::Create(ann.runtime, "checker")
                        ->AddComponent<NetworkAccessChecker>(std::make_shared<SilentPings>(), *ann.relays);
    // The debug switch sits on the checker, so the match needs this binding for the switch to
    // affect its sends.
    ann.match->BindAccessChecker(checker);

    checker->DEBUG_DisableRCPingsForSec(2);
    ann.match->SendToAll(std::vector<std::uint8_t>{1});
    // Half a second lies well inside the 2 s window, so the switch is still on when bob's list is
    // checked.
    RunFor(0.5);
    EXPECT_TRUE(bob.received.empty());
    ASSERT_TRUE(RunUntil([&] { return !checker->PingsDisabledTemporarily(); }, 3.0));
    ann.match->SendToAll(std::vector<std::uint8_t>{2});
    ASSERT_TRUE(RunUntil([&] { return !bob.received.empty(); }));
    // The first payload bob gets is the byte 2. The byte 1 sent during the window was therefore
    // discarded, not held back and delivered once the switch turned off.
    EXPECT_EQ(bob.received[0].second, std::string(1, '\x02'));
}

}  // namespace
}  // namespace scrivora
