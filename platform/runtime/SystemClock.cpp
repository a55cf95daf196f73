// The steady clock in seconds, and sleeping until a point on it.
#include "platform/runtime/SystemClock.h"

#include <chrono>
#include <thread>

namespace scrivora::platform {

double SystemClock::NowSeconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SystemClock::SleepUntil(double seconds) {
    const double wait = seconds - NowSeconds();
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

}  // namespace scrivora::platform
