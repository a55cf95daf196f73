#pragma once
// One-shot and periodic timers whose callbacks run on the I/O thread. Starting a timer again
// re-arms it (the earlier schedule is dropped); a callback may re-arm or cancel its own timer.
// Cancel returns only when the callback is not running (except when called from it).
// The IoService must outlive its timers.
#include <chrono>
#include <functional>
#include <memory>

#include "platform/netio/IoService.h"

namespace scrivora::platform {

class IoTimer {
public:
    using Callback = std::function<void()>;

    explicit IoTimer(IoService& io);
    ~IoTimer();
    IoTimer(const IoTimer&) = delete;
    IoTimer& operator=(const IoTimer&) = delete;

    void StartOnce(std::chrono::milliseconds delay, Callback callback);
    // Fires every `interval` on a fixed schedule (no drift); when the I/O thread falls behind
    // by more than one interval the schedule restarts from now instead of firing in a burst.
    void StartPeriodic(std::chrono::milliseconds interval, Callback callback);
    void StartPeriodic(std::chrono::milliseconds firstDelay, std::chrono::milliseconds interval, Callback callback);
    void Cancel();
    bool IsArmed() const;

    struct Impl;

private:
    IoService& io_;
    std::shared_ptr<Impl> impl_;
};

}  // namespace scrivora::platform
