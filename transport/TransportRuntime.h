#pragma once
// The clock and timers a connection runs on. The product uses real time and the I/O
// thread's timers (SystemTransportRuntime); tests use SimulatedRuntime (transport/sim),
// which steps time by hand, so resends, keep-alive and time-outs run through thousands of
// simulated seconds in milliseconds.
#include <cstdint>
#include <functional>
#include <memory>

namespace scrivora {

class TransportTimer {
public:
    virtual ~TransportTimer() = default;
    // Next tick one full period from now (a one-shot timer fires once more after its due time).
    virtual void Reset() = 0;
    // New due time and period (0 = one-shot), counted from now.
    virtual void Change(std::int64_t dueMs, std::int64_t periodMs) = 0;
    // No tick starts after Cancel returns; a tick already running on another thread may finish.
    // Safe to call from inside the timer's own tick.
    virtual void Cancel() = 0;
};

class TransportRuntime {
public:
    virtual ~TransportRuntime() = default;
    // Monotonic milliseconds.
    virtual std::int64_t NowMs() const = 0;
    // Starts a timer whose first tick comes after dueMs and then every periodMs (0 = once).
    virtual std::unique_ptr<TransportTimer> CreateTimer(std::int64_t dueMs, std::int64_t periodMs,
                                                        std::function<void()> tick) = 0;
};

}  // namespace scrivora
