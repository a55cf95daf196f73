// Reads packets and their nested messages with every read checked, loops bounded by the bytes
// remaining.
#include "transport/MessageReader.h"

#include <algorithm>
#include <cstring>

#include "transport/MessageWriter.h"

namespace scrivora {

// Reads numbers, strings and nested messages out of packet bytes. Get, GetSized and the copying
// functions draw a reader from this pool and fill its own buffer, and Recycle gives it back;
// ParseNextMessageSharedBuffer instead returns a view that is valid only while the parent's buffer
// is. Fixed-size reads go through Take, which checks bounds and advances, while reads with a
// length prefix first compare the claimed count with the bytes remaining. Failed checks throw,
// except in GetNewReader, which returns null.
ObjectPool<MessageReader>& MessageReader::ReaderPool() {
    static ObjectPool<MessageReader> pool(PoolInitialCount, [] { return std::make_unique<MessageReader>(); });
    return pool;
}

MessageReader::MessageReader(const MessageReader& other) { *this = other; }

MessageReader& MessageReader::operator=(const MessageReader& other) {
    if (this == &other) return *this;
    Tag = other.Tag;
    Length = other.Length;
    Offset = other.Offset;
    Parent = other.Parent;
    position_ = other.position_;
    readHead_ = other.readHead_;
    // A reader that owns its bytes gets them copied and must point at its own copy, or it would
    // read from the other's vector. A view stays a view on the same outside buffer.
    if (other.data_ == other.own_.data() && !other.own_.empty()) {
        own_ = other.own_;
        PointAtOwn();
    } else {
        own_.clear();
        data_ = other.data_;
        capacity_ = other.capacity_;
    }
    return *this;
}

void MessageReader::PointAtOwn() {
    data_ = own_.data();
    capacity_ = static_cast<int>(own_.size());
}

void MessageReader::Assign(std::span<const std::uint8_t> bytes) {
    // The bytes are copied, so the caller's buffer need not outlive the reader. The span must not
    // lie inside own_, which this call overwrites.
    own_.assign(bytes.begin(), bytes.end());
    PointAtOwn();
    Tag = PARENT_MESSAGE_TAG;
    Offset = 0;
    Length = static_cast<int>(bytes.size());
    Parent = nullptr;
    SetPosition(0);
}

// Does not set Length; the caller must. The buffer never shrinks here: one of 500 bytes asked for
// 100 stays at 500, all zeroed, so nothing of an earlier message remains in it.
void MessageReader::EnsureSized(int minSize) {
    if (static_cast<int>(own_.size()) >= minSize) {
        std::fill(own_.begin(), own_.end(), 0);
    } else {
        own_.assign(static_cast<std::size_t>(std::max(minSize, 0)), 0);
    }
    PointAtOwn();
    Tag = PARENT_MESSAGE_TAG;
    Offset = 0;
    Parent = nullptr;
    SetPosition(0);
}

MessageReader* MessageReader::Get(std::span<const std::uint8_t> buffer) {
    MessageReader* reader = ReaderPool().GetObject();
    reader->Assign(buffer);
    return reader;
}

MessageReader* MessageReader::GetSized(int minSize) {
    MessageReader* reader = ReaderPool().GetObject();
    reader->EnsureSized(minSize);
    return reader;
}

MessageReader* MessageReader::GetNewReader(std::span<const std::uint8_t> buffer, int offset) {
    // A header takes three bytes. The sign is tested first because a negative offset would turn
    // into a huge value in the cast.
    if (offset < 0 || buffer.size() < static_cast<std::size_t>(offset) + 3) return nullptr;
    MessageReader* reader = Get(buffer);
    // Bytes 05 00 02 at offset 0 give Length 5, Tag 2 and content from 3 on. Offset must be set
    // before SetPosition, which derives the read head from it.
    reader->Length = buffer[offset] | (buffer[offset + 1] << 8);
    reader->Tag = buffer[offset + 2];
    reader->Offset = offset + 3;
    reader->SetPosition(0);
    return reader;
}

MessageReader* MessageReader::NewReaderStartingAt(const MessageReader& source, int srcOffset) {
    MessageReader* reader = ReaderPool().GetObject();
    // srcOffset counts from the start of the buffer, not from the source's content. One past the
    // end gives an empty copy.
    const int start = std::clamp(srcOffset, 0, source.capacity_);
    reader->Assign(std::span(source.data_ + start, static_cast<std::size_t>(source.capacity_ - start)));
    // May be negative for a datagram shorter than the offset: callers test BytesRemaining.
    reader->Length = source.Length - srcOffset;
    return reader;
}

MessageReader* MessageReader::CloneIntoNewReader(const MessageReader& source) {
    MessageReader* reader = ReaderPool().GetObject();
    // The whole buffer is copied, not just the content, so that Offset and the read head mean the
    // same place in the clone.
    reader->Assign(std::span(source.data_, static_cast<std::size_t>(source.capacity_)));
    reader->Tag = source.Tag;
    reader->Length = source.Length;
    reader->Offset = source.Offset;
    reader->position_ = source.position_;
    reader->readHead_ = source.readHead_;
    return reader;
}

// Unlike the static overload, copies only the content: the new reader starts at offset 0 with no
// tag and nothing consumed.
MessageReader* MessageReader::CloneIntoNewReader() const {
    MessageReader* reader = ReaderPool().GetObject();
    reader->Assign(Content());
    return reader;
}

MessageReader* MessageReader::CopyMessageIntoNewParent(const MessageReader& source) {
    MessageReader* reader = ReaderPool().GetObject();
    // The three header bytes are copied too, so the new reader can parse the message as a nested
    // one. With Offset 10 and Length 5 it takes the 8 bytes from 7 to 14.
    const int start = source.Offset - 3;
    if (start < 0 || source.Length < 0 || start + source.Length + 3 > source.capacity_)
        throw InvalidDataError("Message header is outside the buffer");
    reader->Assign(std::span(source.data_ + start, static_cast<std::size_t>(source.Length + 3)));
    return reader;
}

std::span<const std::uint8_t> MessageReader::Content() const {
    const int start = std::clamp(Offset, 0, capacity_);
    // Length can claim more than the buffer holds, so both ends are clamped: Offset 8 and Length
    // 10 in a buffer of 12 give 4 bytes.
    const int end = std::clamp(Offset + std::max(Length, 0), start, capacity_);
    return {data_ + start, static_cast<std::size_t>(end - start)};
}

void MessageReader::RequireFixed(int count) const {
    // Two limits apply: the message's own remaining bytes and the end of the buffer. Length is
    // taken from packet bytes, so the first alone would not keep the read inside the buffer.
    if (position_ < 0 || count > BytesRemaining() || readHead_ < 0 || readHead_ + count > capacity_)
        throw std::out_of_range("Read past the end of the message");
}

const std::uint8_t* MessageReader::Take(int count) {
    RequireFixed(count);
    // The address is taken before SetPosition moves the read head. It points into the buffer and
    // is only good until that buffer changes.
    const std::uint8_t* at = data_ + readHead_;
    SetPosition(position_ + count);
    return at;
}

bool MessageReader::ReadBoolean() { return *Take(1) != 0; }
std::uint8_t MessageReader::ReadByte() { return *Take(1); }
std::int8_t MessageReader::ReadSByte() { return static_cast<std::int8_t>(*Take(1)); }
// Reads the unsigned value and reinterprets it, so FF FF gives -1.
std::int16_t MessageReader::ReadInt16() { return static_cast<std::int16_t>(ReadUInt16()); }

std::uint16_t MessageReader::ReadUInt16() {
    const std::uint8_t* p = Take(2);
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::int32_t MessageReader::ReadInt32() { return static_cast<std::int32_t>(ReadUInt32()); }

std::uint32_t MessageReader::ReadUInt32() {
    const std::uint8_t* p = Take(4);
    std::uint32_t value = 0;
    // Shifting byte by byte makes the result independent of the machine's byte order: 01 02 00 00
    // is 513. The cast comes first because shifting a promoted int by 24 could reach its sign bit.
    for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(p[i]) << (8 * i);
    return value;
}

std::int64_t MessageReader::ReadInt64() { return static_cast<std::int64_t>(ReadUInt64()); }

std::uint64_t MessageReader::ReadUInt64() {
    const std::uint8_t* p = Take(8);
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i) value |= static_cast<std::uint64_t>(p[i]) << (8 * i);
    return value;
}

float MessageReader::ReadSingle() {
    const std::uint32_t bits = ReadUInt32();
    float value = 0;
    // Copies the bit pattern; a cast would convert the number instead.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::uint32_t MessageReader::ReadPackedUInt32() {
    std::uint32_t result = 0;
    int shift = 0;
    // A peer controls these bytes: the loop is bounded by the message's remaining bytes.
    while (true) {
        // Tested here so that a cut-off number raises InvalidDataError rather than ReadByte's
        // std::out_of_range.
        if (BytesRemaining() < 1 || readHead_ >= capacity_)
            throw InvalidDataError("Read length is longer than message length.");
        const std::uint8_t byte = ReadByte();
        // Seven bits per byte, lowest group first: AC 02 gives 44 + (2 << 7) = 300. The remainder
        // keeps the shift below 32, as a sixth byte would otherwise shift by 35, which is
        // undefined.
        result |= static_cast<std::uint32_t>(byte & 127) << (shift % 32);
        shift += 7;
        if ((byte & 128) == 0) return result;
    }
}

std::int32_t MessageReader::ReadPackedInt32() { return static_cast<std::int32_t>(ReadPackedUInt32()); }

std::string MessageReader::ReadString() {
    const std::uint32_t count = ReadPackedUInt32();
    // Compared as unsigned before the cast to int, so a count above the int range is refused
    // instead of turning negative.
    if (count > static_cast<std::uint32_t>(std::max(BytesRemaining(), 0)))
        throw InvalidDataError("Read length is longer than message length: " + std::to_string(count) + " of " +
                               std::to_string(BytesRemaining()));
    const std::uint8_t* p = Take(static_cast<int>(count));
    // The count is passed along, so zero bytes inside the text are kept.
    return std::string(reinterpret_cast<const char*>(p), count);
}

std::vector<std::uint8_t> MessageReader::ReadBytesAndSize() {
    const std::uint32_t count = ReadPackedUInt32();
    if (count > static_cast<std::uint32_t>(std::max(BytesRemaining(), 0)))
        throw InvalidDataError("Read length is longer than message length: " + std::to_string(count) + " of " +
                               std::to_string(BytesRemaining()));
    return ReadBytes(static_cast<int>(count));
}

std::vector<std::uint8_t> MessageReader::ReadBytes(int length) {
    if (length < 0 || length > BytesRemaining())
        throw InvalidDataError("Read length is longer than message length: " + std::to_string(length) + " of " +
                               std::to_string(BytesRemaining()));
    const std::uint8_t* p = Take(length);
    return {p, p + length};
}

MessageReader MessageReader::ParseNextMessageSharedBuffer() {
    if (BytesRemaining() < 3 || readHead_ + 3 > capacity_)
        throw InvalidDataError("MessageReader header is not present: we only have " + std::to_string(BytesRemaining()) +
                               " / 3 bytes!");
    MessageReader sub;
    // The view refers to this reader and its bytes, so the parent must neither move nor be
    // recycled while the view is in use.
    sub.Parent = this;
    sub.data_ = data_;
    sub.capacity_ = capacity_;
    sub.Length = data_[readHead_] | (data_[readHead_ + 1] << 8);
    sub.Tag = data_[readHead_ + 2];
    sub.Offset = readHead_ + 3;
    sub.SetPosition(0);
    // The position has not moved yet, so the remaining bytes still include the header: with 10
    // left, a length of 7 fits and 8 throws with 1 missing. After a throw the parent stands where
    // it was.
    if (BytesRemaining() < sub.Length + 3) {
        throw InvalidDataError("Sub-Message says its length is " + std::to_string(sub.Length) +
                               "(+3 for header) but starting at " + std::to_string(readHead_) +
                               " the parent buffer only has " + std::to_string(BytesRemaining()) +
                               " remaining bytes - " + std::to_string(sub.Length + 3 - BytesRemaining()) +
                               " bytes are missing!\n" + ToString() + "\n" + sub.ToString());
    }
    // Skips the whole nested message, so the next one is found however much of the view gets read.
    SetPosition(position_ + sub.Length + 3);
    return sub;
}

MessageReader* MessageReader::ParseNextMessageNewBuffer() {
    if (BytesRemaining() < 3)
        throw InvalidDataError("ReadMessage header is longer than message length: 3 of " +
                               std::to_string(BytesRemaining()));
    const int length = ReadUInt16();
    const std::uint8_t tag = ReadByte();
    // The header has been consumed by now, so unlike the shared-buffer version a throw here leaves
    // the parent three bytes further on.
    if (length > BytesRemaining())
        throw InvalidDataError("Message Length at Position " + std::to_string(readHead_) +
                               " is longer than message length: " + std::to_string(length) + " of " +
                               std::to_string(BytesRemaining()));
    MessageReader* copy = GetSized(length);
    std::memcpy(copy->data_, data_ + readHead_, static_cast<std::size_t>(length));
    // GetSized may return a larger buffer than asked for, so the true length is set here. The
    // header is not copied, and the content starts at offset 0.
    copy->Length = length;
    copy->Tag = tag;
    SetPosition(position_ + length);
    return copy;
}

// For readers drawn from the pool only, not for the views returned by value. The caller must not
// touch the reader afterwards.
void MessageReader::Recycle() {
    Parent = nullptr;
    ReaderPool().PutObject(this);
}

std::string MessageReader::GetMsgContent(int maxLength) const {
    std::string text;
    // A negative Length, possible after NewReaderStartingAt, gives an empty text.
    const int count = std::clamp(std::min(Length, maxLength), 0, capacity_);
    for (int i = 0; i < count; ++i) text += std::to_string(data_[i]) + ",";
    return text;
}

std::string MessageReader::ToString() const {
    std::string text = "MessageReader [MsgTag: ";
    text += Tag == PARENT_MESSAGE_TAG ? std::string("NONE, ") : std::to_string(Tag) + ", ";
    text += "IsSubMsg: " + std::string(IsSubMessage() ? "True" : "False") + ", ";
    text += "BufferSize: " + std::to_string(capacity_) + ", ";
    text += "ContentLengthWithoutTag: " + std::to_string(Length) + ", ";
    text += "ContentStartIdxInBuffer: " + std::to_string(Offset) + ", ";
    text += "ContentParserPosition: " + std::to_string(position_) + ", ";
    text += "ReadHead: " + std::to_string(readHead_) + ", ";
    text += "BytesNotYetConsumed: " + std::to_string(BytesRemaining()) + "]";
    return text;
}

void SwapBuffers(MessageWriter& writer, MessageReader& reader) {
    // Exchanges the storage without copying any bytes. The reader's Length, Offset and position
    // and the writer's Position stay as they were, so the caller has to set them to match.
    writer.Buffer.swap(reader.own_);
    // Needed because data_ still points at the storage the writer now holds.
    reader.PointAtOwn();
    writer.dirtyEnd_ = static_cast<int>(writer.Buffer.size());
}

}  // namespace scrivora
