#pragma once
// Test helper: a MainThreadQueue that other threads post to, and a bounded wait that drains
// it on the test's thread (the "main thread") until a condition holds. Waits on a condition
// variable, never sleeps a fixed time.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "platform/runtime/MainThreadQueue.h"

namespace scrivora::testsupport {

class MainQueuePump {
public:
    void Post(platform::MainThreadQueue::Action action) {
        queue_.Post(std::move(action));
        std::lock_guard lock(mutex_);
        ++posts_;
        cv_.notify_all();
    }
    std::function<void(platform::MainThreadQueue::Action)> Poster() {
        return [this](platform::MainThreadQueue::Action a) { Post(std::move(a)); };
    }
    platform::MainThreadQueue& Queue() { return queue_; }

    // Drains posted actions until `done` holds or `limit` passes; true when it holds.
    bool DrainUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (true) {
            queue_.Drain();
            if (done()) return true;
            std::unique_lock lock(mutex_);
            const auto seen = posts_;
            if (!cv_.wait_until(lock, deadline, [&] { return posts_ != seen || queue_.PendingCount() > 0; })) {
                lock.unlock();
                queue_.Drain();
                return done();
            }
        }
    }

    // Waits (bounded) until something is queued, without running it.
    bool WaitForPending(std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        std::unique_lock lock(mutex_);
        return cv_.wait_for(lock, limit, [&] { return queue_.PendingCount() > 0; });
    }

private:
    platform::MainThreadQueue queue_;
    std::mutex mutex_;
    std::condition_variable cv_;
    unsigned long long posts_ = 0;
};

}  // namespace scrivora::testsupport
