// The product's transport runtime: steady clock and timers on the network I/O thread.
#include "transport/SystemTransportRuntime.h"

#include <chrono>
#include <mutex>

#include "platform/netio/IoTimer.h"

namespace scrivora {
namespace {

// Wraps an I/O service timer as the TransportTimer that CreateTimer hands out, already armed by
// its constructor. Reset and Change arm it again under the mutex that also guards the cancelled
// flag, so once Cancel has set the flag neither can bring the timer back. The runtime's clock is
// steady, so its readings are only good for differences.
class IoTransportTimer final : public TransportTimer {
public:
    IoTransportTimer(platform::IoService& io, std::int64_t dueMs, std::int64_t periodMs, std::function<void()> tick)
        : timer_(io), tick_(std::move(tick)), dueMs_(dueMs), periodMs_(periodMs) {
        Arm(dueMs_);
    }
    ~IoTransportTimer() override { timer_.Cancel(); }

    void Reset() override {
        std::lock_guard lock(mutex_);
        if (cancelled_) return;
        // A periodic timer starts over with a full period, not its first delay; a one-shot waits
        // its latest due time again.
        Arm(periodMs_ > 0 ? periodMs_ : dueMs_);
    }
    void Change(std::int64_t dueMs, std::int64_t periodMs) override {
        std::lock_guard lock(mutex_);
        if (cancelled_) return;
        dueMs_ = dueMs;
        periodMs_ = periodMs;
        Arm(dueMs);
    }
    void Cancel() override {
        {
            std::lock_guard lock(mutex_);
            cancelled_ = true;
        }
        // Called after the mutex is released, so a tick inside Reset or Change is not held up by
        // this call.
        timer_.Cancel();
    }

private:
    void Arm(std::int64_t firstMs) {
        using std::chrono::milliseconds;
        if (periodMs_ > 0) timer_.StartPeriodic(milliseconds(firstMs), milliseconds(periodMs_), tick_);
        else
            timer_.StartOnce(milliseconds(firstMs), tick_);
    }

    std::mutex mutex_;
    platform::IoTimer timer_;
    std::function<void()> tick_;
    std::int64_t dueMs_;
    std::int64_t periodMs_;
    bool cancelled_ = false;
};

}  // namespace

std::int64_t SystemTransportRuntime::NowMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::unique_ptr<TransportTimer> SystemTransportRuntime::CreateTimer(std::int64_t dueMs, std::int64_t periodMs,
                                                                    std::function<void()> tick) {
    return std::make_unique<IoTransportTimer>(io_, dueMs, periodMs, std::move(tick));
}

}  // namespace scrivora
