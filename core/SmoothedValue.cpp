// Keeps the ring of pen-pressure samples and their truncated mean, optionally dropping the newest
// samples.
#include "core/SmoothedValue.h"

#include <algorithm>
#include <cstdint>

namespace scrivora {

SmoothedValue::SmoothedValue(int smoothValue) : values(static_cast<std::size_t>(std::max(smoothValue, 1)), 0) {}

void SmoothedValue::AddValue(int value) {
    values[static_cast<std::size_t>(idx)] = value;
    idx = (idx + 1) % Capacity();
    consider = std::min(consider + 1, Capacity());
}

int SmoothedValue::SmoothValue() const {
    if (consider == 0) return 0;
    std::int64_t sum = 0;
    for (int i = 0; i < consider; ++i) sum += values[static_cast<std::size_t>(i)];
    return static_cast<int>(sum / consider);
}

// Sums consider - drop slots walking backwards from idx - drop (modulo consider); with a
// full ring idx is the oldest sample, so the oldest and the drop - 1 newest are left out.
int SmoothedValue::SmoothValue(int drop) const {
    if (drop >= consider) return SmoothValue();
    const int count = consider - drop;
    std::int64_t sum = 0;
    for (int t = 0; t < count; ++t) sum += values[static_cast<std::size_t>(mod(idx - drop - t, consider))];
    return static_cast<int>(sum / count);
}

}  // namespace scrivora
