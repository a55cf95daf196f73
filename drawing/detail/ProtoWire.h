#pragma once
// Minimal Protocol Buffers wire reader and writer for the drawing records: plain
// varints (negative values as ten-byte two's complement, no zig-zag), fixed32 floats,
// length-delimited bytes and nested messages. The reader checks every length and
// reports malformed input as an error instead of asserting or throwing.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace scrivora::drawing_detail {

enum class WireType : std::uint8_t { Varint = 0, Fixed64 = 1, LengthDelimited = 2, Fixed32 = 5 };

class ProtoWriter {
public:
    explicit ProtoWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    void Varint(std::uint64_t value);
    void Tag(std::uint32_t field, WireType type) { Varint((static_cast<std::uint64_t>(field) << 3) | static_cast<std::uint8_t>(type)); }

    // Signed values are sign-extended to 64 bits, so -1 takes ten bytes.
    void Int32Field(std::uint32_t field, std::int32_t value) {
        Tag(field, WireType::Varint);
        Varint(static_cast<std::uint64_t>(static_cast<std::int64_t>(value)));
    }
    void UInt32Field(std::uint32_t field, std::uint32_t value) {
        Tag(field, WireType::Varint);
        Varint(value);
    }
    void BoolField(std::uint32_t field, bool value) { UInt32Field(field, value ? 1u : 0u); }
    void FloatField(std::uint32_t field, float value);
    void BytesField(std::uint32_t field, std::span<const std::uint8_t> bytes);
    void StringField(std::uint32_t field, const std::string& text) {
        BytesField(field, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    }

private:
    std::vector<std::uint8_t>& out_;
};

struct ProtoField {
    std::uint32_t number = 0;
    WireType type = WireType::Varint;
    std::uint64_t varint = 0;      // Varint
    std::uint32_t fixed32 = 0;     // Fixed32
    std::span<const std::uint8_t> bytes;  // LengthDelimited

    std::int32_t AsInt32() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(varint)); }
    float AsFloat() const;
    std::string AsString() const { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }
};

class ProtoReader {
public:
    explicit ProtoReader(std::span<const std::uint8_t> data) : data_(data) {}

    // Reads the next field. False at the end of the data or on malformed input; then
    // Failed() tells which, and Error() why.
    bool Next(ProtoField& field);
    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }

private:
    bool ReadVarint(std::uint64_t& value);
    bool Fail(std::string reason);

    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
    std::string error_;
};

}  // namespace scrivora::drawing_detail
