#pragma once
// The time source of the frame loop. The runtime reads it once per frame; tests inject a
// ManualClock and advance it by hand, so no test sleeps for real time.

namespace scrivora::platform {

class Clock {
public:
    virtual ~Clock() = default;

    // Monotonic seconds since an arbitrary origin.
    virtual double NowSeconds() const = 0;

    // Waits until NowSeconds() reaches `seconds` (used to pace frames). A manual clock
    // jumps there instead of waiting.
    virtual void SleepUntil(double seconds) = 0;
};

}  // namespace scrivora::platform
