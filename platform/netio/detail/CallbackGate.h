#pragma once
// Lets Close/Cancel promise that no callback of an object runs after it returns: callbacks
// run between Enter and Leave, and WaitIdle blocks until none is running. On the I/O thread
// itself (a callback closing its own socket) WaitIdle returns at once, as it must.
#include <condition_variable>
#include <mutex>

namespace scrivora::platform::detail {

class CallbackGate {
public:
    // False when the gate is shut: the callback must not run.
    bool Enter() {
        std::lock_guard lock(mutex_);
        if (shut_) return false;
        ++running_;
        return true;
    }
    void Leave() {
        std::lock_guard lock(mutex_);
        if (--running_ == 0) idle_.notify_all();
    }
    void Shut(bool waitForRunning) {
        std::unique_lock lock(mutex_);
        shut_ = true;
        if (waitForRunning) idle_.wait(lock, [this] { return running_ == 0; });
    }
    void Open() {
        std::lock_guard lock(mutex_);
        shut_ = false;
    }

private:
    std::mutex mutex_;
    std::condition_variable idle_;
    int running_ = 0;
    bool shut_ = false;
};

}  // namespace scrivora::platform::detail
