#pragma once
// Walks a received packet and its nested messages [16-bit length][tag][payload].
// Every read is checked against this reader's message (Offset + Length) and against the
// buffer; a read past either throws (InvalidDataError for counts and headers from the
// wire, std::out_of_range for fixed-size reads), so a sub-message can never run into the
// message after it. Pooled readers come from Get, GetSized and the copy operations and
// are returned with Recycle(); sub-readers of ParseNextMessageSharedBuffer are plain
// values that view their parent's buffer and must be read before the parent is recycled.
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "transport/ObjectPool.h"

namespace scrivora {

class MessageWriter;

// Malformed data from the wire.
class InvalidDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class MessageReader {
public:
    static constexpr std::uint8_t PARENT_MESSAGE_TAG = 255;
    static constexpr int PoolInitialCount = 1500;

    static ObjectPool<MessageReader>& ReaderPool();
    static MessageReader* Get(std::span<const std::uint8_t> buffer);
    static MessageReader* GetSized(int minSize);
    static MessageReader* GetNewReader(std::span<const std::uint8_t> buffer, int offset);
    static MessageReader* NewReaderStartingAt(const MessageReader& source, int srcOffset);
    static MessageReader* CloneIntoNewReader(const MessageReader& source);
    static MessageReader* CopyMessageIntoNewParent(const MessageReader& source);

    MessageReader() = default;
    MessageReader(const MessageReader& other);
    MessageReader& operator=(const MessageReader& other);

    std::uint8_t Tag = PARENT_MESSAGE_TAG;
    int Length = 0;
    int Offset = 0;
    const MessageReader* Parent = nullptr;

    std::uint8_t* Buffer() { return data_; }
    const std::uint8_t* Buffer() const { return data_; }
    int BufferSize() const { return capacity_; }
    int Position() const { return position_; }
    void SetPosition(int value) {
        position_ = value;
        readHead_ = Offset + value;
    }
    int ReadHead() const { return readHead_; }
    int BytesRemaining() const { return Length - position_; }
    bool IsSubMessage() const { return Parent != nullptr; }
    // The content (Length bytes from Offset), clamped to the buffer.
    std::span<const std::uint8_t> Content() const;

    bool ReadBoolean();
    std::uint8_t ReadByte();
    std::uint8_t FastByte() { return ReadByte(); }
    std::int8_t ReadSByte();
    std::int16_t ReadInt16();
    std::uint16_t ReadUInt16();
    std::int32_t ReadInt32();
    std::uint32_t ReadUInt32();
    std::int64_t ReadInt64();
    std::uint64_t ReadUInt64();
    float ReadSingle();
    std::uint32_t ReadPackedUInt32();
    std::int32_t ReadPackedInt32();
    std::string ReadString();
    std::vector<std::uint8_t> ReadBytesAndSize();
    std::vector<std::uint8_t> ReadBytes(int length);

    MessageReader ParseNextMessageSharedBuffer();
    MessageReader* ParseNextMessageNewBuffer();
    MessageReader* CloneIntoNewReader() const;
    MessageReader* Duplicate() const { return CloneIntoNewReader(); }

    void Recycle();
    std::string GetMsgContent(int maxLength) const;
    std::string ToString() const;
    static bool IsLittleEndian() { return true; }

    // Makes this reader own a copy of the bytes (Offset 0, Position 0, Length = size).
    void Assign(std::span<const std::uint8_t> bytes);
    // Gives this reader a zeroed buffer of at least minSize bytes, reusing its own.
    void EnsureSized(int minSize);

    friend void SwapBuffers(MessageWriter& writer, MessageReader& reader);

private:
    // Throws unless count bytes remain in the message and in the buffer.
    void RequireFixed(int count) const;
    const std::uint8_t* Take(int count);
    void PointAtOwn();

    std::vector<std::uint8_t> own_;
    std::uint8_t* data_ = nullptr;
    int capacity_ = 0;
    int position_ = 0;
    int readHead_ = 0;
};

struct ReaderRecycler {
    void operator()(MessageReader* reader) const {
        if (reader) reader->Recycle();
    }
};
using PooledReader = std::unique_ptr<MessageReader, ReaderRecycler>;

}  // namespace scrivora
