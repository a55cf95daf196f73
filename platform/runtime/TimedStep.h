#pragma once
// A timed step: a C++20 coroutine run by the frame loop on behalf of a component.
//
//   TimedStep Blink(Image& image) {
//       for (;;) {
//           image.SetEnabled(!image.Enabled());
//           co_await WaitSeconds(0.5);          // game time: frozen at time scale 0
//       }
//   }
//   StepHandle blink = component.StartStep(Blink(image));
//
// A TimedStep does nothing until started. Component::StartStep runs it at once, inside
// the call, up to its first wait; the frame loop resumes it when the wait is over. A
// step may co_await another TimedStep, which then runs in place as a nested step (its
// exceptions reach the awaiting step). The waits are in StepAwaitables.h; AwaitCallback.h
// turns any callback-based operation into a wait. An exception leaving the outermost
// step is logged by the frame loop and ends that step only.
#include <coroutine>
#include <exception>
#include <utility>

#include "platform/runtime/StepRecord.h"

namespace scrivora::platform {

class TimedStep {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle self) noexcept {
            promise_type& p = self.promise();
            if (p.continuation) return p.continuation;  // back to the awaiting step
            if (p.record != nullptr) {
                p.record->finished = true;
                p.record->error = p.error;
            }
            return std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

    struct promise_type {
        StepRecord* record = nullptr;          // set when started or awaited
        std::coroutine_handle<> continuation;  // the step awaiting this one, if nested
        std::exception_ptr error;

        TimedStep get_return_object() { return TimedStep(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    TimedStep() = default;
    TimedStep(TimedStep&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    TimedStep& operator=(TimedStep&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    TimedStep(const TimedStep&) = delete;
    TimedStep& operator=(const TimedStep&) = delete;
    ~TimedStep() {
        if (handle_) handle_.destroy();
    }

    bool IsEmpty() const { return !handle_; }

    // Gives up ownership of the coroutine (the scheduler takes it when the step starts).
    Handle Release() { return std::exchange(handle_, {}); }

    // co_await of a step inside another step: runs it in place.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        handle_.promise().record = parent.promise().record;
        handle_.promise().continuation = parent;
        return handle_;
    }
    void await_resume() const {
        if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    }

private:
    explicit TimedStep(Handle handle) : handle_(handle) {}
    Handle handle_;
};

}  // namespace scrivora::platform
