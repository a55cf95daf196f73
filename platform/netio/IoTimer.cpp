// One-shot and periodic timers on the I/O thread, with generations so a re-armed or cancelled
// schedule never fires late.
#include "platform/netio/IoTimer.h"

#include <mutex>

#include "platform/netio/detail/CallbackGate.h"
#include "platform/netio/detail/IoServiceImpl.h"

namespace scrivora::platform {

using Clock = std::chrono::steady_clock;

// Shared with the pending wait handlers, so an expiry that arrives after the IoTimer is gone still
// finds valid state.
struct IoTimer::Impl : std::enable_shared_from_this<IoTimer::Impl> {
    explicit Impl(IoService::Impl& io) : timer(io.context) {}

    mutable std::mutex mutex;  // guards everything below
    asio::steady_timer timer;
    Callback callback;
    std::chrono::milliseconds interval{0};  // 0: one-shot
    Clock::time_point due;
    std::uint64_t generation = 0;  // each start or cancel; a stale expiry is ignored
    bool armed = false;
    detail::CallbackGate gate;

    // Called with the mutex held.
    void Arm() {
        // Moving the expiry cancels the pending wait, but one that has already expired is still
        // delivered without an error. The captured generation lets OnExpired recognise it.
        timer.expires_at(due);
        timer.async_wait([self = shared_from_this(), g = generation](const asio::error_code& ec) {
            if (!ec) self->OnExpired(g);
        });
    }

    void OnExpired(std::uint64_t armedGeneration) {
        Callback toRun;
        {
            std::lock_guard lock(mutex);
            if (armedGeneration != generation || !armed) return;
            // Copied under the lock, since Start or Cancel may replace the callback while it runs.
            toRun = callback;
            if (interval.count() > 0) {
                due += interval;
                const auto now = Clock::now();
                // With an interval of 100 and due at 1000, running at 1130 keeps 1100 as the next
                // time, while running at 1250 moves it to 1350.
                if (due + interval < now) due = now + interval;
                Arm();
            } else {
                armed = false;
            }
        }
        if (!toRun) return;
        // Runs without the mutex, because a callback that starts or cancels its own timer locks it
        // again.
        if (const detail::CallbackGate::Pass pass(gate); pass) toRun();
    }

    void Start(std::chrono::milliseconds firstDelay, std::chrono::milliseconds period, Callback cb) {
        std::lock_guard lock(mutex);
        ++generation;
        callback = std::move(cb);
        interval = period.count() > 0 ? period : std::chrono::milliseconds(0);
        due = Clock::now() + (firstDelay.count() > 0 ? firstDelay : std::chrono::milliseconds(0));
        armed = true;
        gate.Open();
        Arm();
    }
};

IoTimer::IoTimer(IoService& io) : io_(io), impl_(std::make_shared<Impl>(io.GetImpl())) {}

IoTimer::~IoTimer() { Cancel(); }

void IoTimer::StartOnce(std::chrono::milliseconds delay, Callback callback) {
    impl_->Start(delay, std::chrono::milliseconds(0), std::move(callback));
}

void IoTimer::StartPeriodic(std::chrono::milliseconds interval, Callback callback) {
    StartPeriodic(interval, interval, std::move(callback));
}

void IoTimer::StartPeriodic(std::chrono::milliseconds firstDelay, std::chrono::milliseconds interval,
                            Callback callback) {
    // Impl::Start reads an interval of 0 as one-shot, so a periodic timer gets at least 1 ms.
    if (interval.count() <= 0) interval = std::chrono::milliseconds(1);
    impl_->Start(firstDelay, interval, std::move(callback));
}

void IoTimer::Cancel() {
    {
        std::lock_guard lock(impl_->mutex);
        ++impl_->generation;
        impl_->armed = false;
        impl_->timer.cancel();
    }
    // A callback that re-arms its own timer after this Cancel is a new start and still runs.
    impl_->gate.Shut(!io_.IsIoThread());
    std::lock_guard lock(impl_->mutex);
    // Frees what the callback captured, unless a new start has armed the timer in the meantime.
    if (!impl_->armed) impl_->callback = nullptr;
}

bool IoTimer::IsArmed() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->armed;
}

}  // namespace scrivora::platform
