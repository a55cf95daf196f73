#pragma once
// A clock that only moves when told to: tests advance it and then run a frame.
#include "platform/runtime/Clock.h"

namespace scrivora::platform {

class ManualClock final : public Clock {
public:
    explicit ManualClock(double startSeconds = 0.0) : now_(startSeconds) {}

    double NowSeconds() const override { return now_; }
    void SleepUntil(double seconds) override {
        if (seconds > now_) now_ = seconds;
    }

    void Advance(double seconds) {
        if (seconds > 0) now_ += seconds;
    }
    void Set(double seconds) { now_ = seconds; }

private:
    double now_;
};

}  // namespace scrivora::platform
