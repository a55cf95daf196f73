// The connection contract: delivery ownership, disconnect once, disposal, statistics.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "transport/EndPointConversion.h"
#include "transport/MessageWriter.h"
#include "transport/SkiffThreadPool.h"
#include "transport/tests/TransportTestSupport.h"

namespace scrivora {
namespace {

using testing::Bytes;
using testing::Recorder;

// Exercises a connection through its public surface: raw packets go in, and the tests check what
// it sends, which events it raises and what it hands back. Most tests start it as a server, since
// it is then Connected at once without a handshake. The disconnect tests share one rule: however
// the end comes about, the connection ends up disposed and its handlers run at most once. Later
// tests cover the helpers around it, such as statistics, end points, events and the thread pool.
TEST(ConnectionBaseTest, UnhandledReadersGoBackToThePool) {
    Recorder wire;
    wire.connection->StartAsServer();
    const int before = MessageReader::ReaderPool().NumberInUse();
    for (int i = 0; i < 5; ++i) wire.Feed({0, 1, 2, 3});
    EXPECT_EQ(MessageReader::ReaderPool().NumberInUse(), before);
}

TEST(ConnectionBaseTest, AThrowingHandlerDoesNotStopDelivery) {
    Recorder wire;
    wire.connection->StartAsServer();
    int calls = 0;
    wire.connection->DataReceived.Subscribe([&](const DataReceivedEventArgs& args) {
        ++calls;
        // The handler gives the reader back before it throws, because a delivered message belongs
        // to the handler that takes it.
        args.Message->Recycle();
        throw std::runtime_error("handler bug");
    });
    wire.Feed({0, 1});
    wire.Feed({1, 0, 0, 1});
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(wire.connection->State(), ConnectionState::Connected);
}

TEST(ConnectionBaseTest, DisconnectedIsRaisedOnce) {
    Recorder wire;
    wire.connection->StartAsServer();
    int raised = 0;
    wire.connection->Disconnected.Subscribe([&](Connection*, const DisconnectedEventArgs&) { ++raised; });
    wire.Feed({9});
    wire.connection->Disconnect("again", nullptr);
    EXPECT_EQ(raised, 1);
    // The later local Disconnect finds the connection already ended, so it adds neither a packet
    // nor a second event.
    EXPECT_EQ(wire.Packets().size(), 1u);  // only the answer to the peer's disconnect
    EXPECT_TRUE(wire.connection->IsDisposed());
}

TEST(ConnectionBaseTest, APeerDisconnectDuringALocalOneStillRaisesDisconnected) {
    // The peer's own disconnect is handled (on another thread, in the program) after our
    // disconnect packet left and before our handlers ran: they must still run, once.
    auto runtime = sim::SimulatedRuntime::Create(1234);
    // Declared ahead of Create because the sink captures it by reference and feeds the reply into
    // the same connection.
    std::shared_ptr<sim::InMemoryConnection> connection;
    bool answered = false;
    connection = sim::InMemoryConnection::Create(nullptr, runtime, [&](Bytes datagram) {
        // Reacts just to a nine-byte datagram ending in 9, the disconnect packet behind eight
        // leading bytes. The flag is set before Receive, so a datagram sent from inside that call
        // cannot start a second reply.
        if (answered || datagram.size() != 9 || datagram[8] != 9) return;
        answered = true;
        Bytes reply(8, 0);
        reply.push_back(9);
        // This runs inside the sink, while the outer Disconnect is still on the stack, which gives
        // on one thread the order that two threads could produce.
        connection->Receive(reply);
    });
    connection->StartAsServer();
    std::vector<std::string> reasons;
    connection->Disconnected.Subscribe(
        [&](Connection*, const DisconnectedEventArgs& args) { reasons.push_back(args.Reason); });
    connection->Disconnect("bye", nullptr);
    EXPECT_TRUE(answered);
    // The local reason wins and appears once, although the peer's disconnect was handled first.
    EXPECT_EQ(reasons, (std::vector<std::string>{"bye"}));
    EXPECT_TRUE(connection->IsDisposed());
}

TEST(ConnectionBaseTest, DisconnectOnANeverConnectedConnectionStillDisposes) {
    Recorder wire;
    int raised = 0;
    wire.connection->Disconnected.Subscribe([&](Connection*, const DisconnectedEventArgs&) { ++raised; });
    wire.connection->Disconnect("nothing to end", nullptr);
    EXPECT_EQ(raised, 0);
    // With no connection made there is no peer to tell and no end to report, but the resources
    // must still be released.
    EXPECT_TRUE(wire.Packets().empty());
    EXPECT_TRUE(wire.connection->IsDisposed());
}

TEST(ConnectionBaseTest, ReliableDisconnectWriterIsRefusedButTheConnectionStillEnds) {
    Recorder wire;
    wire.connection->StartAsServer();
    std::string reason;
    wire.connection->Disconnected.Subscribe(
        [&](Connection*, const DisconnectedEventArgs& args) { reason = args.Reason; });
    PooledWriter writer = GetPooledWriter(SendOption::Reliable);
    writer->Write(std::uint8_t{1});
    // The exception reports the wrong writer to the caller, yet it must come after the teardown:
    // the checks below need the packet sent, the event raised and the connection disposed.
    EXPECT_THROW(wire.connection->Disconnect("bye", writer.get()), std::invalid_argument);
    EXPECT_EQ(wire.Packets(), (std::vector<Bytes>{{9}}));  // the peer still learns of it
    EXPECT_EQ(reason, "bye");
    EXPECT_TRUE(wire.connection->IsDisposed());
    EXPECT_EQ(wire.connection->Send(*writer), SendErrors::Disconnected);
}

TEST(ConnectionBaseTest, SendsThatCannotGo) {
    Recorder wire;
    PooledWriter small = GetPooledWriter(SendOption::Reliable);
    // The state check comes first, so even a writer that would fit is refused before the
    // connection is up.
    EXPECT_EQ(wire.connection->Send(*small), SendErrors::Disconnected);  // not connected yet
    wire.connection->StartAsServer();
    // An unreliable writer beyond the fragment threshold is refused rather than cut wrong.
    PooledWriter big = GetPooledWriter(SendOption::None);
    for (int i = 0; i < 1300; ++i) big->Write(std::uint8_t{1});
    EXPECT_EQ(wire.connection->Send(*big), SendErrors::Unknown);
    EXPECT_TRUE(wire.Packets().empty());
}

TEST(ConnectionBaseTest, AFailedFragmentIsReportedToTheSender) {
    auto runtime = sim::SimulatedRuntime::Create();
    int datagrams = 0;
    auto connection = sim::InMemoryConnection::Create(nullptr, runtime, [&](Bytes) {
        // Only the second datagram fails. The 3000 bytes go out as three fragments, so the failure
        // falls in the middle and the third shows whether sending went on.
        if (++datagrams == 2) throw std::runtime_error("socket refused");
    });
    connection->StartAsServer();
    PooledWriter writer = GetPooledWriter(SendOption::Reliable);
    for (int i = 0; i < 3000; ++i) writer->Write(std::uint8_t{7});
    EXPECT_EQ(connection->Send(*writer), SendErrors::Unknown);
    // The clock is never advanced here, so no resend can add to the count.
    EXPECT_EQ(datagrams, 3);  // the other fragments still went
}

TEST(ConnectionBaseTest, StatisticsText) {
    ConnectionStatistics statistics;
    const std::string text = statistics.ToString();
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // of the text.
    EXPECT_EQ(text.rfind("ConnectionStatistics [\n\tTotal Messages Sent: 0\n\tMessages Resent: 0\n", 0), 0u);
    EXPECT_NE(text.find("\n\tTotal Bytes Received: 0\n]"), std::string::npos);
    // Counts the indented lines, so adding or removing a statistic in the text changes this
    // number.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\t'), 19);
    statistics.LogPingReceive(3);
    statistics.LogReliableReceive(4, 7);
    EXPECT_EQ(statistics.MessagesReceived(), 1);  // pings are not messages
    // The total is 3 from the ping and 7 from the reliable packet; the 4 is not added on top.
    EXPECT_EQ(statistics.TotalBytesReceived(), 10);
    statistics.LogPacketSend(1205);
    EXPECT_EQ(statistics.FragmentableMessagesSent(), 1);
}

TEST(ConnectionBaseTest, RemoteAddressAsANumber) {
    Recorder wire;
    wire.connection->RemoteEndPoint = IPEndPoint{"1.2.3.4", 5};
    EXPECT_EQ(wire.connection->GetIP4Address(), 0x04030201u);
    wire.connection->IPMode = IPMode::IPv6;
    wire.connection->RemoteEndPoint = IPEndPoint{"::ff00:0:0:1", 5};
    // For IPv6 the last eight bytes are used, again with the first one lowest: ff 00 00 00 00 00
    // 00 01 reads as 0x01000000000000FF.
    EXPECT_EQ(wire.connection->GetIP4Address(), 0x0100000000000000u | 0xFFu);
    EXPECT_EQ(IPEndPoint::Normalised("::ffff:10.0.0.1", 7), (IPEndPoint{"10.0.0.1", 7}));
}

TEST(ConnectionBaseTest, SendersSeenAgainKeepTheirOwnText) {
    // More senders than a thread keeps, each seen twice in turn: a slot two of them share
    // must never hand one the other's text.
    const platform::IpAddress addresses[] = {platform::IpAddress::FromV4(10, 0, 0, 1),
                                             platform::IpAddress::FromV4(10, 0, 0, 1).MappedToV6(),
                                             *platform::IpAddress::Parse("fe80::1")};
    // Three addresses times 100 ports make 300 senders. The first two addresses are the same host
    // in plain and mapped form, and each result is compared with a fresh conversion.
    for (int round = 0; round < 2; ++round)
        for (std::uint16_t port = 1; port <= 100; ++port)
            for (const platform::IpAddress& address : addresses) {
                const platform::IpEndpoint from{address, port};
                ASSERT_EQ(SenderEndPoint(from), FromPlatform(from)) << from.ToString();
            }
}

TEST(ConnectionBaseTest, AnEventRaisesTheHandlersItHadWhenRaised) {
    ThreadSafeEvent<int> event;
    std::vector<std::string> ran;
    ThreadSafeEvent<int>::Id first = 0;
    // The handler reads the id through a reference when it runs, by which time Subscribe has
    // returned and filled it in.
    first = event.Subscribe([&](int) {
        ran.push_back("first");
        event.Unsubscribe(first);
        event.Subscribe([&](int) { ran.push_back("added"); });
    });
    event.Subscribe([&](int) { ran.push_back("second"); });
    // The handler list is fixed when Invoke starts: "first" removes itself and adds another, yet
    // this call still counts "first" and "second". The next call runs "second" and "added".
    EXPECT_EQ(event.Invoke(1), 2);
    EXPECT_EQ(event.Invoke(2), 2);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "second", "added"}));
    EXPECT_FALSE(event.Unsubscribe(first));
    event.Clear();
    EXPECT_TRUE(event.Empty());
    EXPECT_EQ(event.Invoke(3), 0);
}

TEST(ConnectionBaseTest, ThreadPoolRunsTheActionOnEveryThread) {
    std::atomic<int> runs{0};
    SkiffThreadPool pool(4, [&] {
        ++runs;
        // An exception must stay within its own thread; if it escaped, the process would terminate
        // before Join returned.
        throw std::runtime_error("ends this thread only");
    });
    pool.Start();
    pool.Join();
    EXPECT_EQ(runs.load(), 4);
}

TEST(ConnectionBaseTest, DisposedConnectionIgnoresLateDatagrams) {
    Recorder wire;
    wire.connection->StartAsServer();
    wire.connection->Dispose();
    wire.connection->Dispose();  // a second dispose sends and raises nothing
    // Taken after both disposals, so the comparison covers just what the late packet might cause.
    const auto sentBefore = wire.sent->size();
    wire.Feed({1, 0, 0, 5});
    EXPECT_EQ(wire.sent->size(), sentBefore);
}

}  // namespace
}  // namespace scrivora
