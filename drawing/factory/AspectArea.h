#pragma once
// The largest centred area of a rectangle with a given width-to-height ratio, found by
// shrinking the longer side in small steps (bounded at 10001 steps), and the cache that
// keeps each answer per geometry. The cache is keyed by the exact corner and ratio
// values: two geometries never share an entry. Records from peers choose the ratio, so
// the cache is bounded: past kMaxEntries it starts afresh. One cache per client.
#include <array>
#include <cstdint>
#include <map>
#include <utility>

#include "platform/ui/UiMath.h"

namespace scrivora {

struct ARArea {
    platform::Vector2 xMinMax;  // (minimum, maximum)
    platform::Vector2 yMinMax;
};

class AspectAreaCache {
public:
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    using Corners = std::array<platform::Vector3, 4>;

    // Far more than the container shapes and drawing ratios a session shows.
    static constexpr std::size_t kMaxEntries = 1024;

    ARArea GetARcorrectedArea(const Corners& corners, float aspectRatio);
    std::size_t Size() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

    static float GetStepSizeForDiff(float difference);
    // The uncached computation.
    static ARArea ComputeArea(const Corners& corners, float aspectRatio, bool& matchedAlready);

private:
    // The bit patterns of the 12 corner coordinates and the ratio.
    using Key = std::array<std::uint32_t, 13>;
    static Key MakeKey(const Corners& corners, float aspectRatio);

    std::map<Key, ARArea> entries_;
};

}  // namespace scrivora
