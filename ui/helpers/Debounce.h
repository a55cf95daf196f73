#pragma once
// An interval gate: CheckAllowed() answers true, and restarts the interval, when at least
// `interval` milliseconds passed since the last allowed call; the first call is always
// allowed. Measured on a monotonic clock; should the clock ever go back, the call is
// allowed and the interval restarts, so a clock set back never blocks clicks.
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/runtime/Callback.h"

namespace scrivora {

class Debounce {
public:
    // `nowSeconds` gives monotonic seconds (the runtime's clock).
    Debounce(int intervalMs, std::function<double()> nowSeconds);

    bool CheckAllowed();
    int Interval() const { return interval_; }

private:
    int interval_;
    Callback<double()> now_;
    std::optional<std::int64_t> lastBounceUs_;
};

}  // namespace scrivora
