// The interval gate in whole microseconds; a clock that went back restarts the gate.
#include "ui/helpers/Debounce.h"

#include <cmath>
#include <utility>

namespace scrivora {

Debounce::Debounce(int intervalMs, std::function<double()> nowSeconds)
    : interval_(intervalMs), now_(std::move(nowSeconds)) {}

bool Debounce::CheckAllowed() {
    // Whole microseconds, so 0.1 s stepped in floating point still counts as 100 ms.
    const auto nowUs = static_cast<std::int64_t>(std::llround(now_() * 1e6));
    // A clock that went back (a wall clock set back) restarts the gate rather than
    // refusing every call until it catches up.
    if (lastBounceUs_ && nowUs >= *lastBounceUs_ && nowUs - *lastBounceUs_ < std::int64_t{interval_} * 1000)
        return false;
    lastBounceUs_ = nowUs;
    return true;
}

}  // namespace scrivora
