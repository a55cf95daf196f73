// Finds the largest centred area of a given ratio in bounded steps, cached by corners and ratio.
#include "drawing/factory/AspectArea.h"

#include <bit>
#include <cmath>

namespace scrivora {

// Maps the gap between the current and wanted ratio to the distance each side moves: large far
// away, tiny close to the goal. A gap of 0.03 gives 0.005.
float AspectAreaCache::GetStepSizeForDiff(float d) {
    if (d > 0.05f) return 0.1f;
    if (d > 0.004f) return 0.005f;
    if (d > 0.0005f) return 0.0002f;
    if (d > 0.0001f) return 0.00002f;
    return 0.000001f;
}

AspectAreaCache::Key AspectAreaCache::MakeKey(const Corners& corners, float aspectRatio) {
    Key key{};
    std::size_t i = 0;
    for (const platform::Vector3& c : corners) {
        // Bit patterns give the map a strict order even for NaN, which equals itself here. 0.0 and
        // -0.0 become different keys.
        key[i++] = std::bit_cast<std::uint32_t>(c.x);
        key[i++] = std::bit_cast<std::uint32_t>(c.y);
        key[i++] = std::bit_cast<std::uint32_t>(c.z);
    }
    key[i] = std::bit_cast<std::uint32_t>(aspectRatio);
    return key;
}

ARArea AspectAreaCache::ComputeArea(const Corners& corners, float aspectRatio, bool& matchedAlready) {
    constexpr float kTolerance = 1e-6f;
    constexpr int kMaxSteps = 10001;
    float xMin = corners[0].x, xMax = corners[2].x;
    float yMin = corners[0].y, yMax = corners[1].y;
    const float w = xMax - xMin;
    float r = std::fabs(w / (yMax - yMin));
    matchedAlready = std::fabs(r - aspectRatio) <= kTolerance;
    if (matchedAlready) return {{xMin, xMax}, {yMin, yMax}};
    if (aspectRatio < r) {
        // Too wide: bring the sides in.
        for (int i = 0; i < kMaxSteps; ++i) {
            const float step = GetStepSizeForDiff(std::fabs(aspectRatio - r));
            xMin += step;
            xMax -= step;
            r = std::fabs((xMax - xMin) / (yMax - yMin));
            // Passing the wanted ratio also ends the search, so the result may be off by part of
            // the last step.
            if (std::fabs(r - aspectRatio) <= kTolerance || r < aspectRatio) break;
        }
    } else {
        // Too tall: bring the top and bottom in.
        for (int i = 0; i < kMaxSteps; ++i) {
            const float step = GetStepSizeForDiff(std::fabs(aspectRatio - r));
            yMin += step;
            yMax -= step;
            r = std::fabs(w / (yMax - yMin));
            if (std::fabs(r - aspectRatio) <= kTolerance || r > aspectRatio) break;
        }
    }
    return {{xMin, xMax}, {yMin, yMax}};
}

ARArea AspectAreaCache::GetARcorrectedArea(const Corners& corners, float aspectRatio) {
    const Key key = MakeKey(corners, aspectRatio);
    if (auto found = entries_.find(key); found != entries_.end()) return found->second;
    bool matched = false;
    const ARArea area = ComputeArea(corners, aspectRatio, matched);
    // A match needed no steps, so it is not worth an entry.
    if (matched) return area;
    if (entries_.size() >= kMaxEntries) entries_.clear();
    entries_.emplace(key, area);
    return area;
}

}  // namespace scrivora
