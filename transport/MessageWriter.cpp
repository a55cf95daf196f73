// Builds outgoing packets of nested tagged messages from a pool, clearing only the bytes written.
#include "transport/MessageWriter.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "transport/MessageReader.h"

namespace scrivora {

// Hands out pooled writers, fills them in order and turns them into packet bytes. Clear writes the
// option byte and reserves the rest of the header, and the Write overloads then append at
// Position. Appends go through Require, which checks room, and Advance, which moves the marks.
// StartMessage reserves a three-byte header and remembers where it began; EndMessage fills in the
// length, so the two must pair up, innermost first. Position is the write cursor, Length the end
// of the packet, and dirtyEnd_ the furthest byte touched since the last Clear.
std::string_view SendOptionName(std::uint8_t option) {
    switch (option) {
        case 0: return "None";
        case 1: return "Reliable";
        case 2: return "ReliableFragment";
        case 8: return "Hello";
        case 9: return "Disconnect";
        case 10: return "Acknowledgement";
        case 12: return "Ping";
        default: return "Unknown";
    }
}

ObjectPool<MessageWriter>& MessageWriter::WriterPool() {
    // Built on first use, and that first call allocates every initial buffer: 500 writers of 64000
    // bytes, about 32 MB. The static local makes initialisation happen once even when several
    // threads arrive together.
    static ObjectPool<MessageWriter> pool(PoolInitialCount, [] { return std::make_unique<MessageWriter>(BufferSize); });
    return pool;
}

// Clearing happens here and not in Recycle, so a writer lying in the pool still holds its last
// packet's bytes.
MessageWriter* MessageWriter::Get(scrivora::SendOption option) {
    MessageWriter* writer = WriterPool().GetObject();
    writer->Clear(option);
    return writer;
}

MessageWriter::MessageWriter(int bufferSize) : Buffer(static_cast<std::size_t>(std::max(bufferSize, 0)), 0) {}

// The parameter is moved from first, so the sizes are read from the member Buffer. This relies on
// Buffer being declared before Length and dirtyEnd_. The whole buffer counts as dirty because its
// bytes came from outside.
MessageWriter::MessageWriter(std::vector<std::uint8_t> buffer)
    : Buffer(std::move(buffer)), Length(static_cast<int>(Buffer.size())), dirtyEnd_(static_cast<int>(Buffer.size())) {}

void MessageWriter::Clear(scrivora::SendOption option) {
    // Only the bytes written since the last clear can be non-zero; zeroing those alone
    // leaves the buffer exactly as a full clear would.
    std::fill(Buffer.begin(), Buffer.begin() + std::min<std::size_t>(dirtyEnd_, Buffer.size()), 0);
    dirtyEnd_ = 0;
    messageStarts_.clear();
    SendOption = option;
    Position = 0;
    Length = 0;
    PutByte(static_cast<std::uint8_t>(option));
    const int header = HeaderSizeFor(option);
    Require(header - 1);
    Advance(header - 1);  // id bytes (and fragment header) stay zero until the connection fills them
}

void MessageWriter::Require(int count) const {
    // Position is public and may be negative, so its sign is tested before the cast to an unsigned
    // type. With a 64000-byte buffer and Position 63998, a 4-byte write needs 64002 and throws
    // before a byte is stored.
    if (Position < 0 || count < 0 || static_cast<std::size_t>(Position) + count > Buffer.size())
        throw std::out_of_range("MessageWriter: write beyond the end of the buffer");
}

void MessageWriter::Advance(int count) {
    Position += count;
    // Length only grows here: a caller that moves Position back to overwrite earlier bytes keeps
    // the packet's end. dirtyEnd_ is kept apart because CancelMessage and Recycle lower Length
    // while the old bytes stay in the buffer.
    if (Position > Length) Length = Position;
    if (Position > dirtyEnd_) dirtyEnd_ = Position;
}

void MessageWriter::PutByte(std::uint8_t value) {
    Require(1);
    Buffer[Position] = value;
    Advance(1);
}

void MessageWriter::StartMessage(std::uint8_t tag) {
    Require(3);
    messageStarts_.push_back(Position);
    Buffer[Position] = 0;
    Buffer[Position + 1] = 0;
    Buffer[Position + 2] = tag;
    Advance(3);
}

void MessageWriter::EndMessage() {
    if (messageStarts_.empty()) throw std::logic_error("EndMessage without StartMessage");
    const int start = messageStarts_.back();
    messageStarts_.pop_back();
    // The length leaves out the three header bytes and is measured to Position, not Length, so
    // Position must stand at the payload's end. With start 3 and Position 306 it is 300, stored as
    // 44 then 1.
    const int length = Position - start - 3;
    Buffer[start] = static_cast<std::uint8_t>(length & 0xFF);
    Buffer[start + 1] = static_cast<std::uint8_t>((length >> 8) & 0xFF);
}

void MessageWriter::CancelMessage() {
    if (messageStarts_.empty()) throw std::logic_error("CancelMessage without StartMessage");
    // Drops the innermost open message, header included, along with whatever was written after it.
    // dirtyEnd_ stays put so that the next Clear still zeroes the abandoned bytes.
    Position = Length = messageStarts_.back();
    messageStarts_.pop_back();
}

void MessageWriter::Write(bool value) { PutByte(value ? 1 : 0); }
void MessageWriter::Write(std::uint8_t value) { PutByte(value); }
void MessageWriter::Write(std::int8_t value) { PutByte(static_cast<std::uint8_t>(value)); }
void MessageWriter::Write(std::int16_t value) { Write(static_cast<std::uint16_t>(value)); }

void MessageWriter::Write(std::uint16_t value) {
    Require(2);
    Buffer[Position] = static_cast<std::uint8_t>(value);
    Buffer[Position + 1] = static_cast<std::uint8_t>(value >> 8);
    Advance(2);
}

void MessageWriter::Write(std::int32_t value) { Write(static_cast<std::uint32_t>(value)); }

void MessageWriter::Write(std::uint32_t value) {
    Require(4);
    // Lowest byte first, whatever the host's own order: 0x01020304 is stored as 4, 3, 2, 1.
    for (int i = 0; i < 4; ++i) Buffer[Position + i] = static_cast<std::uint8_t>(value >> (8 * i));
    Advance(4);
}

void MessageWriter::Write(std::int64_t value) { Write(static_cast<std::uint64_t>(value)); }

void MessageWriter::Write(std::uint64_t value) {
    Require(8);
    for (int i = 0; i < 8; ++i) Buffer[Position + i] = static_cast<std::uint8_t>(value >> (8 * i));
    Advance(8);
}

void MessageWriter::Write(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    Write(bits);
}

void MessageWriter::Write(std::string_view value) {
    WritePacked(static_cast<std::uint32_t>(value.size()));
    Write(std::span(reinterpret_cast<const std::uint8_t*>(value.data()), value.size()));
}

void MessageWriter::WritePacked(std::int32_t value) { WritePacked(static_cast<std::uint32_t>(value)); }

void MessageWriter::WritePacked(std::uint32_t value) {
    // Seven bits go out per byte, lowest first, and the high bit says that more follow. 300
    // becomes 172 (44 with the high bit set) and then 2. Negative signed values arrive here as
    // large unsigned ones, so -1 takes five bytes.
    while (value > 127) {
        PutByte(static_cast<std::uint8_t>((value & 127) | 128));
        value >>= 7;
    }
    PutByte(static_cast<std::uint8_t>(value));
}

void MessageWriter::Write(std::span<const std::uint8_t> bytes) { Write(bytes, 0, static_cast<int>(bytes.size())); }

void MessageWriter::Write(std::span<const std::uint8_t> bytes, int offset, int length) {
    if (offset < 0 || length < 0 || static_cast<std::size_t>(offset) + length > bytes.size())
        throw std::out_of_range("MessageWriter: source range outside the array");
    Require(length);
    if (length > 0) std::memcpy(Buffer.data() + Position, bytes.data() + offset, length);
    Advance(length);
}

void MessageWriter::WriteBytesAndSize(std::span<const std::uint8_t> bytes) {
    WriteBytesAndSize(bytes, 0, static_cast<int>(bytes.size()));
}

void MessageWriter::WriteBytesAndSize(std::span<const std::uint8_t> bytes, int offset, int length) {
    // Tested before the cast below, which would turn a negative length into a huge packed count.
    if (length < 0) throw std::out_of_range("MessageWriter: negative length");
    WritePacked(static_cast<std::uint32_t>(length));
    Write(bytes, offset, length);
}

void MessageWriter::Write(const MessageWriter& other, bool includeHeader) {
    // The minimum keeps the length from going negative when the other writer holds fewer bytes
    // than its header; nothing is copied then.
    const int start = includeHeader ? 0 : std::min(HeaderSizeFor(other.SendOption), other.Length);
    Write(std::span(other.Buffer), start, other.Length - start);
}

void MessageWriter::CopyFrom(const MessageReader& reader) {
    const bool top = reader.Tag == MessageReader::PARENT_MESSAGE_TAG;
    // A nested message is copied with the three bytes of length and tag that sit before its
    // Offset, so it stays a complete message here. A top-level reader has no such header, and its
    // content is copied as it stands.
    const int start = top ? reader.Offset : reader.Offset - 3;
    const int length = top ? reader.Length : reader.Length + 3;
    Write(std::span(reader.Buffer(), static_cast<std::size_t>(reader.BufferSize())), start, length);
}

void MessageWriter::Insert(std::span<const std::uint8_t> bytes, int sourceOffset, int destOffset, int length) {
    if (sourceOffset < 0 || length < 0 || static_cast<std::size_t>(sourceOffset) + length > bytes.size() ||
        destOffset < 0 || static_cast<std::size_t>(destOffset) + length > Buffer.size())
        throw std::out_of_range("MessageWriter: insert outside the buffer");
    if (length > 0) std::memcpy(Buffer.data() + destOffset, bytes.data() + sourceOffset, length);
    // Insert moves neither Position nor Length, so bytes placed beyond Length are not part of the
    // packet yet. The mark must still rise, or Clear would leave them behind for the next packet.
    dirtyEnd_ = std::max(dirtyEnd_, destOffset + length);
}

bool MessageWriter::HasBytes(int expected) const { return Length - HeaderSizeFor(SendOption) > expected; }

std::vector<std::uint8_t> MessageWriter::ToByteArray(bool includeHeader) const {
    int start = 0;
    if (!includeHeader) {
        const auto raw = static_cast<std::uint8_t>(SendOption);
        if (raw > 2) throw std::logic_error("ToByteArray without header is not implemented for this send option");
        start = HeaderSizeFor(SendOption);
    }
    if (Length <= start) return {};
    return {Buffer.begin() + start, Buffer.begin() + Length};
}

void MessageWriter::Recycle() {
    // Reset before the return, because another thread may take the writer as soon as it is in the
    // pool. A writer the pool did not make is reset too, but the pool ignores it.
    Position = Length = 0;
    WriterPool().PutObject(this);
}

std::string MessageWriter::GetMsgContent(int maxLength) const {
    std::string text;
    const int count = std::min(Length, maxLength);
    for (int i = 0; i < count; ++i) text += std::to_string(Buffer[i]) + ",";
    return text;
}

std::string MessageWriter::ToString() const {
    return "MessageWriter [SendOption: " + std::string(SendOptionName(static_cast<std::uint8_t>(SendOption))) +
           ", BufferSize: " + std::to_string(Buffer.size()) + ", ContentLengthWithoutTag: " + std::to_string(Length) +
           ", ContentParserPosition: " + std::to_string(Position) + "]";
}

void WriterRecycler::operator()(MessageWriter* writer) const {
    if (writer) writer->Recycle();
}

}  // namespace scrivora
