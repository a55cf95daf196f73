// Byte layer: writer headers, nested messages, packed integers, strings, bounds checks.
#include <gtest/gtest.h>

#include <vector>

#include "transport/MessageReader.h"
#include "transport/MessageWriter.h"

namespace scrivora {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Pins the byte layout that writers produce and readers take apart, mostly by writing values,
// copying the written bytes and comparing them with a literal or reading them back. Nested
// messages carry a two-byte little-endian payload length and a tag byte, and a sub-reader is
// confined to its own message even when it shares the packet's buffer. Writers and readers come
// from pools, so the tests also check that recycled objects start zeroed and that a pool takes an
// object back once.
Bytes Written(const MessageWriter& writer) { return {writer.Buffer.begin(), writer.Buffer.begin() + writer.Length}; }

TEST(MessageWriterTest, HeadersByOption) {
    PooledWriter none = GetPooledWriter(SendOption::None);
    PooledWriter reliable = GetPooledWriter(SendOption::Reliable);
    PooledWriter fragment = GetPooledWriter(SendOption::ReliableFragment);
    EXPECT_EQ(Written(*none), (Bytes{0}));
    EXPECT_EQ(Written(*reliable), (Bytes{1, 0, 0}));
    // Eleven bytes: the option, two for the id, four for the chunk, two for the total and two for
    // the offset. They stay zero until a fragment is filled in.
    EXPECT_EQ(Written(*fragment), (Bytes{2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(MessageWriterTest, NestedMessageFixture) {
    PooledWriter writer = GetPooledWriter(SendOption::Reliable);
    writer->StartMessage(5);
    writer->Write(std::int32_t{7});
    writer->EndMessage();
    // After the three header bytes comes the length 4, which counts the payload without its own
    // three-byte message header, then tag 5 and the little-endian 7.
    EXPECT_EQ(Written(*writer), (Bytes{1, 0, 0, 4, 0, 5, 7, 0, 0, 0}));
    EXPECT_EQ(writer->Length, 10);
    // Passing false leaves out the option and id bytes, so the array starts at the nested message.
    EXPECT_EQ(writer->ToByteArray(false), (Bytes{4, 0, 5, 7, 0, 0, 0}));
}

TEST(MessageWriterTest, CancelDropsOnlyTheInnerMessage) {
    PooledWriter writer = GetPooledWriter(SendOption::None);
    writer->StartMessage(1);
    writer->Write(std::uint8_t{9});
    writer->StartMessage(2);
    writer->Write(std::uint32_t{0xFFFFFFFF});
    // Takes back the inner header and its four bytes, seven in all. The outer message stays open
    // and later closes with length 1, for the 9 alone.
    writer->CancelMessage();
    EXPECT_EQ(writer->OpenMessages(), 1);
    writer->EndMessage();
    EXPECT_EQ(Written(*writer), (Bytes{0, 1, 0, 1, 9}));
}

TEST(MessageWriterTest, PackedIntegersAndStrings) {
    struct Case {
        std::uint32_t value;
        Bytes bytes;
    };
    // Seven bits go in each byte, lowest first, and the high bit says that more follow. 300 is 2 *
    // 128 + 44, so it becomes 44 + 128 = 0xAC and then 2.
    const Case cases[] = {{0, {0}},
                          {127, {0x7F}},
                          {128, {0x80, 0x01}},
                          {300, {0xAC, 0x02}},
                          {0xFFFFFFFFu, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}}};
    for (const Case& c : cases) {
        MessageWriter writer(16);
        writer.WritePacked(c.value);
        EXPECT_EQ(Written(writer), c.bytes) << c.value;
        PooledReader reader(MessageReader::Get(c.bytes));
        EXPECT_EQ(reader->ReadPackedUInt32(), c.value);
    }
    MessageWriter negative(16);
    // A negative number is packed as its unsigned 32-bit pattern, so -1 takes the full five bytes
    // and must still come back as -1.
    negative.WritePacked(std::int32_t{-1});
    PooledReader reader(MessageReader::Get(Written(negative)));
    EXPECT_EQ(reader->ReadPackedInt32(), -1);

    MessageWriter text(16);
    text.Write("");
    // The count in front of a string is in UTF-8 bytes, not characters: two characters, three
    // bytes.
    text.Write("hé");
    EXPECT_EQ(Written(text), (Bytes{0, 3, 'h', 0xC3, 0xA9}));
}

TEST(MessageWriterTest, FixedValuesRoundTrip) {
    MessageWriter writer(64);
    writer.Write(true);
    writer.Write(std::int8_t{-2});
    writer.Write(std::int16_t{-300});
    writer.Write(std::uint16_t{0xBEEF});
    writer.Write(std::int32_t{-70000});
    writer.Write(std::int64_t{-5000000000LL});
    writer.Write(std::uint64_t{0x0102030405060708ULL});
    writer.Write(1.5f);
    const Bytes bytes = Written(writer);
    // The boolean, the signed byte and the 16-bit value fill bytes 0 to 3, so byte 4 is the low
    // half of 0xBEEF.
    EXPECT_EQ(bytes[4], 0xEF);  // little-endian
    PooledReader reader(MessageReader::Get(bytes));
    // The bytes carry no type marks, so the reads must follow the order and widths of the writes.
    EXPECT_TRUE(reader->ReadBoolean());
    EXPECT_EQ(reader->ReadSByte(), -2);
    EXPECT_EQ(reader->ReadInt16(), -300);
    EXPECT_EQ(reader->ReadUInt16(), 0xBEEF);
    EXPECT_EQ(reader->ReadInt32(), -70000);
    EXPECT_EQ(reader->ReadInt64(), -5000000000LL);
    EXPECT_EQ(reader->ReadUInt64(), 0x0102030405060708ULL);
    EXPECT_EQ(reader->ReadSingle(), 1.5f);
    // Nothing left over shows that the reads took exactly as many bytes as the writes made.
    EXPECT_EQ(reader->BytesRemaining(), 0);
}

TEST(MessageWriterTest, WritePastTheBufferThrows) {
    MessageWriter writer(4);
    writer.Write(std::uint16_t{1});
    // Two of four bytes are used, so four more would end at 6. The check comes before the position
    // moves, and a failed write leaves the writer as it was.
    EXPECT_THROW(writer.Write(std::uint32_t{1}), std::out_of_range);
    EXPECT_EQ(writer.Position, 2);
}

TEST(MessageWriterTest, ClearLeavesNoOldBytes) {
    MessageWriter* writer = MessageWriter::Get(SendOption::None);
    // Fills bytes 1 to 8 with 0xFF. If the pool hands the same writer out again, a Get that set
    // just the new header would leave some of them visible.
    writer->Write(std::uint64_t{~0ULL});
    writer->Recycle();
    MessageWriter* again = MessageWriter::Get(SendOption::Reliable);
    for (int i = 0; i < 64; ++i) ASSERT_EQ(again->Buffer[i], (i == 0 ? 1 : 0)) << i;
    again->Recycle();
}

TEST(ObjectPoolTest, ReturningTwiceFreesOnce) {
    ObjectPool<int> pool(1, [] { return std::make_unique<int>(0); });
    int* item = pool.GetObject();
    EXPECT_TRUE(pool.PutObject(item));
    // The second return is refused. Taking it would list one object as free twice and hand it to
    // two users.
    EXPECT_FALSE(pool.PutObject(item));
    int stranger = 0;
    EXPECT_FALSE(pool.PutObject(&stranger));
    EXPECT_EQ(pool.NumberNotInUse(), 1);
    EXPECT_EQ(pool.NumberCreated(), 1);

    // Grown past its start, every object is told apart from the others and from strangers.
    std::vector<int*> taken;
    // The object made at the start is reused first, so 50 requests end with 50 created, not 51.
    for (int i = 0; i < 50; ++i) taken.push_back(pool.GetObject());
    EXPECT_EQ(pool.NumberCreated(), 50);
    EXPECT_EQ(pool.NumberInUse(), 50);
    // Every second object goes back, 25 in all, so the refusals below are tested while the other
    // half is still out.
    for (std::size_t i = 0; i < taken.size(); i += 2) EXPECT_TRUE(pool.PutObject(taken[i]));
    for (std::size_t i = 0; i < taken.size(); i += 2) EXPECT_FALSE(pool.PutObject(taken[i]));
    EXPECT_FALSE(pool.PutObject(&stranger));
    EXPECT_EQ(pool.NumberInUse(), 25);
    // Size counts objects in use and free ones together, 25 + 25.
    EXPECT_EQ(pool.Size(), 50);
    for (int i = 0; i < 25; ++i) pool.GetObject();  // the freed ones come back; none is made
    EXPECT_EQ(pool.NumberCreated(), 50);
    EXPECT_EQ(pool.NumberNotInUse(), 0);
}

TEST(MessageReaderTest, WalksNestedMessagesInPlace) {
    MessageWriter writer(64);
    writer.StartMessage(7);
    writer.StartMessage(8);
    writer.Write(std::uint8_t{42});
    writer.EndMessage();
    writer.EndMessage();
    writer.StartMessage(9);  // empty payload
    writer.EndMessage();
    PooledReader packet(MessageReader::Get(Written(writer)));
    MessageReader outer = packet->ParseNextMessageSharedBuffer();
    EXPECT_EQ(outer.Tag, 7);
    // The inner message takes three header bytes and one of payload. The outer length includes
    // that inner header but not its own.
    EXPECT_EQ(outer.Length, 4);
    MessageReader inner = outer.ParseNextMessageSharedBuffer();
    EXPECT_EQ(inner.Tag, 8);
    EXPECT_EQ(inner.ReadByte(), 42);
    MessageReader empty = packet->ParseNextMessageSharedBuffer();
    EXPECT_EQ(empty.Tag, 9);
    EXPECT_EQ(empty.Length, 0);
    // Parsing a message moves the packet past all of it, however much of the sub-readers was read.
    EXPECT_EQ(packet->BytesRemaining(), 0);
    inner.Recycle();  // not pooled: harmless
}

TEST(MessageReaderTest, ReadsStopAtTheMessageNotTheBuffer) {
    // Message 1 holds one byte; message 2 follows in the same buffer. A sub-reader of
    // message 1 must not read into message 2.
    const Bytes bytes{1, 0, 1, 0xAA, 4, 0, 2, 1, 2, 3, 4};
    PooledReader packet(MessageReader::Get(bytes));
    MessageReader first = packet->ParseNextMessageSharedBuffer();
    EXPECT_EQ(first.ReadByte(), 0xAA);
    EXPECT_THROW(first.ReadByte(), std::out_of_range);
    // Seven more bytes lie behind this message in the shared buffer, so a check against the
    // buffer's end would let this read through.
    EXPECT_THROW(first.ReadUInt32(), std::out_of_range);
    EXPECT_THROW(first.ReadPackedUInt32(), InvalidDataError);
}

TEST(MessageReaderTest, MalformedInputFailsAndLeavesPosition) {
    {
        // A message header needs three bytes and two are there. The position must not move on
        // failure.
        PooledReader reader(MessageReader::Get(Bytes{1, 2}));
        try {
            reader->ParseNextMessageSharedBuffer();
            FAIL();
        } catch (const InvalidDataError& error) {
            EXPECT_NE(std::string(error.what()).find("we only have 2 / 3 bytes"), std::string::npos);
        }
        EXPECT_EQ(reader->Position(), 0);
    }
    {
        // The header promises ten bytes of payload and one follows.
        PooledReader reader(MessageReader::Get(Bytes{10, 0, 1, 5}));
        EXPECT_THROW(reader->ParseNextMessageSharedBuffer(), InvalidDataError);
        EXPECT_EQ(reader->Position(), 0);
        EXPECT_THROW(reader->ParseNextMessageNewBuffer(), InvalidDataError);
    }
    {
        PooledReader reader(MessageReader::Get(Bytes{5, 'a', 'b'}));
        EXPECT_THROW(reader->ReadString(), InvalidDataError);
        // The count of 5 was read before the text turned out too short, so the reader stands
        // behind it and not at the start.
        EXPECT_EQ(reader->Position(), 1);  // just after the count
    }
    {
        // A count far beyond the data never allocates it.
        PooledReader reader(MessageReader::Get(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x0F}));
        EXPECT_THROW(reader->ReadBytesAndSize(), InvalidDataError);
    }
    {
        // Both bytes have the continuation bit set, so the number runs off the end of the data.
        PooledReader reader(MessageReader::Get(Bytes{0x80, 0x80}));
        EXPECT_THROW(reader->ReadPackedUInt32(), InvalidDataError);
    }
}

TEST(MessageReaderTest, GetSizedReusesOrReplacesTheBuffer) {
    MessageReader reader;
    reader.EnsureSized(8);
    EXPECT_EQ(reader.BufferSize(), 8);
    reader.EnsureSized(10);  // too small: replaced by exactly the size asked for
    EXPECT_EQ(reader.BufferSize(), 10);
    reader.Buffer()[0] = 9;
    reader.EnsureSized(4);  // large enough: kept and zeroed
    EXPECT_EQ(reader.BufferSize(), 10);
    EXPECT_EQ(reader.Buffer()[0], 0);

    MessageReader* pooled = MessageReader::GetSized(64);
    // The pool may hand out a reader that already has a larger buffer, so no exact size can be
    // expected.
    EXPECT_GE(pooled->BufferSize(), 64);
    pooled->Recycle();
    EXPECT_EQ(MessageReader::GetSized(8), pooled);  // last in, first out
    pooled->Recycle();
}

TEST(MessageReaderTest, CopiesKeepTheirOwnBytes) {
    MessageWriter writer(32);
    writer.StartMessage(3);
    writer.Write(std::uint16_t{0x0102});
    writer.EndMessage();
    PooledReader packet(MessageReader::Get(Written(writer)));
    // Unlike the shared-buffer parse, this gives a pooled reader with a buffer of its own, which
    // has to be returned; PooledReader does that.
    PooledReader copy(packet->ParseNextMessageNewBuffer());
    EXPECT_EQ(copy->Tag, 3);
    EXPECT_EQ(copy->Length, 2);
    EXPECT_EQ(copy->ReadUInt16(), 0x0102);
    // The parse above moved the packet past its message, so it must be rewound to parse it again.
    packet->SetPosition(0);
    MessageReader sub = packet->ParseNextMessageSharedBuffer();
    PooledReader parent(MessageReader::CopyMessageIntoNewParent(sub));
    // The new parent holds the whole message, three header bytes and two of payload.
    EXPECT_EQ(parent->Length, 5);
    MessageWriter echo(32);
    // Copies the header along with the payload, which is why the result equals the writer's bytes
    // in full.
    echo.CopyFrom(sub);
    EXPECT_EQ(Written(echo), Written(writer));
}

}  // namespace
}  // namespace scrivora
