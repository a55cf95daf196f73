#pragma once
// Bounded waits for tests. A wait checks its condition, lets the test move things on (a
// frame of a runtime, a drained queue, a wake-up from another thread) and gives up after a
// limit of real time, so a broken test stops by itself. No wait sleeps a fixed time.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace scrivora::testsupport {

inline constexpr std::chrono::milliseconds kWaitLimit{5000};
// For waits on heavy work of a worker thread (rendering, encoding files), which sanitizer
// builds on a loaded machine slow down many times over.
inline constexpr std::chrono::milliseconds kWorkerWaitLimit{60000};

// Runs pump() until done() holds; false once `limit` of real time has passed. done() is
// checked before the first pump, so a condition that already holds costs nothing.
template <typename Done, typename Pump>
bool PumpUntil(Done&& done, Pump&& pump, std::chrono::milliseconds limit = kWaitLimit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return done();
        pump();
    }
    return true;
}

// A wake-up signal for waits on work done by other threads: those threads Notify() after
// each change, the test thread re-checks its condition on every wake-up (and at least every
// 5 ms, for conditions that change without a notice).
class Events {
public:
    void Notify() {
        {
            std::lock_guard lock(mutex_);
            ++count_;
        }
        cv_.notify_all();
    }
    // Returns as soon as done() holds, false after timeoutMs.
    bool WaitUntil(const std::function<bool()>& done, int timeoutMs = static_cast<int>(kWaitLimit.count())) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        std::unique_lock lock(mutex_);
        while (!done()) {
            const auto now = std::chrono::steady_clock::now();
            if (now >= deadline) return done();
            cv_.wait_until(lock, std::min(deadline, now + std::chrono::milliseconds(5)));
        }
        return true;
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    long count_ = 0;
};

}  // namespace scrivora::testsupport
