// Byte fixtures of every packet kind as it leaves and enters a connection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "transport/MessageWriter.h"
#include "transport/tests/TransportTestSupport.h"

namespace scrivora {
namespace {

using testing::Bytes;
using testing::Delivered;
using testing::Recorder;

// Compares whole packets with literal bytes, for sending by calling the connection and reading
// what it put on the wire, and for receiving by feeding packets in and watching deliveries,
// events, answers and counters. In each packet the first byte is the option; kinds that need an id
// follow it with two bytes, high byte first. The recorded datagrams also carry an eight-byte
// prefix, which Packets leaves off. Time moves when a test advances the simulated runtime, so
// timer-driven packets appear at known moments.
TEST(PacketFixturesTest, DatagramPrefixIsTheClockMillisecondTwice) {
    Recorder wire;  // clock at 1234 ms
    wire.connection->StartAsServer();
    PooledWriter writer = GetPooledWriter(SendOption::None);
    writer->Write(std::uint8_t{0x55});
    ASSERT_EQ(wire.connection->Send(*writer), SendErrors::None);
    ASSERT_EQ(wire.sent->size(), 1u);
    // The prefix holds the millisecond within the second, 1234 % 1000 = 234 = 0xEA, as two
    // little-endian 32-bit numbers. Then come the option byte 0 and the payload.
    EXPECT_EQ(wire.sent->at(0), (Bytes{0xEA, 0, 0, 0, 0xEA, 0, 0, 0, 0, 0x55}));
}

TEST(PacketFixturesTest, HelloCarriesZeroThenTheHandshake) {
    Recorder wire;
    const Bytes handshake{0xAB, 0xCD};
    wire.connection->ConnectAsync(handshake);
    // Sending the hello is not enough to be connected; the state waits for the acknowledgement of
    // id 0.
    EXPECT_EQ(wire.connection->State(), ConnectionState::Connecting);
    ASSERT_EQ(wire.Packets().size(), 1u);
    EXPECT_EQ(wire.Packets()[0], (Bytes{8, 0, 0, 0, 0xAB, 0xCD}));
    // Its acknowledgement opens the connection.
    wire.Feed({10, 0, 0, 0xFF});
    EXPECT_EQ(wire.connection->State(), ConnectionState::Connected);
}

TEST(PacketFixturesTest, ReliableAndUnreliableData) {
    Recorder wire;
    wire.connection->StartAsServer();
    PooledWriter reliable = GetPooledWriter(SendOption::Reliable);
    reliable->StartMessage(5);
    reliable->Write(std::int32_t{7});
    reliable->EndMessage();
    ASSERT_EQ(wire.connection->Send(*reliable), SendErrors::None);
    // The same writer may be sent again. The id is filled into the outgoing packet, so each send
    // gets its own.
    ASSERT_EQ(wire.connection->Send(*reliable), SendErrors::None);
    EXPECT_EQ(wire.Packets()[0], (Bytes{1, 0, 0, 4, 0, 5, 7, 0, 0, 0}));
    EXPECT_EQ(wire.Packets()[1], (Bytes{1, 0, 1, 4, 0, 5, 7, 0, 0, 0}));
    EXPECT_EQ(reliable->Buffer[2], 0);  // the caller's writer is untouched
    EXPECT_EQ(wire.connection->Statistics.ReliableMessagesSent(), 2);
    // Data counts the payload without the three header bytes, 2 * 7. The total below includes
    // them, 2 * 10, but not the datagram prefix.
    EXPECT_EQ(wire.connection->Statistics.DataBytesSent(), 14);
    EXPECT_EQ(wire.connection->Statistics.TotalBytesSent(), 20);
}

TEST(PacketFixturesTest, AcknowledgementMaskNamesMissingIds) {
    Recorder wire;
    wire.connection->StartAsServer();
    Delivered delivered;
    delivered.Attach(*wire.connection);
    for (std::uint8_t id : {0, 1, 2, 5}) wire.Feed({1, 0, id, 0xEE});
    auto packets = wire.Packets();
    ASSERT_EQ(packets.size(), 4u);
    // Bit n of the mask stands for the id n + 1 before the acknowledged one. Ids from before the
    // start of the connection count as received, so the mask is full although just 0, 1 and 2 have
    // arrived.
    EXPECT_EQ(packets[2], (Bytes{10, 0, 2, 0xFF}));
    // After 5: 4 and 3 missing (bits 0 and 1 clear), 2 and below present.
    EXPECT_EQ(packets[3], (Bytes{10, 0, 5, 0xFC}));
    EXPECT_EQ(delivered.payloads.size(), 4u);
    EXPECT_EQ(delivered.payloads[0], (Bytes{0xEE}));

    wire.Feed({1, 0, 4, 0xEE});  // late but missing: delivered
    wire.Feed({1, 0, 4, 0xEE});  // duplicate: acknowledged again, not delivered
    packets = wire.Packets();
    EXPECT_EQ(delivered.payloads.size(), 5u);
    EXPECT_EQ(packets[4], (Bytes{10, 0, 4, 0xFE}));  // 3 is still missing
    // A duplicate has to be acknowledged again: if the first acknowledgement was lost, silence
    // would keep the sender resending.
    EXPECT_EQ(packets[5], packets[4]);
    EXPECT_EQ(wire.connection->Statistics.DuplicatesReceived(), 1);
}

TEST(PacketFixturesTest, PingAfterAnIdleInterval) {
    Recorder wire;
    wire.connection->StartAsServer();
    // One idle interval passes, which brings exactly one ping. It takes its id from the reliable
    // counter, here 0.
    wire.runtime->AdvanceBy(1500);
    ASSERT_EQ(wire.Packets().size(), 1u);
    EXPECT_EQ(wire.Packets()[0], (Bytes{12, 0, 0}));
    EXPECT_EQ(wire.connection->PendingPingCount(), 1);
    // The acknowledgement for id 0 settles the ping just as it would a data packet.
    wire.Feed({10, 0, 0, 0xFF});
    EXPECT_EQ(wire.connection->PendingPingCount(), 0);
    EXPECT_EQ(wire.connection->PingsSinceAck(), 0);
    // A received ping is acknowledged like data (all ids before it are missing).
    wire.Feed({12, 0x12, 0x34});
    EXPECT_EQ(wire.Packets().back(), (Bytes{10, 0x12, 0x34, 0x00}));
}

TEST(PacketFixturesTest, DisconnectWithReason) {
    Recorder wire;
    wire.connection->StartAsServer();
    PooledWriter reason = GetPooledWriter(SendOption::None);
    reason->StartMessage(0);
    // This text travels to the remote, while the string passed to Disconnect goes to the local
    // event.
    reason->Write("bye");
    reason->EndMessage();
    std::string seen;
    // Subscribed before the call, because the connection is already ended and disposed when
    // Disconnect returns.
    wire.connection->Disconnected.Subscribe(
        [&](Connection*, const DisconnectedEventArgs& args) { seen = args.Reason; });
    wire.connection->Disconnect("leaving", reason.get());
    ASSERT_EQ(wire.Packets().size(), 1u);
    // The writer's own option byte is replaced by 9. The nested message has length 4, the count
    // byte and three letters, and tag 0.
    EXPECT_EQ(wire.Packets()[0], (Bytes{9, 4, 0, 0, 3, 'b', 'y', 'e'}));
    EXPECT_EQ(seen, "leaving");
    EXPECT_EQ(wire.connection->State(), ConnectionState::NotConnected);
    EXPECT_TRUE(wire.connection->IsDisposed());
}

TEST(PacketFixturesTest, RemoteDisconnectHandsOverItsBytes) {
    struct Case {
        Bytes packet;
        Bytes expected;
    };
    for (const Case& c : {Case{{9}, {}}, Case{{9, 1, 0, 0, 7}, {1, 0, 0, 7}}}) {
        // A disconnect ends the connection, so each case needs a fresh one.
        Recorder wire;
        wire.connection->StartAsServer();
        std::string reason;
        // Starts non-empty, so the case without content passes only if the handler really ran and
        // assigned nothing.
        Bytes bytes{0xFF};
        wire.connection->Disconnected.Subscribe([&](Connection*, const DisconnectedEventArgs& args) {
            reason = args.Reason;
            const auto content = args.Message->Content();
            bytes.assign(content.begin(), content.end());
        });
        wire.Feed(c.packet);
        EXPECT_EQ(reason, "The remote sent a disconnect request");
        EXPECT_EQ(bytes, c.expected);
        EXPECT_EQ(wire.Packets().back(), (Bytes{9}));  // answered with a bare disconnect
    }
}

TEST(PacketFixturesTest, FragmentHeaders) {
    Recorder wire;
    wire.connection->StartAsServer();
    // 1201 bytes make two pieces, 1192 and 9. Each byte holds the low eight bits of its position,
    // so a misplaced piece would show.
    PooledWriter writer = GetPooledWriter(SendOption::Reliable);
    while (writer->Position < 1201) writer->Write(static_cast<std::uint8_t>(writer->Position));
    ASSERT_EQ(wire.connection->Send(*writer), SendErrors::None);
    const auto packets = wire.Packets();
    ASSERT_EQ(packets.size(), 2u);
    const Bytes& first = packets[0];
    const Bytes& second = packets[1];
    // Eleven header bytes, two for the packed length and 1192 of data.
    ASSERT_EQ(first.size(), 1205u);  // a full fragment packet
    EXPECT_EQ(Bytes(first.begin(), first.begin() + 3), (Bytes{2, 0, 0}));
    EXPECT_EQ(Bytes(second.begin(), second.begin() + 3), (Bytes{2, 0, 1}));
    // The chunk id ties the pieces together. It must match between them, but its value is not
    // fixed here.
    EXPECT_EQ(Bytes(first.begin() + 3, first.begin() + 7), Bytes(second.begin() + 3, second.begin() + 7));
    // The length is packed: 1192 = 9 * 128 + 40, giving 0xA8, 0x09. In the second packet the same
    // number is the offset, a plain 16-bit value, and so reads 0xA8, 0x04.
    EXPECT_EQ(Bytes(first.begin() + 7, first.begin() + 13), (Bytes{0xB1, 0x04, 0, 0, 0xA8, 0x09}));  // 1201, 0, 1192
    EXPECT_EQ(Bytes(second.begin() + 7, second.begin() + 12), (Bytes{0xB1, 0x04, 0xA8, 0x04, 9}));   // 1201, 1192, 9
    EXPECT_EQ(second.size(), 12u + 9u);
    // The message starts with the writer's own header [1][0][0].
    EXPECT_EQ(Bytes(first.begin() + 13, first.begin() + 17), (Bytes{1, 0, 0, 3}));
    // The last byte was written at position 1200, and 1200 % 256 = 176.
    EXPECT_EQ(second.back(), static_cast<std::uint8_t>(1200));
}

TEST(PacketFixturesTest, MalformedPacketsAreDroppedAndCounted) {
    Recorder wire;
    wire.connection->StartAsServer();
    Delivered delivered;
    delivered.Attach(*wire.connection);
    // Each packet ends before its header is complete. Nothing may be answered either, since an
    // acknowledgement needs a full id.
    for (const Bytes& packet : {Bytes{1}, Bytes{1, 0}, Bytes{10, 0}, Bytes{12}, Bytes{2, 0}}) wire.Feed(packet);
    EXPECT_TRUE(delivered.payloads.empty());
    EXPECT_TRUE(wire.Packets().empty());
    EXPECT_EQ(wire.connection->Statistics.InvalidPacketsReceived(), 5);
    // Unknown option: logged, counted as unreliable, dropped.
    wire.Feed({77, 1, 2});
    EXPECT_EQ(wire.connection->Statistics.UnreliableMessagesReceived(), 1);
    EXPECT_TRUE(delivered.payloads.empty());
    // Neither malformed nor unknown packets cost the peer its connection.
    EXPECT_EQ(wire.connection->State(), ConnectionState::Connected);
}


// Every received packet can be traced; the line is built only for a logger that asks for it.
TEST(PacketFixturesTest, ReceivedPacketsAreTracedOnlyWhenTracingIsOn) {
    // Keeps trace lines and drops the other levels. The text is copied into a string because a
    // view need not stay valid after the call.
    struct TraceLog final : ILogger {
        bool enabled = false;
        std::vector<std::string> traces;
        void WriteTrace(std::string_view text) override { traces.emplace_back(text); }
        void WriteVerbose(std::string_view) override {}
        void WriteError(std::string_view) override {}
        void WriteWarning(std::string_view) override {}
        void WriteInfo(std::string_view) override {}
        bool IsTraceEnabled() const override { return enabled; }
    };
    for (const bool enabled : {false, true}) {
        auto log = std::make_shared<TraceLog>();
        log->enabled = enabled;
        auto runtime = sim::SimulatedRuntime::Create();
        auto connection = sim::InMemoryConnection::Create(log, runtime, [](Bytes) {});
        connection->StartAsServer();
        Delivered delivered;
        delivered.Attach(*connection);
        // Eight prefix bytes, then an unreliable packet of two bytes.
        connection->Receive(Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0x55});
        // Delivery must be the same with tracing on and off.
        ASSERT_EQ(delivered.payloads.size(), 1u);
        ASSERT_EQ(log->traces.size(), enabled ? 1u : 0u);
        if (enabled) {
            // The count leaves out the prefix, and bytes are printed in decimal, so 0x55 appears
            // as 85.
            EXPECT_NE(log->traces[0].find("Received 2 bytes, option None: 0,85,"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace scrivora
