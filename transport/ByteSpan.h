#pragma once
// A checked view of part of a byte array, with big- and little-endian helpers (used by
// the record layers). Every access goes through the bounds-checked indexer; a bad range
// throws std::invalid_argument with the parameter's name in the text.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace scrivora {

class ByteSpan {
public:
    using Array = std::shared_ptr<std::vector<std::uint8_t>>;

    ByteSpan() = default;  // Empty
    explicit ByteSpan(Array array);
    ByteSpan(Array array, int offset, int length);
    static ByteSpan FromBytes(std::vector<std::uint8_t> bytes);
    static const ByteSpan Empty;

    const Array& GetUnderlyingArray() const { return array_; }
    int Offset() const { return offset_; }
    int Length() const { return length_; }

    std::uint8_t& operator[](int index);
    std::uint8_t operator[](int index) const;
    ByteSpan Slice(int offset) const { return ByteSpan(array_, offset_ + offset, length_ - offset); }
    ByteSpan Slice(int offset, int length) const { return ByteSpan(array_, offset_ + offset, length); }
    void CopyTo(std::vector<std::uint8_t>& array, int offset) const;
    void CopyTo(ByteSpan destination) const;
    std::vector<std::uint8_t> ToArray() const;
    std::string ToString() const;

    void WriteBigEndian16(std::uint16_t value, int offset = 0) { WriteBigEndian(value, 2, offset); }
    void WriteBigEndian24(std::uint32_t value, int offset = 0) { WriteBigEndian(value, 3, offset); }
    void WriteBigEndian32(std::uint32_t value, int offset = 0) { WriteBigEndian(value, 4, offset); }
    void WriteBigEndian48(std::uint64_t value, int offset = 0) { WriteBigEndian(value, 6, offset); }
    void WriteBigEndian64(std::uint64_t value, int offset = 0) { WriteBigEndian(value, 8, offset); }
    std::uint16_t ReadBigEndian16(int offset = 0) const { return static_cast<std::uint16_t>(ReadBigEndian(2, offset)); }
    std::uint32_t ReadBigEndian24(int offset = 0) const { return static_cast<std::uint32_t>(ReadBigEndian(3, offset)); }
    std::uint64_t ReadBigEndian48(int offset = 0) const { return ReadBigEndian(6, offset); }
    std::uint32_t ReadLittleEndian24(int offset = 0) const;
    std::uint32_t ReadLittleEndian32(int offset = 0) const;
    // The first requiredSize bytes when long enough, else a span over new zeroed bytes.
    ByteSpan ReuseSpanIfPossible(int requiredSize) const;

private:
    void WriteBigEndian(std::uint64_t value, int bytes, int offset);
    std::uint64_t ReadBigEndian(int bytes, int offset) const;

    Array array_;
    int offset_ = 0;
    int length_ = 0;
};

// Small numeric and diagnostic helpers shared by the transport.
struct Extensions {
    // Truncated towards zero (positive infinity and NaN count as the smallest int), then clamped.
    static int ClampToInt(float value, int min, int max);
    static float Clamp01(float value);
    static float Lerp(float a, float b, float t);
    // The first min(maxNr, size) bytes as decimal numbers, each followed by ",".
    static std::string AsString(const std::vector<std::uint8_t>* bytes, int maxNr);
};

}  // namespace scrivora
