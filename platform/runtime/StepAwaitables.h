#pragma once
// The waits a timed step can co_await:
//   co_await NextFrame();              // resumes after Update of the next frame
//   co_await WaitFrames(3);            // after Update, three frames on
//   co_await WaitSeconds(1.5);         // game time: stands still at time scale 0
//   co_await WaitRealSeconds(1.5);     // real time: goes on at time scale 0
//   co_await EndOfFrame();             // at the end of this frame (or the next, if already there)
//   co_await WaitUntil([&] { return ready; });   // polled once per frame; no wait if already true
//   co_await WaitWhile([&] { return busy; });
//   co_await otherHandle;              // until another started step ends
//   co_await SomeOtherStep();          // a nested step, run in place
// Time waits last at least one frame (WaitSeconds(0) resumes next frame).
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/runtime/Callback.h"
#include "platform/runtime/StepHandle.h"
#include "platform/runtime/StepScheduler.h"
#include "platform/runtime/TimedStep.h"

namespace scrivora::platform {

namespace step_detail {

inline StepRecord& RecordOf(TimedStep::Handle h) { return *h.promise().record; }

}  // namespace step_detail

struct WaitFramesAwaiter {
    std::int64_t frames;
    bool await_ready() const noexcept { return frames <= 0; }
    void await_suspend(TimedStep::Handle h) const {
        auto& r = step_detail::RecordOf(h);
        r.scheduler->WaitFrames(r, h, frames);
    }
    void await_resume() const noexcept {}
};

struct WaitGameSecondsAwaiter {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedStep::Handle h) const {
        auto& r = step_detail::RecordOf(h);
        r.scheduler->WaitGameSeconds(r, h, seconds);
    }
    void await_resume() const noexcept {}
};

struct WaitRealSecondsAwaiter {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedStep::Handle h) const {
        auto& r = step_detail::RecordOf(h);
        r.scheduler->WaitRealSeconds(r, h, seconds);
    }
    void await_resume() const noexcept {}
};

struct EndOfFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedStep::Handle h) const {
        auto& r = step_detail::RecordOf(h);
        r.scheduler->WaitEndOfFrame(r, h);
    }
    void await_resume() const noexcept {}
};

struct WaitUntilAwaiter {
    Callback<bool()> ready;
    bool await_ready() const { return ready(); }
    void await_suspend(TimedStep::Handle h) {
        auto& r = step_detail::RecordOf(h);
        r.scheduler->WaitPredicate(r, h, std::move(ready));
    }
    void await_resume() const noexcept {}
};

inline WaitFramesAwaiter NextFrame() { return {1}; }
inline WaitFramesAwaiter WaitFrames(std::int64_t frames) { return {frames}; }
inline WaitGameSecondsAwaiter WaitSeconds(double gameSeconds) { return {gameSeconds}; }
inline WaitRealSecondsAwaiter WaitRealSeconds(double realSeconds) { return {realSeconds}; }
inline EndOfFrameAwaiter EndOfFrame() { return {}; }
inline WaitUntilAwaiter WaitUntil(std::function<bool()> ready) { return {std::move(ready)}; }
inline WaitUntilAwaiter WaitWhile(std::function<bool()> busy) {
    return {[busy = std::move(busy)] { return !busy(); }};
}
inline WaitUntilAwaiter WaitForStep(StepHandle step) {
    return {[step = std::move(step)] { return !step.IsRunning(); }};
}
inline WaitUntilAwaiter operator co_await(const StepHandle& step) { return WaitForStep(step); }

}  // namespace scrivora::platform
