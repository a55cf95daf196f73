#pragma once
// The key of a drawing as content moderation remembers accepted drawings: the sequence
// hash (seed 487, then key * 31 + element) over the identity numbers of its line objects,
// in order. Only the same line objects in the same order give the same key: a copy with
// equal content, or the drawing after it gained a line, is another drawing. Keys live in
// the client's memory for one run only (never stored or sent).
//
// DrawingKeyBuilder extends a key line by line, so a drawing that grows stroke by stroke
// costs one step per new stroke: after adding the lines of a non-empty list in order it
// holds DrawingKey of that list.
#include <cstdint>
#include <span>
#include <vector>

#include "core/collections/CollectionExtensions.h"
#include "drawing/LineInformation.h"

namespace scrivora {

class DrawingKeyBuilder {
public:
    void Add(const LineInformation& line) {
        hash_ = hash_ * 31U + Element(line);
        ++count_;
    }
    void Add(std::span<const LineInformation> lines) {
        for (const LineInformation& line : lines) Add(line);
    }
    void Reset() { *this = DrawingKeyBuilder{}; }
    std::size_t Count() const { return count_; }
    std::int32_t Value() const { return static_cast<std::int32_t>(hash_); }

    // One line's part of the key: its identity number folded to 32 bits.
    static std::uint32_t Element(const LineInformation& line) {
        const std::uint64_t id = line.ObjectId.Value();
        return static_cast<std::uint32_t>(id ^ (id >> 32));
    }

private:
    std::uint32_t hash_ = 487;
    std::size_t count_ = 0;
};

inline std::int32_t DrawingKey(const std::vector<LineInformation>& lines) {
    if (lines.empty()) return ListExtensions::GetSequenceHashCode(&lines, DrawingKeyBuilder::Element);
    DrawingKeyBuilder key;
    key.Add(lines);
    return key.Value();
}

}  // namespace scrivora
