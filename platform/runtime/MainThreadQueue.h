#pragma once
// Thread-safe queue of actions for the main thread. Any thread may Post; the frame loop
// calls Drain once per frame, which swaps the pending batch out under the lock and runs
// it outside the lock, so an action may post further actions (they run next drain).
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace scrivora::platform {

class MainThreadQueue {
public:
    using Action = std::function<void()>;

    void Post(Action action) {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(action));
    }

    // Runs the actions posted before this call; returns how many ran.
    std::size_t Drain() {
        std::vector<Action> batch;
        {
            std::lock_guard lock(mutex_);
            batch.swap(pending_);
        }
        for (auto& action : batch) action();
        return batch.size();
    }

    std::size_t PendingCount() const {
        std::lock_guard lock(mutex_);
        return pending_.size();
    }

private:
    mutable std::mutex mutex_;
    std::vector<Action> pending_;
};

}  // namespace scrivora::platform
