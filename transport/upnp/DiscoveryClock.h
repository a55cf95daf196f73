#pragma once
// Time for gateway discovery: the discovery deadline and the wait steps while a request
// waits for discovery. The system form waits for real; tests inject a stepped clock, so no
// test waits the seconds of a deadline.
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace scrivora {

// Set once, waited on by any number of threads (a manual-reset event).
class DiscoveryEvent {
public:
    void Set() {
        {
            std::lock_guard lock(mutex_);
            set_ = true;
        }
        changed_.notify_all();
    }
    bool IsSet() const {
        std::lock_guard lock(mutex_);
        return set_;
    }
    // True once set; waits at most `limit`.
    bool WaitFor(std::chrono::milliseconds limit) const {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, limit, [this] { return set_; });
    }

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool set_ = false;
};

class DiscoveryClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    virtual ~DiscoveryClock() = default;
    virtual TimePoint Now() = 0;
    // One wait step of `step` on the event; true when it is set.
    virtual bool WaitStep(const DiscoveryEvent& event, std::chrono::milliseconds step) = 0;
};

class SystemDiscoveryClock final : public DiscoveryClock {
public:
    TimePoint Now() override { return std::chrono::steady_clock::now(); }
    bool WaitStep(const DiscoveryEvent& event, std::chrono::milliseconds step) override { return event.WaitFor(step); }
};

// Each wait step moves the clock on by the whole step at once. The event is still waited
// for up to `realWait` of real time, so an answer on its way from a loopback peer is not
// missed; a test of the deadline passes 0.
class SteppedDiscoveryClock final : public DiscoveryClock {
public:
    explicit SteppedDiscoveryClock(std::chrono::milliseconds realWait = std::chrono::milliseconds(0))
        : realWait_(realWait) {}
    TimePoint Now() override {
        std::lock_guard lock(mutex_);
        return now_;
    }
    bool WaitStep(const DiscoveryEvent& event, std::chrono::milliseconds step) override {
        const bool set = event.WaitFor(realWait_);
        std::lock_guard lock(mutex_);
        now_ += step;
        ++steps_;
        return set;
    }
    int Steps() const {
        std::lock_guard lock(mutex_);
        return steps_;
    }
    std::chrono::milliseconds Elapsed() const {
        std::lock_guard lock(mutex_);
        return std::chrono::duration_cast<std::chrono::milliseconds>(now_ - TimePoint());
    }

private:
    mutable std::mutex mutex_;
    TimePoint now_{};
    int steps_ = 0;
    std::chrono::milliseconds realWait_;
};

}  // namespace scrivora
