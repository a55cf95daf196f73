// The thread-limited listener: its bounded receive queue, connection ages on a stepped
// clock, the once-only disconnect, and disposal on real UDP over 127.0.0.1 (datagrams
// without the 8-byte prefix).
#include <gtest/gtest.h>

#include <thread>

#include "platform/netio/IoService.h"
#include "platform/netio/UdpSocket.h"
#include "testsupport/BoundedWait.h"
#include "transport/MessageReader.h"
#include "transport/MessageWriter.h"
#include "transport/SystemTransportRuntime.h"
#include "transport/ThreadLimitedUdpConnectionListener.h"
#include "transport/sim/SimulatedRuntime.h"

namespace scrivora {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testsupport::Events;

// Packet type 8, the packet id 1 in two bytes with the high byte first, a zero byte, then one
// handshake byte, 42.
const Bytes kHello = {8, 0, 1, 0, 42};

// Feeds a listener that is never started: hellos go straight into ReadCallback on the test's
// thread, and time moves only when a test advances the clock. The io and clock members come before
// the listener because its construction uses them.
struct SteppedRig {
    platform::IoService io;
    std::shared_ptr<sim::SimulatedRuntime> clock = sim::SimulatedRuntime::Create(0);
    std::shared_ptr<ThreadLimitedUdpConnectionListener> listener = std::make_shared<ThreadLimitedUdpConnectionListener>(
        2, IPEndPoint{"127.0.0.1", 0}, nullptr, IPMode::IPv4, io, clock);
    std::vector<std::shared_ptr<Connection>> accepted;
    std::vector<std::string> reasons;

    SteppedRig() {
        listener->NewConnection.Subscribe([this](const NewConnectionEventArgs& args) {
            // No keep-alive in these tests: the peers are not there to answer pings.
            dynamic_cast<UdpConnection&>(*args.Connection).SetKeepAliveInterval(3600 * 1000);
            // Adds one entry for each Disconnected event, so the size of reasons shows whether a
            // connection reported its end more than once.
            args.Connection->Disconnected.Subscribe(
                [this](Connection*, const DisconnectedEventArgs& e) { reasons.push_back(e.Reason); });
            // Holding the connection here lets a test read its state after the listener has
            // dropped it.
            accepted.push_back(args.Connection);
        });
    }
    // Runs before any member is destroyed, so handlers triggered by the disposal can still write
    // to reasons.
    ~SteppedRig() { listener->Dispose(); }
    // The port stands for the peer: a different port makes a different endpoint and so a separate
    // connection.
    void Hello(std::uint16_t port) {
        const IPEndPoint from{"127.0.0.1", port};
        listener->ReadCallback(MessageReader::Get(kHello), from, ConnectionId::Create(from, 0));
    }
};

TEST(ThreadLimitedListener, AgesAndOldConnectionsOnASteppedClock) {
    SteppedRig rig;
    EXPECT_EQ(rig.listener->MaxAge(), 0);
    rig.Hello(5000);
    rig.clock->AdvanceBy(2000);
    rig.Hello(5001);
    rig.clock->AdvanceBy(700);
    // Ages are whole seconds rounded down: 2000 + 700 ms gives 2, not 3.
    EXPECT_EQ(rig.listener->MaxAge(), 2);  // the oldest is 2.7 s old
    rig.clock->AdvanceBy(8300);            // ages 11 s and 9 s
    ASSERT_EQ(rig.listener->ConnectionCount(), 2);
    EXPECT_EQ(rig.listener->MaxAge(), 11);

    // The hellos may already have put packets in the send queue, so the checks below compare with
    // this count instead of with zero.
    const int queued = rig.listener->SendQueueLength();
    // The limit is in milliseconds: the connection aged 11 s is over 10000 and goes, the one aged
    // 9 s stays.
    rig.listener->DisconnectOldConnections(10000, nullptr);
    EXPECT_EQ(rig.listener->ConnectionCount(), 1);
    EXPECT_EQ(rig.reasons, std::vector<std::string>{"Stale Connection"});
    EXPECT_EQ(rig.accepted[0]->State(), ConnectionState::NotConnected);
    EXPECT_EQ(rig.accepted[1]->State(), ConnectionState::Connected);
    EXPECT_EQ(rig.listener->SendQueueLength(), queued + 1);  // one disconnect packet
    // The maximum now comes from the remaining connection, accepted 2 s after the first: 11 - 2 =
    // 9.
    EXPECT_EQ(rig.listener->MaxAge(), 9);

    // A second disconnect of the same connection sends nothing.
    rig.accepted[0]->Disconnect("again", nullptr);
    EXPECT_EQ(rig.listener->SendQueueLength(), queued + 1);
    EXPECT_EQ(rig.reasons.size(), 1u);
}

TEST(ThreadLimitedListener, NonHellosFromUnknownPeersAndPendingBound) {
    SteppedRig rig;
    const IPEndPoint stranger{"127.0.0.1", 6000};
    // Type 0 is unreliable data, which may not open a connection.
    const Bytes data = {0, 1, 2, 3};
    rig.listener->ReadCallback(MessageReader::Get(data), stranger, ConnectionId::Create(stranger, 0));
    EXPECT_EQ(rig.listener->ConnectionCount(), 0);
    // A client that sends the 8-byte prefix is misread: its first prefix byte is no hello.
    Bytes prefixed(8, 0x37);
    prefixed.insert(prefixed.end(), kHello.begin(), kHello.end());
    rig.listener->ReadCallback(MessageReader::Get(prefixed), stranger, ConnectionId::Create(stranger, 0));
    EXPECT_EQ(rig.listener->ConnectionCount(), 0);

    // Ports 7000 to 7299 make 300 separate peers at one address, none of which says anything after
    // its hello. The expected counts come from the default config, so they follow a changed bound
    // as long as it is not above 300.
    for (int i = 0; i < 300; ++i) rig.Hello(static_cast<std::uint16_t>(7000 + i));
    EXPECT_EQ(rig.listener->PendingConnectionCount(), ListenerConfig{}.MaxPendingConnections);
    EXPECT_EQ(rig.listener->Statistics.HellosRefused(), 300 - ListenerConfig{}.MaxPendingConnections);
}

TEST(ThreadLimitedListener, TheDatagramAfterAFullQueueIsCountedOnceThenQueued) {
    platform::IoService io;
    auto runtime = std::make_shared<SystemTransportRuntime>(io);
    auto listener = std::make_shared<ThreadLimitedUdpConnectionListener>(2, IPEndPoint{"127.0.0.1", 0}, nullptr,
                                                                         IPMode::IPv4, io, runtime);
    const IPEndPoint from{"127.0.0.1", 5000};
    const Bytes data = {0, 1};
    // Not started: nothing takes entries off the queue yet.
    for (int i = 0; i < ThreadLimitedUdpConnectionListener::ReceiveQueueCapacity; ++i)
        listener->ProcessIncomingMessageFromOtherThread(MessageReader::Get(data), from, ConnectionId::Create(from, 0));
    // Filling the queue exactly to its capacity must not count as blocking; only the next datagram
    // finds it full.
    EXPECT_EQ(listener->ReceiveQueueLength(), 10000);
    EXPECT_EQ(listener->Statistics.ReceiveThreadBlocked(), 0);

    std::atomic<bool> added{false};
    // Needs its own thread, because the call does not return until the queue has room, and it is
    // this test that makes the room by starting the listener.
    std::thread receiver([&] {
        listener->ProcessIncomingMessageFromOtherThread(MessageReader::Get(data), from, ConnectionId::Create(from, 0));
        added = true;
    });
    Events events;
    // A count of 1 proves that the thread is inside the call, so the false flag checked next means
    // it is held there and not merely late to start.
    ASSERT_TRUE(events.WaitUntil([&] { return listener->Statistics.ReceiveThreadBlocked() == 1; }));
    EXPECT_FALSE(added.load());
    listener->Start();  // the workers take entries, so the waiting one gets in
    receiver.join();
    EXPECT_TRUE(added.load());
    // The count is still 1 after the entry got in: one datagram that had to wait counts once,
    // however long it waited.
    EXPECT_EQ(listener->Statistics.ReceiveThreadBlocked(), 1);
    EXPECT_TRUE(events.WaitUntil([&] { return listener->ReceiveQueueLength() == 0; }));
    listener->Dispose();
}

TEST(ThreadLimitedListener, LoopbackHelloDataAndDisposeSendsWhatIsQueuedFirst) {
    platform::IoService io;
    auto runtime = std::make_shared<SystemTransportRuntime>(io);
    auto listener = std::make_shared<ThreadLimitedUdpConnectionListener>(2, IPEndPoint{"127.0.0.1", 0}, nullptr,
                                                                         IPMode::IPv4, io, runtime);
    Events events;
    // Guards server, serverGot and peerGot, which callbacks on other threads fill while the test's
    // predicates read them.
    std::mutex mutex;
    std::vector<Bytes> serverGot, peerGot;
    std::shared_ptr<Connection> server;
    listener->NewConnection.Subscribe([&](const NewConnectionEventArgs& args) {
        {
            std::lock_guard lock(mutex);
            server = args.Connection;
        }
        // Subscribed inside the NewConnection handler, so the handler is in place before the test
        // learns of the connection and sends data.
        args.Connection->DataReceived.Subscribe([&](const DataReceivedEventArgs& e) {
            const auto content = e.Message->Content();
            {
                std::lock_guard lock(mutex);
                serverGot.emplace_back(content.begin(), content.end());
            }
            e.Message->Recycle();
            events.Notify();
        });
        events.Notify();
    });
    listener->Start();

    platform::UdpSocket peer(io);
    ASSERT_TRUE(peer.Open(platform::AddressFamily::V4, false));
    const platform::IpAddress loopback = *platform::IpAddress::Parse("127.0.0.1");
    ASSERT_TRUE(peer.Bind(platform::IpEndpoint{loopback, 0}));
    ASSERT_TRUE(peer.StartReceiving([&](const platform::IpEndpoint&, std::span<const std::uint8_t> data) {
        {
            std::lock_guard lock(mutex);
            peerGot.emplace_back(data.begin(), data.end());
        }
        events.Notify();
    }));
    // The listener was given port 0, so the real port has to be asked for, here after Start().
    const platform::IpEndpoint to{loopback, listener->LocalPort()};
    ASSERT_TRUE(peer.SendTo(kHello, to));
    ASSERT_TRUE(events.WaitUntil([&] {
        std::lock_guard lock(mutex);
        return server != nullptr;
    }));
    ASSERT_TRUE(peer.SendTo(Bytes{0, 'h', 'i'}, to));  // an unreliable packet, no prefix
    ASSERT_TRUE(events.WaitUntil([&] {
        std::lock_guard lock(mutex);
        return serverGot.size() == 1;
    }));
    // The leading type byte is removed before delivery: {0, 'h', 'i'} arrives as {'h', 'i'}.
    EXPECT_EQ(serverGot[0], (Bytes{'h', 'i'}));

    const IPEndPoint peerEndPoint{"127.0.0.1", peer.LocalPort()};
    // The byte 0xAB marks these datagrams, so they can be told from the hello's acknowledgements
    // among what the peer receives.
    for (std::uint8_t i = 0; i < 50; ++i) listener->SendDataRaw(Bytes{0, 0xAB, i}, peerEndPoint);
    // Called at once, while some of the 50 may still be queued. The disconnect packet {9} has to
    // come after them, which is why the wait below looks for it as the last datagram.
    listener->Dispose();
    ASSERT_TRUE(events.WaitUntil([&] {
        std::lock_guard lock(mutex);
        return !peerGot.empty() && peerGot.back() == Bytes{9};
    }));
    std::lock_guard lock(mutex);
    int marked = 0;
    // The size is tested first, so datagram[1] is never read from the one-byte disconnect packet.
    // Each match adds 1.
    for (const Bytes& datagram : peerGot) marked += datagram.size() == 3 && datagram[1] == 0xAB;
    EXPECT_EQ(marked, 50);
    EXPECT_EQ(listener->ConnectionCount(), 0);
    peer.Close();
}

}  // namespace
}  // namespace scrivora
