/*
 * Encodes and decodes protobuf fields over byte buffers. The writer appends a tag and then the
 * payload, while the reader moves one position forward and consumes a whole field per successful
 * Next. The first failure stays in error_ and ends further reading.
 */
#include "drawing/detail/ProtoWire.h"

#include <cstring>

namespace scrivora::drawing_detail {

void ProtoWriter::Varint(std::uint64_t value) {
    while (value >= 0x80) {
        // The cast keeps the low seven bits plus the continuation bit: 300 goes out as AC 02.
        out_.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    out_.push_back(static_cast<std::uint8_t>(value));
}

void ProtoWriter::FloatField(std::uint32_t field, float value) {
    Tag(field, WireType::Fixed32);
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    // Shifting puts the low byte first on any host: 1.0f, bits 3F800000, becomes 00 00 80 3F.
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void ProtoWriter::BytesField(std::uint32_t field, std::span<const std::uint8_t> bytes) {
    Tag(field, WireType::LengthDelimited);
    Varint(bytes.size());
    out_.insert(out_.end(), bytes.begin(), bytes.end());
}

float ProtoField::AsFloat() const {
    float value = 0.0f;
    std::memcpy(&value, &fixed32, sizeof value);
    return value;
}

bool ProtoReader::Fail(std::string reason) {
    // The position suffix keeps error_ non-empty, which is what Failed() tests.
    error_ = std::move(reason) + " at byte " + std::to_string(pos_);
    return false;
}

bool ProtoReader::ReadVarint(std::uint64_t& value) {
    value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        if (pos_ >= data_.size()) return Fail("truncated varint");
        const std::uint8_t byte = data_[pos_++];
        value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) return true;
    }
    return Fail("varint longer than ten bytes");
}

bool ProtoReader::Next(ProtoField& field) {
    if (pos_ >= data_.size() || Failed()) return false;
    std::uint64_t key = 0;
    if (!ReadVarint(key)) return false;
    // A key of 0x12 gives field 2 with wire type 2.
    const std::uint64_t number = key >> 3;
    if (number == 0 || number > 0x1FFFFFFF) return Fail("invalid field number");
    // Clears the previous field's values; the fixed32 case relies on this, as it ORs its bytes
    // into zero.
    field = ProtoField{};
    field.number = static_cast<std::uint32_t>(number);
    switch (key & 7) {
        case 0:
            field.type = WireType::Varint;
            return ReadVarint(field.varint);
        case 1:
            field.type = WireType::Fixed64;
            if (data_.size() - pos_ < 8) return Fail("truncated fixed64");
            // The value is skipped, so the caller sees just the number and type.
            pos_ += 8;
            return true;
        case 2: {
            field.type = WireType::LengthDelimited;
            std::uint64_t length = 0;
            if (!ReadVarint(length)) return false;
            // Compared with the bytes left, because adding a huge length to pos_ could wrap
            // around.
            if (length > data_.size() - pos_) return Fail("length beyond the end of the data");
            // A view into the reader's input, valid only while that buffer lives.
            field.bytes = data_.subspan(pos_, static_cast<std::size_t>(length));
            pos_ += static_cast<std::size_t>(length);
            return true;
        }
        case 5:
            field.type = WireType::Fixed32;
            if (data_.size() - pos_ < 4) return Fail("truncated fixed32");
            for (int i = 0; i < 4; ++i) field.fixed32 |= static_cast<std::uint32_t>(data_[pos_ + i]) << (8 * i);
            pos_ += 4;
            return true;
        default:
            return Fail("unsupported wire type " + std::to_string(key & 7));
    }
}

}  // namespace scrivora::drawing_detail
