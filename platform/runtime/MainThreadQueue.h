#pragma once
// Thread-safe queue of actions for the main thread. Any thread may Post; the frame loop
// calls Drain once per frame, which swaps the pending batch out under the lock and runs
// it outside the lock, so an action may post further actions (they run next drain).
// An action that throws is logged; the rest of the batch still runs.
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/RuntimeLog.h"

namespace scrivora::platform {

class MainThreadQueue {
public:
    using Action = std::function<void()>;

    void Post(Action action) {
        if (!action) return;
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
        for (auto& action : batch) {
            try {
                action();
            } catch (const std::exception& e) {
                RuntimeLog::Error(std::string("A main-thread action failed: ") + e.what());
            } catch (...) {
                RuntimeLog::Error("A main-thread action failed with an unknown exception");
            }
        }
        return batch.size();
    }

    // Drops every pending action without running it.
    void Clear() {
        std::vector<Action> dropped;
        {
            std::lock_guard lock(mutex_);
            dropped.swap(pending_);
        }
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
