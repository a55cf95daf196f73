#pragma once
// The real monotonic clock (std::chrono::steady_clock).
#include "platform/runtime/Clock.h"

namespace scrivora::platform {

class SystemClock final : public Clock {
public:
    double NowSeconds() const override;
    void SleepUntil(double seconds) override;
};

}  // namespace scrivora::platform
