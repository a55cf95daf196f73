// The checked byte view: every access is bounds-checked against its part of the array.
#include "transport/ByteSpan.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace scrivora {

const ByteSpan ByteSpan::Empty{};

// The length is read from the member array_, since the parameter has already been moved from; this
// relies on array_ being declared before length_. A null array gives the same state as the default
// constructor.
ByteSpan::ByteSpan(Array array) : array_(std::move(array)), length_(array_ ? static_cast<int>(array_->size()) : 0) {}

ByteSpan::ByteSpan(Array array, int offset, int length) : array_(std::move(array)), offset_(offset), length_(length) {
    if (!array_) {
        // Without an array only the empty view at offset 0 is valid, so a non-empty view always
        // has an array behind it. The methods below rely on that when they dereference array_.
        if (offset != 0) throw std::invalid_argument("Invalid offset (parameter 'offset')");
        if (length != 0) throw std::invalid_argument("Invalid length (parameter 'offset')");
        return;
    }
    const int size = static_cast<int>(array_->size());
    if (offset < 0 || offset > size) throw std::invalid_argument("Invalid offset (parameter 'offset')");
    if (length < 0) throw std::invalid_argument("Invalid length: " + std::to_string(length) + " (parameter 'length')");
    // An offset equal to the size is valid with length 0. For an array of 10, offset 6 with length
    // 4 passes and length 5 throws.
    if (offset + length > size)
        throw std::invalid_argument("Invalid length. Length: " + std::to_string(length) +
                                    " Offset: " + std::to_string(offset) + " Array size: " + std::to_string(size) +
                                    " (parameter 'length')");
}

ByteSpan ByteSpan::FromBytes(std::vector<std::uint8_t> bytes) {
    return ByteSpan(std::make_shared<std::vector<std::uint8_t>>(std::move(bytes)));
}

std::uint8_t& ByteSpan::operator[](int index) {
    // The index counts from the start of the view: with offset 4, index 2 reaches array byte 6.
    // Checking against length_ is enough because the constructor has already fitted offset and
    // length into the array.
    if (index < 0 || index >= length_) throw std::out_of_range("ByteSpan index out of range");
    return (*array_)[offset_ + index];
}

std::uint8_t ByteSpan::operator[](int index) const {
    if (index < 0 || index >= length_) throw std::out_of_range("ByteSpan index out of range");
    return (*array_)[offset_ + index];
}

void ByteSpan::CopyTo(std::vector<std::uint8_t>& array, int offset) const {
    // Returns before array_ is touched, as it may be null in an empty view; the destination offset
    // is then not checked either.
    if (length_ == 0) return;
    // The negative test must come first, since the cast would turn a negative offset into a huge
    // number.
    if (offset < 0 || static_cast<std::size_t>(offset) + length_ > array.size())
        throw std::out_of_range("ByteSpan copy outside the destination");
    std::copy_n(array_->begin() + offset_, length_, array.begin() + offset);
}

void ByteSpan::CopyTo(ByteSpan destination) const {
    if (length_ == 0) return;
    // A longer destination is allowed and keeps its remaining bytes. As the source is not empty
    // here, a destination that passes has an array too.
    if (destination.length_ < length_)
        throw std::invalid_argument("Destination span is shorter than source (parameter 'destination')");
    std::copy_n(array_->begin() + offset_, length_, destination.array_->begin() + destination.offset_);
}

std::vector<std::uint8_t> ByteSpan::ToArray() const {
    if (length_ == 0) return {};
    return {array_->begin() + offset_, array_->begin() + offset_ + length_};
}

std::string ByteSpan::ToString() const {
    std::string text;
    for (int i = 0; i < length_; ++i) {
        if (i) text.push_back(' ');
        text.append(std::to_string((*this)[i]));
    }
    return text;
}

void ByteSpan::WriteBigEndian(std::uint64_t value, int bytes, int offset) {
    // The highest byte goes first: 0x0102 in two bytes shifts by 8, then by 0, storing 01 02. Bits
    // above the written width are dropped, as with the top byte of a 24-bit write. If the range
    // runs past the view, the indexer throws after the earlier bytes were stored.
    for (int i = 0; i < bytes; ++i) (*this)[offset + i] = static_cast<std::uint8_t>(value >> (8 * (bytes - 1 - i)));
}

std::uint64_t ByteSpan::ReadBigEndian(int bytes, int offset) const {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | (*this)[offset + i];
    return value;
}

std::uint32_t ByteSpan::ReadLittleEndian24(int offset) const {
    return (*this)[offset] | ((*this)[offset + 1] << 8) | ((*this)[offset + 2] << 16);
}

std::uint32_t ByteSpan::ReadLittleEndian32(int offset) const {
    // The top byte is widened to unsigned before the shift, because a byte of 0x80 or more shifted
    // by 24 would reach the sign bit of an int.
    return ReadLittleEndian24(offset) | (static_cast<std::uint32_t>((*this)[offset + 3]) << 24);
}

ByteSpan ByteSpan::ReuseSpanIfPossible(int requiredSize) const {
    // The returned view shares this one's array, so writes through it show up here; only the other
    // branch gives separate storage.
    if (length_ >= requiredSize) return ByteSpan(array_, offset_, requiredSize);
    return ByteSpan(
        std::make_shared<std::vector<std::uint8_t>>(static_cast<std::size_t>(std::max(requiredSize, 0)), 0));
}

int Extensions::ClampToInt(float value, int min, int max) {
    int truncated = std::numeric_limits<int>::min();
    // The range is tested before the cast because converting a float that does not fit an int is
    // undefined. The upper bound is exclusive, as 2147483648 is one past the largest int. So 3e9
    // clamped to 0..100 gives 0, not 100, while -2.7 truncates to -2 before clamping.
    if (std::isfinite(value) && value < 2147483648.0f && value >= -2147483648.0f) truncated = static_cast<int>(value);
    return std::clamp(truncated, min, max);
}

float Extensions::Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

// A t outside 0 to 1 stops at an end point: from 10 to 20, t = 1.5 gives 20.
float Extensions::Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

std::string Extensions::AsString(const std::vector<std::uint8_t>* bytes, int maxNr) {
    std::string text;
    if (!bytes) return text;
    // A negative maxNr makes the count negative, so the loop does not run and the text stays
    // empty.
    const int count = std::min(maxNr, static_cast<int>(bytes->size()));
    for (int i = 0; i < count; ++i) text += std::to_string((*bytes)[i]) + ",";
    return text;
}

}  // namespace scrivora
