#pragma once
// A TransportRuntime whose clock only moves when a test steps it. Timers and scheduled
// actions run in due order (ties in the order they were scheduled) inside AdvanceBy, on
// the calling thread, with the clock set to their due time. Single-threaded by design:
// everything that touches a simulated connection runs inside the test's own thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "platform/runtime/Callback.h"
#include "transport/TransportRuntime.h"

namespace scrivora::sim {

class SimulatedRuntime : public TransportRuntime, public std::enable_shared_from_this<SimulatedRuntime> {
public:
    static std::shared_ptr<SimulatedRuntime> Create(std::int64_t startMs = 0);

    std::int64_t NowMs() const override { return nowMs_; }
    std::unique_ptr<TransportTimer> CreateTimer(std::int64_t dueMs, std::int64_t periodMs,
                                                std::function<void()> tick) override;

    // Runs action once, delayMs from now.
    void Schedule(std::int64_t delayMs, std::function<void()> action);
    // Moves the clock forward, running everything that falls due on the way.
    void AdvanceBy(std::int64_t ms);
    // Steps in stepMs increments until done() or maxMs have passed; returns done().
    bool AdvanceUntil(const std::function<bool()>& done, std::int64_t maxMs, std::int64_t stepMs = 1);
    std::size_t PendingEvents() const { return events_.size(); }

private:
    struct TimerState {
        std::int64_t periodMs = 0;
        std::uint64_t generation = 0;
        bool cancelled = false;
        Callback<void()> tick;
    };
    struct Entry {
        std::shared_ptr<TimerState> timer;  // or null for a one-off action
        std::uint64_t generation = 0;
        Callback<void()> action;
    };
    class Timer;

    void Push(std::int64_t dueMs, Entry entry);

    std::int64_t nowMs_ = 0;
    std::uint64_t sequence_ = 0;
    std::multimap<std::pair<std::int64_t, std::uint64_t>, Entry> events_;
};

}  // namespace scrivora::sim
