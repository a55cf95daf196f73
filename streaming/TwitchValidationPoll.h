#pragma once
// The relay of token checks to the main thread: a check's result is queued from wherever
// it completes, and once a frame at most one queued result is raised as OnValidationComplete
// on the main thread, where the chat service acts on it.
#include <deque>
#include <mutex>

#include "platform/runtime/Event.h"

namespace scrivora {

class TwitchValidationPoll {
public:
    platform::Event<bool>& OnValidationComplete() { return onValidationComplete_; }

    // Any thread.
    void AddValidationResultToQueue(bool result) {
        std::lock_guard lock(mutex_);
        queue_.push_back(result);
    }
    // Once a frame, on the main thread.
    void Update() {
        bool result = false;
        {
            std::lock_guard lock(mutex_);
            if (queue_.empty()) return;
            result = queue_.front();
            queue_.pop_front();
        }
        onValidationComplete_.Invoke(result);
    }
    // Drops queued results (when the relay starts anew).
    void Clear() {
        std::lock_guard lock(mutex_);
        queue_.clear();
    }

private:
    platform::Event<bool> onValidationComplete_;
    std::mutex mutex_;
    std::deque<bool> queue_;
};

}  // namespace scrivora
