// Picks an option in proportion to its weight, with the draw kept below 1 so the last option is not
// over-picked.
#include "core/collections/WeightedTable.h"

#include <mutex>
#include <random>

namespace scrivora::detail {

float UniformUnitFloat() {
    static std::mutex mutex;
    static std::mt19937 generator{std::random_device{}()};
    std::lock_guard lock(mutex);
    // generate_canonical can round up to 1.0 in float; keep the draw below 1.
    const float value = std::generate_canonical<float, 24>(generator);
    return value < 1.0f ? value : 0.0f;
}

}  // namespace scrivora::detail
