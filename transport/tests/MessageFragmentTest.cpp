// Cutting and reassembling fragmented messages, and what a hostile peer can send.
#include <gtest/gtest.h>

#include <algorithm>

#include "transport/MessageFragment.h"
#include "transport/MessageWriter.h"
#include "transport/tests/TransportTestSupport.h"

namespace scrivora {
namespace {

using testing::Bytes;
using testing::Delivered;
using testing::Recorder;

// Cuts pattern-filled writers with MessageFragment::ToFragments and feeds the pieces, or packets
// built field by field, to a server-side connection whose deliveries and open partial messages are
// then checked. Fragments carry reliable ids, so the tests give every new packet on a connection
// an id it has not used there; a repeated id would count as a duplicate. The later tests cover
// expiry, disposal, contradictory headers and the limits on open messages. The writer pool, the
// drop counter and the global byte budget are shared beyond a single test, so they are compared as
// differences or restored.
PooledWriter Filled(int position) {
    PooledWriter writer = GetPooledWriter(SendOption::Reliable);
    while (writer->Position < position) writer->Write(static_cast<std::uint8_t>(writer->Position * 7));
    return writer;
}

struct Piece {
    int offset;
    int length;
};

std::vector<Piece> PiecesOf(const std::vector<PooledWriter>& fragments) {
    std::vector<Piece> pieces;
    for (const PooledWriter& fragment : fragments) {
        PooledReader reader(MessageReader::Get(fragment->Bytes()));
        // Skips the option byte, the two id bytes and the four-byte chunk id. What follows is the
        // total, the offset and the piece with its packed length, and they must be read in that
        // order.
        reader->SetPosition(7);
        reader->ReadUInt16();
        const int offset = reader->ReadUInt16();
        pieces.push_back({offset, static_cast<int>(reader->ReadBytesAndSize().size())});
    }
    return pieces;
}

TEST(MessageFragmentTest, CutsIntoPiecesOfAtMost1192Bytes) {
    struct Case {
        int position;
        std::vector<int> lengths;
    };
    // The lengths add up to the position: 1192 + 1192 + 616 = 3000 and 1192 + 9 = 1201. An empty
    // list means that the exact cut is not spelled out, so 64000 is checked for contiguous
    // offsets, the size limit and the sum.
    for (const Case& c : {Case{3000, {1192, 1192, 616}}, Case{1201, {1192, 9}}, Case{64000, {}}}) {
        PooledWriter writer = Filled(c.position);
        const auto fragments = MessageFragment::ToFragments(*writer, 1200);
        const auto pieces = PiecesOf(fragments);
        int expectedOffset = 0;
        int total = 0;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_EQ(pieces[i].offset, expectedOffset);
            if (!c.lengths.empty()) {
                EXPECT_EQ(pieces[i].length, c.lengths.at(i));
            }
            EXPECT_LE(pieces[i].length, 1192);
            // The next piece must start exactly where this one ended, which rules out both gaps
            // and overlaps.
            expectedOffset += pieces[i].length;
            total += pieces[i].length;
        }
        // The pieces cover the writer from position 0, so its own three header bytes are part of
        // the sum.
        EXPECT_EQ(total, c.position);
        if (!c.lengths.empty()) {
            EXPECT_EQ(pieces.size(), c.lengths.size());
        }
    }
}

// Feeds the fragment packets of a writer to a connection, as ids first..first+n-1.
std::vector<Bytes> FragmentPackets(const MessageWriter& writer, std::uint16_t firstId) {
    std::vector<Bytes> packets;
    for (const PooledWriter& fragment : MessageFragment::ToFragments(writer, 1200)) {
        // Length bounds the copy, because the buffer behind a writer can be larger than what was
        // written.
        Bytes packet(fragment->Buffer.begin(), fragment->Buffer.begin() + fragment->Length);
        // The id goes high byte first, unlike the little-endian chunk, total and offset: id 10
        // becomes 0, 10.
        packet[1] = static_cast<std::uint8_t>(firstId >> 8);
        packet[2] = static_cast<std::uint8_t>(firstId);
        ++firstId;
        packets.push_back(std::move(packet));
    }
    return packets;
}

TEST(MessageFragmentTest, ReverseOrderReassemblesTheSameBytes) {
    Recorder wire;
    wire.connection->StartAsServer();
    Delivered delivered;
    delivered.Attach(*wire.connection);
    PooledWriter writer = Filled(5000);
    auto packets = FragmentPackets(*writer, 0);
    // 5000 bytes make five pieces, so id 4 arrives first and ids 3 to 0 then come in as late but
    // missing ones.
    std::reverse(packets.begin(), packets.end());
    for (const Bytes& packet : packets) wire.Feed(packet);
    ASSERT_EQ(delivered.payloads.size(), 1u);
    // The delivered payload leaves out the writer's three header bytes, so 4997 bytes are
    // compared.
    EXPECT_EQ(delivered.payloads[0], Bytes(writer->Buffer.begin() + 3, writer->Buffer.begin() + 5000));
    EXPECT_EQ(delivered.options[0], SendOption::Reliable);
}

TEST(MessageFragmentTest, PartialMessagesExpireAndReturnTheirBuffers) {
    Recorder wire;
    wire.connection->StartAsServer();
    // Taken before the test gets its own writer, which is why the later counts expect one more
    // than this.
    const int writersInUse = MessageWriter::WriterPool().NumberInUse();
    PooledWriter writer = Filled(3000);
    // One piece of three arrives, so the message stays open and holds its buffer until it expires.
    wire.Feed(FragmentPackets(*writer, 0).front());
    EXPECT_EQ(wire.connection->FragmentReceiver.InProgressCount(), 1);
    wire.runtime->AdvanceBy(9000);
    EXPECT_EQ(wire.connection->FragmentReceiver.InProgressCount(), 1);
    // Brings the age to 10100 ms. The partial survives 9000 ms and must be gone by now.
    wire.runtime->AdvanceBy(1100);
    EXPECT_EQ(wire.connection->FragmentReceiver.InProgressCount(), 0);
    EXPECT_EQ(MessageWriter::WriterPool().NumberInUse(), writersInUse + 1);  // only our own writer

    // Disposal drops what is left.
    wire.Feed(FragmentPackets(*writer, 10).front());
    EXPECT_EQ(wire.connection->FragmentReceiver.InProgressCount(), 1);
    wire.connection->Dispose();
    EXPECT_EQ(MessageWriter::WriterPool().NumberInUse(), writersInUse + 1);
}

// Writes the fragment header by hand, so total, offset and piece can contradict each other in ways
// that cutting a real writer does not produce. The piece and its 13 or so header bytes must fit
// the 2000-byte writer.
Bytes FragmentPacket(std::uint16_t id, std::int32_t chunk, std::uint16_t total, std::uint16_t offset,
                     const Bytes& piece) {
    MessageWriter writer(2000);
    writer.Write(std::uint8_t{2});
    writer.Write(static_cast<std::uint8_t>(id >> 8));
    writer.Write(static_cast<std::uint8_t>(id));
    writer.Write(chunk);
    writer.Write(total);
    writer.Write(offset);
    writer.WriteBytesAndSize(piece);
    return {writer.Buffer.begin(), writer.Buffer.begin() + writer.Length};
}

TEST(MessageFragmentTest, HostilePiecesChangeNothing) {
    Recorder wire;
    wire.connection->StartAsServer();
    Delivered delivered;
    delivered.Attach(*wire.connection);
    const Bytes piece(100, 0x11);
    // Ids 0 to 5 differ so that no case is turned away merely as a duplicate. In the third case
    // the piece would end at 150 + 100 = 250, past its total of 200.
    const Bytes cases[] = {
        FragmentPacket(0, 900, 2, 0, {1, 0}),           // total below the 3-byte header
        FragmentPacket(1, 901, 65535, 0, piece),        // total beyond any writer
        FragmentPacket(2, 902, 200, 150, piece),        // piece reaches past the total
        FragmentPacket(3, 903, 200, 65500, piece),      // offset far outside
        Bytes{2, 0, 4, 1, 2},                           // header cut short
        FragmentPacket(5, 904, 100, 0, Bytes(100, 1)),  // a whole message in one piece: fine
    };
    for (const Bytes& packet : cases) wire.Feed(packet);
    // The one delivery comes from the last case, whose 100-byte piece fills its declared total by
    // itself.
    EXPECT_EQ(delivered.payloads.size(), 1u);
    // The open chunks hold no more than what was stored.
    wire.Feed(FragmentPacket(6, 902, 200, 0, Bytes(100, 2)));
    wire.Feed(FragmentPacket(7, 902, 300, 100, Bytes(100, 2)));  // total differs from the chunk's
    EXPECT_EQ(delivered.payloads.size(), 1u);
    // Offset 100 plus 100 bytes completes the 200 that id 6 opened. The rejected piece with total
    // 300 neither filled this gap nor closed the chunk.
    wire.Feed(FragmentPacket(8, 902, 200, 100, Bytes(100, 3)));
    ASSERT_EQ(delivered.payloads.size(), 2u);
    // 200 bytes less the three-byte header of the message.
    EXPECT_EQ(delivered.payloads[1].size(), 197u);
}

// Open messages are bounded per connection in count and declared bytes, and across
// connections in declared bytes; the oldest give way and are counted.
TEST(MessageFragmentTest, OpenMessagesAreBoundedOldestDropped) {
    auto runtime = sim::SimulatedRuntime::Create();
    FragmentReceiverConfig config;
    config.MaxPartialMessages = 3;
    config.MaxPartialBytes = 128000;
    auto feed = [](sim::InMemoryConnection& connection, std::uint16_t id, std::int32_t chunk, std::uint16_t total,
                   std::uint16_t offset, const Bytes& piece) {
        // Receive expects the eight-byte datagram prefix in front of the packet, here all zero.
        Bytes datagram(8, 0);
        const Bytes packet = FragmentPacket(id, chunk, total, offset, piece);
        datagram.insert(datagram.end(), packet.begin(), packet.end());
        connection.Receive(datagram);
    };
    Delivered delivered;
    auto connection = sim::InMemoryConnection::Create(nullptr, runtime, nullptr, config);
    delivered.Attach(*connection);
    connection->StartAsServer();
    const auto droppedBefore = MessageFragment::PartialsDroppedForRoom();
    for (int chunk = 0; chunk < 10; ++chunk)
        feed(*connection, static_cast<std::uint16_t>(chunk), chunk + 5000, 3000, 0, Bytes(10, 1));
    // Three messages of 3000 declared bytes are far below the byte limit, so the count limit alone
    // drops the other seven.
    EXPECT_EQ(connection->FragmentReceiver.InProgressCount(), 3);
    EXPECT_EQ(MessageFragment::PartialsDroppedForRoom() - droppedBefore, 7);
    // The newest stayed open and still completes.
    feed(*connection, 10, 5009, 3000, 10, Bytes(1000, 1));
    // The pieces end at 1010, 2010 and 3000, which completes chunk 5009 and leaves 5007 and 5008
    // open.
    feed(*connection, 11, 5009, 3000, 1010, Bytes(1000, 1));
    feed(*connection, 12, 5009, 3000, 2010, Bytes(990, 1));
    EXPECT_EQ(delivered.payloads.size(), 1u);
    EXPECT_EQ(connection->FragmentReceiver.InProgressCount(), 2);

    // Two declared 64000-byte messages fill the byte budget: a third pushes the oldest out.
    for (int chunk = 0; chunk < 3; ++chunk)
        feed(*connection, static_cast<std::uint16_t>(20 + chunk), chunk + 6000, 64000, 0, Bytes(10, 1));
    // Declared size counts, not the 10 bytes that arrived. Chunk 6001 makes 5007 and 5008 give
    // way, and chunk 6002 then pushes out 6000.
    EXPECT_LE(connection->FragmentReceiver.PartialBytes(), 128000);
    EXPECT_EQ(connection->FragmentReceiver.InProgressCount(), 2);

    // Across connections: with room for three, a second connection's partials push out
    // the first connection's oldest; a connection that goes returns its budget.
    const auto budget = MessageFragment::GlobalPartialBudget();
    // Leaves room for one more 64000-byte message on top of what is held now, whatever that is.
    MessageFragment::SetGlobalPartialBudget(MessageFragment::GlobalPartialBytes() + 64000);
    auto other = sim::InMemoryConnection::Create(nullptr, runtime, nullptr, config);
    other->StartAsServer();
    feed(*other, 0, 7000, 64000, 0, Bytes(10, 1));
    // The first partial of the other connection just fits, so nothing is pushed out yet.
    EXPECT_EQ(connection->FragmentReceiver.InProgressCount(), 2);
    feed(*other, 1, 7001, 64000, 0, Bytes(10, 1));
    EXPECT_EQ(connection->FragmentReceiver.InProgressCount(), 1);
    EXPECT_EQ(other->FragmentReceiver.InProgressCount(), 2);
    const auto held = MessageFragment::GlobalPartialBytes();
    other->Dispose();
    EXPECT_EQ(MessageFragment::GlobalPartialBytes(), held - 128000);
    // The budget is shared by all connections and would carry over into later tests. The checks
    // above are EXPECT, so a failed one still reaches this line.
    MessageFragment::SetGlobalPartialBudget(budget);
}

}  // namespace
}  // namespace scrivora
