#pragma once
// Builds one outgoing packet: a send-option header followed by nested, tagged messages
// of the form [16-bit little-endian payload length][tag][payload]. Writers come from a
// process-wide pool (MessageWriter::Get) and go back with Recycle() by whoever took them.
// A write past the end of the buffer throws std::out_of_range; there is no growth.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "transport/ObjectPool.h"
#include "transport/SendOption.h"

namespace scrivora {

class MessageReader;

class MessageWriter {
public:
    static constexpr int BufferSize = 64000;
    static constexpr int PoolInitialCount = 500;

    // Pooled writer cleared for the option.
    static MessageWriter* Get(scrivora::SendOption option = scrivora::SendOption::None);
    static ObjectPool<MessageWriter>& WriterPool();

    explicit MessageWriter(int bufferSize);
    explicit MessageWriter(std::vector<std::uint8_t> buffer);  // Length = buffer size, Position 0

    // Write into Buffer through the Write operations or Insert only: Clear zeroes just the
    // bytes those have touched.
    std::vector<std::uint8_t> Buffer;
    int Length = 0;
    int Position = 0;
    scrivora::SendOption SendOption = scrivora::SendOption::None;

    void Clear(scrivora::SendOption option);
    void StartMessage(std::uint8_t tag);
    void EndMessage();
    void CancelMessage();
    int OpenMessages() const { return static_cast<int>(messageStarts_.size()); }

    void Write(bool value);
    void Write(std::uint8_t value);
    void Write(std::int8_t value);
    void Write(std::int16_t value);
    void Write(std::uint16_t value);
    void Write(std::int32_t value);
    void Write(std::uint32_t value);
    void Write(std::int64_t value);
    void Write(std::uint64_t value);
    void Write(float value);
    void Write(std::string_view value);  // packed byte count, then UTF-8 bytes
    void Write(const char* value) { Write(std::string_view(value)); }
    void Write(const std::string& value) { Write(std::string_view(value)); }
    void WritePacked(std::int32_t value);
    void WritePacked(std::uint32_t value);
    void Write(std::span<const std::uint8_t> bytes);  // raw, no count
    void Write(std::span<const std::uint8_t> bytes, int offset, int length);
    void WriteBytesAndSize(std::span<const std::uint8_t> bytes);
    void WriteBytesAndSize(std::span<const std::uint8_t> bytes, int offset, int length);
    void Write(const MessageWriter& other, bool includeHeader);
    void CopyFrom(const MessageReader& reader);
    void Insert(std::span<const std::uint8_t> bytes, int sourceOffset, int destOffset, int length);

    bool HasBytes(int expected) const;
    std::vector<std::uint8_t> ToByteArray(bool includeHeader) const;
    std::span<const std::uint8_t> Bytes() const { return {Buffer.data(), static_cast<std::size_t>(Length)}; }

    void Recycle();
    std::string GetMsgContent(int maxLength) const;
    std::string ToString() const;
    static bool IsLittleEndian() { return true; }

    // Exchanges the buffers of a writer and a reader without copying (fragment reassembly).
    friend void SwapBuffers(MessageWriter& writer, MessageReader& reader);

private:
    void Require(int count) const;
    void Advance(int count);
    void PutByte(std::uint8_t value);

    std::vector<int> messageStarts_;
    int dirtyEnd_ = 0;  // bytes past this index are known to be zero
};

// Returns a pooled writer when it goes out of scope.
struct WriterRecycler {
    void operator()(MessageWriter* writer) const;
};
using PooledWriter = std::unique_ptr<MessageWriter, WriterRecycler>;
inline PooledWriter GetPooledWriter(SendOption option = SendOption::None) {
    return PooledWriter(MessageWriter::Get(option));
}

}  // namespace scrivora
