// Client connections against the server listener on real UDP sockets over 127.0.0.1.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <list>
#include <mutex>
#include <string>

#include "platform/netio/UdpSocket.h"
#include "testsupport/transport/Loopback.h"
#include "transport/MessageWriter.h"
#include "transport/UdpClientConnection.h"
#include "transport/UdpConnectionListener.h"

namespace scrivora {
namespace {

using testsupport::Bytes;
using testsupport::Events;
using testsupport::Inbox;
using testsupport::PeriodicStepper;

// Body byte i is i * 13 + tag cut to eight bits: with tag 3 the body runs 3, 16, 29, and byte 20
// is 263 - 256 = 7. The bytes depend on the arguments alone, so a test can build the same message
// again later and compare it with what arrived.
PooledWriter ReliableMessage(std::uint8_t tag, int payloadBytes) {
    PooledWriter writer = GetPooledWriter(SendOption::Reliable);
    writer->StartMessage(tag);
    for (int i = 0; i < payloadBytes; ++i) writer->Write(static_cast<std::uint8_t>(i * 13 + tag));
    writer->EndMessage();
    return writer;
}

// Gives the bytes the receiver should be handed: the header that belongs to the writer's send
// option is skipped, and the copy ends at Length, not at the end of Buffer. It is a copy, so it
// stays valid after a temporary writer is gone.
Bytes PayloadOf(const MessageWriter& writer) {
    return {writer.Buffer.begin() + HeaderSizeFor(writer.SendOption), writer.Buffer.begin() + writer.Length};
}

// A listener that keeps every connection it accepts; see testsupport/transport/Loopback.h.
class LoopbackTest : public ::testing::Test, protected testsupport::ListenerRig {
protected:
    void SetUp() override { Start(); }
    void TearDown() override { Stop(); }

    // Polls a client that receives on this thread until done() holds (5,000 waits at most).
    static bool PollUntil(PolledUdpClientConnection& client, const std::function<bool()>& done) {
        // The condition is tested before each poll, so one that already holds costs no wait. This
        // client receives nothing between polls, so waiting on the events alone would never move
        // it forward.
        for (int i = 0; i < 5000 && !done(); ++i) client.Poll(1);
        // Asked once more, so that a condition met by the very last poll still counts as success.
        return done();
    }
    // Connects such a client and waits for the listener's side of it.
    bool ConnectPolled(PolledUdpClientConnection& client) {
        // Use it only for the first client of a test: the second wait wants exactly one server
        // connection, and with an earlier client there would be two. Once it returns true,
        // servers.front() may be used. If the client's own side fails to connect, the wait for the
        // listener is skipped.
        client.ConnectAsync(Bytes{4});
        return PollUntil(client, [&] { return client.State() == ConnectionState::Connected; }) &&
               events.WaitUntil([&] { return ServerCount() == 1; });
    }
};

TEST_F(LoopbackTest, ConnectExchangeAndDisconnectFromTheClient) {
    auto client = NewClient();
    Inbox clientInbox(events);
    clientInbox.Attach(*client);
    ASSERT_TRUE(ConnectClient(client, {7, 8, 9}));
    ASSERT_EQ(ServerCount(), 1u);
    EXPECT_EQ(handshakes[0], (Bytes{7, 8, 9}));
    Inbox& serverInbox = serverInboxes.front();
    auto server = servers.front();

    // Reliable, unreliable and a 60,000-byte fragmented message each way.
    PooledWriter small = ReliableMessage(3, 100);
    PooledWriter large = ReliableMessage(4, 59990);
    PooledWriter unreliable = GetPooledWriter(SendOption::None);
    unreliable->StartMessage(5);
    unreliable->Write("hi");
    unreliable->EndMessage();
    // The casts give both list elements one type, without which the braced list can't be deduced.
    // The same three writers go out on both connections and are read again for the comparison, so
    // Send has to leave their contents as they were.
    for (Connection* from : {static_cast<Connection*>(client.get()), static_cast<Connection*>(server.get())}) {
        ASSERT_EQ(from->Send(*small), SendErrors::None);
        ASSERT_EQ(from->Send(*large), SendErrors::None);
        ASSERT_EQ(from->Send(*unreliable), SendErrors::None);
    }
    // The unreliable message is counted too, so the test relies on loopback delivering that
    // datagram.
    ASSERT_TRUE(events.WaitUntil([&] { return serverInbox.Count() == 3 && clientInbox.Count() == 3; }));
    for (Inbox* inbox : {&serverInbox, &clientInbox}) {
        std::lock_guard lock(inbox->mutex);
        for (std::size_t i = 0; i < 3; ++i) {
            // Arrival order isn't fixed here: the large message is complete only with its last
            // fragment, and an unreliable one may overtake. Each payload is therefore recognised
            // by its send option, then by its size, and compared whole.
            if (inbox->options[i] == SendOption::None) EXPECT_EQ(inbox->payloads[i], PayloadOf(*unreliable));
            else if (inbox->payloads[i].size() == PayloadOf(*large).size())
                EXPECT_EQ(inbox->payloads[i], PayloadOf(*large));
            else
                EXPECT_EQ(inbox->payloads[i], PayloadOf(*small));
        }
    }

    // Hello, the small message and 51 fragments, all acknowledged.
    ASSERT_TRUE(events.WaitUntil([&] { return client->PendingReliableCount() == 0; }));
    // That makes 1 + 1 + 51 = 53. It is a lower bound, so a further reliable packet on the
    // connection doesn't fail the test.
    EXPECT_GE(client->Statistics.ReliablePacketsAcknowledged(), 53);
    PooledWriter reason = GetPooledWriter(SendOption::None);
    reason->StartMessage(0);
    reason->Write("quit");
    reason->EndMessage();
    client->Disconnect("Client leaves", reason.get());
    ASSERT_TRUE(events.WaitUntil([&] { return serverInbox.Disconnected(); }));
    // The text given to Disconnect stays with the side that called it. The peer reports its own
    // fixed text, and only the bytes of the reason writer cross the wire.
    EXPECT_EQ(serverInbox.disconnectReason, "The remote sent a disconnect request");
    EXPECT_EQ(serverInbox.disconnectBytes, PayloadOf(*reason));
    EXPECT_TRUE(events.WaitUntil([&] { return listener->ConnectionCount() == 0; }));
}

// A client that receives on its owner's thread: the hello's acknowledgement and the
// replies come only through Poll, on the calling thread.
TEST_F(LoopbackTest, ACallerThreadClientConnectsAndReceivesThroughPoll) {
    // Port 0 makes the client use the rig's own listener; another value, as in the closed port
    // test, names the target port.
    auto client = NewClient(0, {.ReceiveOnCallerThread = true});
    Inbox clientInbox(events);
    clientInbox.Attach(*client);
    ASSERT_TRUE(ConnectPolled(*client));
    auto server = servers.front();
    PooledWriter message = ReliableMessage(6, 300);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(server->Send(*message), SendErrors::None);
    ASSERT_TRUE(PollUntil(*client, [&] { return clientInbox.Count() == 3; }));
    std::lock_guard lock(clientInbox.mutex);
    EXPECT_EQ(clientInbox.payloads[2], PayloadOf(*message));
}

// The listener acknowledges a message before its handler runs: a handler that waits for
// the client to have its acknowledgement returns in time. The client polls on this thread,
// so it takes the acknowledgement while the handler holds the I/O thread.
TEST_F(LoopbackTest, TheListenerAcknowledgesBeforeTheHandlerReturns) {
    auto client = NewClient(0, {.ReceiveOnCallerThread = true});
    ASSERT_TRUE(ConnectPolled(*client));
    std::atomic<bool> acknowledged{false};
    // Three states: -1 until the handler has finished waiting, 0 if its wait ran out, 1 if it saw
    // the acknowledgement. The wait at the end of the test needs -1 to tell "not yet" from
    // "failed".
    std::atomic<int> handlerSawIt{-1};
    servers.front()->DataReceived.Subscribe([&](const DataReceivedEventArgs&) {
        // The inbox subscribed first and recycles the message.
        handlerSawIt = events.WaitUntil([&] { return acknowledged.load(); }, 2000) ? 1 : 0;
        events.Notify();
    });
    // Sent only after the handler is subscribed, so the message can't slip past it.
    ASSERT_EQ(client->Send(*ReliableMessage(6, 50)), SendErrors::None);
    // If polling gives up, this stays false, the handler's wait runs out after its 2,000 ms and
    // stores 0, and both expectations below fail instead of the test hanging.
    acknowledged = PollUntil(*client, [&] { return client->PendingReliableCount() == 0; });
    events.Notify();
    ASSERT_TRUE(events.WaitUntil([&] { return handlerSawIt.load() >= 0; }));
    EXPECT_EQ(handlerSawIt.load(), 1);
    EXPECT_TRUE(acknowledged.load());
}

TEST_F(LoopbackTest, TheServerDisconnectsWithAReason) {
    auto client = NewClient();
    Inbox clientInbox(events);
    clientInbox.Attach(*client);
    ASSERT_TRUE(ConnectClient(client));
    PooledWriter reason = GetPooledWriter(SendOption::None);
    reason->StartMessage(1);
    reason->Write(std::uint8_t{6});
    reason->EndMessage();
    servers.front()->Disconnect("kicked", reason.get());
    ASSERT_TRUE(events.WaitUntil([&] { return clientInbox.Disconnected(); }));
    EXPECT_EQ(clientInbox.disconnectReason, "The remote sent a disconnect request");
    // The body length 1 in two bytes, low byte first, then the tag 1, then the body byte 6.
    EXPECT_EQ(clientInbox.disconnectBytes, (Bytes{1, 0, 1, 6}));
    EXPECT_EQ(client->State(), ConnectionState::NotConnected);
    // Checked without a wait: the server's entry has to be gone by the time the client learns of
    // the disconnect.
    EXPECT_EQ(listener->ConnectionCount(), 0);
}

TEST_F(LoopbackTest, ConnectingToAClosedPortTimesOut) {
    std::uint16_t closedPort = 0;
    {
        platform::UdpSocket probe(io);
        ASSERT_TRUE(probe.Open(platform::AddressFamily::V4, false));
        // Binding to port 0 lets the system choose a free port. The probe closes at the end of
        // this block, which leaves a port number that nobody listens on.
        ASSERT_TRUE(probe.Bind(0));
        closedPort = probe.LocalPort();
    }
    auto client = NewClient(closedPort);
    client->DisconnectTimeoutMs = 400;  // the 9 s of the product, shortened for the test
    Inbox inbox(events);
    inbox.Attach(*client);
    client->ConnectAsync(Bytes{1});
    ASSERT_TRUE(events.WaitUntil([&] { return inbox.Disconnected(); }, 5000));
    // rfind with position 0 tests for a prefix, since the text after it varies. Packet 0 is the
    // hello, the first reliable packet of the connection, five bytes long with its one-byte
    // handshake.
    EXPECT_EQ(inbox.disconnectReason.rfind("Reliable packet 0 (size=5) was not ack'd after", 0), 0u)
        << inbox.disconnectReason;
    EXPECT_GE(client->Statistics.MessagesResent(), 1);

    auto threaded = UdpClientConnection::Create(nullptr, {"127.0.0.1", closedPort}, IPMode::IPv4, runtime);
    try {
        // The blocking form reports failure by throwing; coming back normally would mean a
        // connection, hence the FAIL after it.
        threaded->Connect(Bytes{1}, 300);
        FAIL() << "connected to nothing";
    } catch (const SkiffException& error) {
        EXPECT_STREQ(error.what(), "Connection attempt timed out.");
    }
    // A failed Connect has already disposed the connection, so no Dispose call is needed here.
    EXPECT_TRUE(threaded->IsDisposed());
}

TEST_F(LoopbackTest, TheThreadedClientConnectsOnItsOwn) {
    auto client = UdpClientConnection::Create(nullptr, {"127.0.0.1", port}, IPMode::IPv4, runtime);
    client->Connect(Bytes{4}, 3000);
    EXPECT_EQ(client->State(), ConnectionState::Connected);
    // The client can know it is connected before the listener's handler has stored its side, so
    // serverInboxes.front() must wait for this.
    ASSERT_TRUE(events.WaitUntil([&] { return ServerCount() == 1; }));
    ASSERT_EQ(client->Send(*ReliableMessage(9, 10)), SendErrors::None);
    ASSERT_TRUE(events.WaitUntil([&] { return serverInboxes.front().Count() == 1; }));
    client->Dispose();
}

TEST_F(LoopbackTest, SixteenClientsOnOneListener) {
    constexpr int kClients = 16;
    // Being constexpr, it can be read in the lambda below that captures nothing.
    constexpr int kMessages = 40;
    std::vector<std::shared_ptr<PolledUdpClientConnection>> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.push_back(NewClient());
        clients.back()->ConnectAsync(Bytes{static_cast<std::uint8_t>(i)});
    }
    ASSERT_TRUE(events.WaitUntil([&] {
        return std::all_of(clients.begin(), clients.end(),
                           [](const auto& c) { return c->State() == ConnectionState::Connected; });
    }));
    // No wait is needed: a client is connected only once the listener has answered it, and by then
    // its entry exists.
    EXPECT_EQ(listener->ConnectionCount(), kClients);
    for (int m = 0; m < kMessages; ++m) {
        for (auto& client : clients) ASSERT_EQ(client->Send(*ReliableMessage(1, 100)), SendErrors::None);
    }
    ASSERT_TRUE(events.WaitUntil([&] {
        std::lock_guard lock(mutex);
        return std::all_of(serverInboxes.begin(), serverInboxes.end(),
                           [](Inbox& inbox) { return inbox.Count() == kMessages; });
    }));
    // Asked before the disconnects, while there are still connections to average over.
    EXPECT_FALSE(std::isnan(listener->AveragePing()));
    for (auto& client : clients) client->Disconnect("done", nullptr);
    EXPECT_TRUE(events.WaitUntil([&] { return listener->ConnectionCount() == 0; }));
}

// The pacing's timing is checked on simulated time (SendPacerTest); on real sockets these
// tests show only what no clock speed changes: sends return while their turns are still
// far ahead, and queued sends leave from the I/O thread's timer, in order.
TEST_F(LoopbackTest, ReliableSendsAreQueuedWithoutBlockingTheCaller) {
    ClientConnectionConfig slow;
    slow.MinReliableIdIntervalMs = 60000;  // the second turn is a minute away
    auto client = NewClient(0, slow);
    ASSERT_TRUE(ConnectClient(client));
    constexpr int kBurst = 5;
    // Bodies of 0 to 4 bytes make all five messages different, so a swapped pair would show in the
    // comparison below.
    for (int i = 0; i < kBurst; ++i) ASSERT_EQ(client->Send(*ReliableMessage(2, i)), SendErrors::None);
    // The first message left at once, which also shows that the hello took no turn: otherwise all
    // five would be waiting.
    EXPECT_EQ(client->QueuedReliableSends(), kBurst - 1);
    Inbox& serverInbox = serverInboxes.front();
    ASSERT_TRUE(events.WaitUntil([&] { return serverInbox.Count() == 1; }));
    // The four waiting messages can't leave by their timer within this test. Disconnect has to
    // flush them ahead of its own packet, or the server would see one payload instead of five.
    client->Disconnect("bye", nullptr);
    ASSERT_TRUE(events.WaitUntil([&] { return serverInbox.Disconnected(); }));
    std::lock_guard lock(serverInbox.mutex);
    ASSERT_EQ(serverInbox.payloads.size(), static_cast<std::size_t>(kBurst));
    for (int i = 0; i < kBurst; ++i) EXPECT_EQ(serverInbox.payloads[i], PayloadOf(*ReliableMessage(2, i)));
}

TEST_F(LoopbackTest, QueuedSendsLeaveFromTheIoThreadInOrder) {
    auto client = NewClient();
    ASSERT_TRUE(ConnectClient(client));
    constexpr int kBurst = 200;
    // Body sizes run from 0 to 49 and start over, so neighbours always differ and a message out of
    // place is noticed.
    for (int i = 0; i < kBurst; ++i) ASSERT_EQ(client->Send(*ReliableMessage(2, i % 50)), SendErrors::None);
    Inbox& serverInbox = serverInboxes.front();
    ASSERT_TRUE(events.WaitUntil([&] { return serverInbox.Count() == kBurst; }));
    EXPECT_EQ(client->QueuedReliableSends(), 0);
    std::lock_guard lock(serverInbox.mutex);
    for (int i = 0; i < kBurst; ++i) EXPECT_EQ(serverInbox.payloads[i], PayloadOf(*ReliableMessage(2, i % 50)));
}

TEST_F(LoopbackTest, QueuedSendsGoOutBeforeTheDisconnect) {
    auto client = NewClient();
    ASSERT_TRUE(ConnectClient(client));
    for (int i = 0; i < 20; ++i) ASSERT_EQ(client->Send(*ReliableMessage(2, 10)), SendErrors::None);
    client->Disconnect("bye", nullptr);
    Inbox& serverInbox = serverInboxes.front();
    ASSERT_TRUE(events.WaitUntil([&] { return serverInbox.Disconnected(); }));
    // Read once, without waiting, after the disconnect has arrived: all twenty must have been
    // delivered before it, whether they left by the timer or by the flush.
    EXPECT_EQ(serverInbox.Count(), 20u);
}

TEST(LoopbackIPv6Test, ConnectsOverIPv6Loopback) {
    platform::IoService io;
    auto runtime = std::make_shared<SystemTransportRuntime>(io);
    // The system picks the port, and the clients ask LocalPort() for it after Start.
    auto listener = UdpConnectionListener::Create({"::1", 0}, IPMode::IPv6, nullptr, runtime);
    try {
        listener->Start();
    } catch (const SkiffException& error) {
        GTEST_SKIP() << "no IPv6 loopback here: " << error.what();
    }
    Events events;
    // The listener's replies come from "::1" whichever way the client wrote the address.
    for (const char* address : {"::1", "0:0:0:0:0:0:0:1"}) {
        SCOPED_TRACE(address);
        // Both spellings name one address. A client that compared the sender's text with the text
        // it was given would drop every reply in the second round.
        auto client =
            PolledUdpClientConnection::Create(nullptr, {address, listener->LocalPort()}, IPMode::IPv6, runtime);
        PeriodicStepper stepper(*runtime, client, events);
        client->ConnectAsync(Bytes{1});
        // Not an ASSERT, so that a failed round still disposes its client and the other spelling
        // is tried as well.
        EXPECT_TRUE(events.WaitUntil([&] { return client->State() == ConnectionState::Connected; }));
        EXPECT_GE(listener->ConnectionCount(), 1);  // the first client's may still be closing
        client->Dispose();
    }
    // Disposed while the I/O service still runs; the service stops last.
    listener->Dispose();
    io.Stop();
}

// A dual-stack listener hears an IPv4 peer at a mapped address; the connection it makes
// is found again by the peer's plain IPv4 text when it goes, so the table empties.
TEST(LoopbackIPv6Test, ADualStackListenerForgetsAnIPv4PeerThatLeaves) {
    platform::IoService io;
    auto runtime = std::make_shared<SystemTransportRuntime>(io);
    auto listener = UdpConnectionListener::Create({"::", 0}, IPMode::IPv6, nullptr, runtime);
    try {
        listener->Start();
    } catch (const SkiffException& error) {
        GTEST_SKIP() << "no IPv6 here: " << error.what();
    }
    Events events;
    std::mutex mutex;
    std::string peerAddress;  // as the listener names its new connection's peer
    listener->NewConnection.Subscribe([&](const NewConnectionEventArgs& args) {
        {
            // The lock ends before Notify, because the waiting thread takes the same mutex to test
            // its condition.
            std::lock_guard lock(mutex);
            peerAddress = args.Connection->RemoteEndPoint.Address;
        }
        events.Notify();
    });
    auto client =
        PolledUdpClientConnection::Create(nullptr, {"127.0.0.1", listener->LocalPort()}, IPMode::IPv4, runtime);
    PeriodicStepper stepper(*runtime, client, events);
    client->ConnectAsync(Bytes{1});
    ASSERT_TRUE(events.WaitUntil([&] { return client->State() == ConnectionState::Connected; }));
    // The client may be connected before the handler has stored the address, so an empty string
    // means "not yet".
    ASSERT_TRUE(events.WaitUntil([&] {
        std::lock_guard lock(mutex);
        return !peerAddress.empty();
    }));
    EXPECT_EQ(listener->ConnectionCount(), 1);
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(peerAddress, "127.0.0.1");
    }
    client->Disconnect("bye", nullptr);
    EXPECT_TRUE(events.WaitUntil([&] { return listener->ConnectionCount() == 0; }));
    client->Dispose();
    listener->Dispose();
    io.Stop();
}

TEST_F(LoopbackTest, DisposingTheListenerTellsEveryPeer) {
    auto a = NewClient();
    auto b = NewClient();
    Inbox inboxA(events), inboxB(events);
    inboxA.Attach(*a);
    inboxB.Attach(*b);
    ASSERT_TRUE(ConnectClient(a));
    ASSERT_TRUE(ConnectClient(b));
    listener->Dispose();
    EXPECT_TRUE(events.WaitUntil([&] { return inboxA.Disconnected() && inboxB.Disconnected(); }));
    EXPECT_EQ(listener->ConnectionCount(), 0);
}

}  // namespace
}  // namespace scrivora
