#pragma once
// The key of a drawing as content moderation remembers accepted drawings: the sequence
// hash (seed 487, then key * 31 + element) over the identity numbers of its line objects,
// in order. Only the same line objects in the same order give the same key: a copy with
// equal content, or the drawing after it gained a line, is another drawing.
#include <cstdint>
#include <vector>

#include "core/CollectionExtensions.h"
#include "drawing/LineInformation.h"

namespace scrivora {

inline std::int32_t DrawingKey(const std::vector<LineInformation>& lines) {
    return ListExtensions::GetSequenceHashCode(&lines, [](const LineInformation& line) {
        const std::uint64_t id = line.ObjectId.Value();
        return static_cast<std::uint32_t>(id ^ (id >> 32));
    });
}

}  // namespace scrivora
