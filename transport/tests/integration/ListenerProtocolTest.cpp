// The listener's accept rule seen from a raw UDP socket: hello acknowledgements, what is
// ignored, refusals, and the bounded connection table under a flood of hellos.
#include <gtest/gtest.h>

#include "platform/netio/UdpSocket.h"
#include "testsupport/transport/Loopback.h"
#include "transport/MessageWriter.h"
#include "transport/UdpConnectionListener.h"

namespace scrivora {
namespace {

using testsupport::Bytes;
using testsupport::Events;
using testsupport::Inbox;
using testsupport::PeriodicStepper;

// A bare socket that records every datagram it gets.
class RawPeer {
public:
    RawPeer(platform::IoService& io, Events& events) : socket_(io), events_(events) {
        EXPECT_TRUE(socket_.Open(platform::AddressFamily::V4, false));
        EXPECT_TRUE(socket_.Bind(0));
        EXPECT_TRUE(socket_.StartReceiving([this](const platform::IpEndpoint&, std::span<const std::uint8_t> data) {
            {
                std::lock_guard lock(mutex_);
                received_.emplace_back(data.begin(), data.end());
            }
            events_.Notify();
        }));
    }
    void SendRaw(const Bytes& datagram, std::uint16_t port) {
        ASSERT_TRUE(socket_.SendTo(datagram, {platform::IpAddress::Loopback(platform::AddressFamily::V4), port}));
    }
    void SendPacket(const Bytes& packet, std::uint16_t port) {
        Bytes datagram{1, 0, 0, 0, 1, 0, 0, 0};
        datagram.insert(datagram.end(), packet.begin(), packet.end());
        SendRaw(datagram, port);
    }
    std::vector<Bytes> Received() {
        std::lock_guard lock(mutex_);
        return received_;
    }
    std::size_t Count() {
        std::lock_guard lock(mutex_);
        return received_.size();
    }
    std::uint16_t Port() const { return socket_.LocalPort(); }

private:
    platform::UdpSocket socket_;
    Events& events_;
    std::mutex mutex_;
    std::vector<Bytes> received_;
};

Bytes Packet(const Bytes& datagram) { return {datagram.begin() + 8, datagram.end()}; }

// The listener counts the connections it accepts and keeps their handshakes only; each
// test sets the config and calls Start().
class ListenerProtocolTest : public ::testing::Test, protected testsupport::ListenerRig {
protected:
    ListenerProtocolTest() { keepServers = false; }
    void TearDown() override { Stop(); }
};

TEST_F(ListenerProtocolTest, HelloIsAcknowledgedTenTimesAndCopiesMakeOneConnection) {
    Start();
    RawPeer peer(io, events);
    peer.SendPacket({8, 0, 0, 0, 0xAA, 0xBB}, port);
    ASSERT_TRUE(events.WaitUntil([&] { return peer.Count() == 10; }));
    for (const Bytes& datagram : peer.Received()) EXPECT_EQ(Packet(datagram), (Bytes{10, 0, 0, 0xFF}));
    peer.SendPacket({8, 0, 0, 0, 0xAA, 0xBB}, port);
    ASSERT_TRUE(events.WaitUntil([&] { return peer.Count() == 20; }));
    EXPECT_EQ(NewConnections(), 1u);
    EXPECT_EQ(handshakes[0], (Bytes{0xAA, 0xBB}));
    EXPECT_EQ(listener->ConnectionCount(), 1);
}

TEST_F(ListenerProtocolTest, ShortZeroAndStrangerDatagramsProduceNothing) {
    Start();
    RawPeer peer(io, events);
    peer.SendRaw({1, 2, 3, 4, 5}, port);                    // shorter than the prefix
    peer.SendRaw({1, 2, 3, 4, 5, 6, 7, 8}, port);           // the prefix alone
    peer.SendRaw({1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0}, port);  // zeros after the prefix
    peer.SendPacket({12, 0, 1}, port);                      // a ping from nobody
    peer.SendPacket({1, 0, 0, 9}, port);                    // data from nobody
    // A hello without handshake bytes afterwards: its acknowledgements must be the first
    // and only replies, and its handshake reader is empty.
    peer.SendPacket({8, 0, 0, 0}, port);
    ASSERT_TRUE(events.WaitUntil([&] { return peer.Count() == 10; }));
    EXPECT_EQ(Packet(peer.Received().front()), (Bytes{10, 0, 0, 0xFF}));
    ASSERT_EQ(NewConnections(), 1u);
    EXPECT_TRUE(handshakes[0].empty());
}

TEST_F(ListenerProtocolTest, ARefusedHelloGetsOnlyTheResponse) {
    int checks = 0;
    Start();
    listener->AcceptConnection = [&](const IPEndPoint&, std::span<const std::uint8_t> hello, Bytes& response) {
        ++checks;
        EXPECT_EQ(hello[0], 8);
        response = {0x4E, 0x4F};
        return false;
    };
    RawPeer peer(io, events);
    peer.SendPacket({8, 0, 0, 0, 1}, port);
    ASSERT_TRUE(events.WaitUntil([&] { return peer.Count() == 1; }));
    EXPECT_EQ(Packet(peer.Received()[0]), (Bytes{0x4E, 0x4F}));
    peer.SendPacket({8, 0, 0, 0, 1}, port);  // checked again
    ASSERT_TRUE(events.WaitUntil([&] { return peer.Count() == 2; }));
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(listener->ConnectionCount(), 0);
    EXPECT_EQ(NewConnections(), 0u);
}

TEST_F(ListenerProtocolTest, AFloodOfHellosStaysBoundedAndExpires) {
    // All from 127.0.0.1: the sender's own share of the table is what refuses them (a full
    // table would instead give up its oldest silent hello for each new one).
    config.MaxPendingConnections = 16;
    config.MaxPendingPerAddress = 8;
    config.PendingConnectionTimeoutMs = 300;
    Start();
    std::vector<std::unique_ptr<RawPeer>> peers;
    for (int i = 0; i < 20; ++i) {
        peers.push_back(std::make_unique<RawPeer>(io, events));
        peers.back()->SendPacket({8, 0, 0, 0}, port);
    }
    ASSERT_TRUE(events.WaitUntil([&] { return listener->Statistics.HellosRefused() == 12; }));
    EXPECT_EQ(listener->ConnectionCount(), 8);
    EXPECT_EQ(listener->PendingConnectionCount(), 8);
    // The silent ones go, and the table has room again.
    ASSERT_TRUE(events.WaitUntil([&] { return listener->ConnectionCount() == 0; }, 5000));

    // A real peer answers after its hello and is no longer pending.
    auto client = PolledUdpClientConnection::Create(nullptr, {"127.0.0.1", port}, IPMode::IPv4, runtime);
    PeriodicStepper stepper(*runtime, client, events);
    client->ConnectAsync(Bytes{1});
    ASSERT_TRUE(events.WaitUntil([&] { return client->State() == ConnectionState::Connected; }));
    ASSERT_EQ(client->Send(*GetPooledWriter(SendOption::Reliable)), SendErrors::None);
    ASSERT_TRUE(events.WaitUntil([&] { return listener->PendingConnectionCount() == 0; }));
    EXPECT_EQ(listener->ConnectionCount(), 1);
    client->Dispose();
}

// A reliable packet's acknowledgement comes before the reply its handler sends at once (the
// two leave together), and comes just the same when the handler sends nothing.
TEST_F(ListenerProtocolTest, TheAcknowledgementLeadsTheReplyAndComesWithoutOne) {
    keepServers = true;
    Start();
    listener->NewConnection.Subscribe([](const NewConnectionEventArgs& args) {
        Connection* server = args.Connection.get();
        server->DataReceived.Subscribe([server](const DataReceivedEventArgs& args) {
            const auto content = args.Message->Content();
            if (!content.empty() && content[0] != 0) {  // answered at once, from the handler
                MessageWriter* reply = MessageWriter::Get(SendOption::None);
                reply->Write(content[0]);
                server->Send(*reply);
                reply->Recycle();
            }
        });
    });
    RawPeer peer(io, events);
    peer.SendPacket({8, 0, 0, 0}, port);  // hello, id 0
    ASSERT_TRUE(events.WaitUntil([&] { return peer.Count() == 10; }));

    peer.SendPacket({1, 0, 1, 0x42}, port);  // reliable, id 1: answered
    ASSERT_TRUE(events.WaitUntil([&] { return peer.Count() == 12; }));
    peer.SendPacket({1, 0, 2, 0}, port);  // reliable, id 2: not answered
    ASSERT_TRUE(events.WaitUntil([&] { return peer.Count() == 13; }));
    const std::vector<Bytes> received = peer.Received();
    EXPECT_EQ(Packet(received[10]), (Bytes{10, 0, 1, 0xFF}));
    EXPECT_EQ(Packet(received[11]), (Bytes{0, 0x42}));
    EXPECT_EQ(Packet(received[12]), (Bytes{10, 0, 2, 0xFF}));
}

TEST_F(ListenerProtocolTest, AClientIgnoresForeignSenders) {
    Start();
    auto client = PolledUdpClientConnection::Create(nullptr, {"127.0.0.1", port}, IPMode::IPv4, runtime);
    PeriodicStepper stepper(*runtime, client, events);
    Inbox inbox(events);
    inbox.Attach(*client);
    client->ConnectAsync(Bytes{1});
    ASSERT_TRUE(events.WaitUntil([&] { return client->State() == ConnectionState::Connected; }));

    RawPeer stranger(io, events);
    stranger.SendRaw({}, client->LocalPort());                  // an empty datagram
    stranger.SendPacket({0, 1, 0, 7, 1}, client->LocalPort());  // data
    stranger.SendPacket({9}, client->LocalPort());              // a disconnect
    // Then a real message from the listener's side must still arrive.
    ASSERT_TRUE(events.WaitUntil([&] { return listener->ConnectionCount() == 1; }));
    RawPeer probe(io, events);
    probe.SendPacket({8, 0, 0, 0}, port);  // something for the listener to answer, as a fence
    ASSERT_TRUE(events.WaitUntil([&] { return probe.Count() == 10; }));
    EXPECT_EQ(client->State(), ConnectionState::Connected);
    EXPECT_EQ(inbox.Count(), 0u);
    EXPECT_FALSE(inbox.Disconnected());
    client->Dispose();
}

}  // namespace
}  // namespace scrivora
