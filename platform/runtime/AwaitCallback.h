#pragma once
// Awaiting something outside the frame loop (a web request, a dialog, a file read on
// another thread) from a timed step.
//
// AwaitCallback<T> suspends the step and hands a StepResumer<T> to a start function. The
// operation calls resumer.Resume(value) on the main thread when it completes; the step
// then continues at once with the value as the result of co_await. If the step was
// stopped in the meantime (stopped by handle, its component disabled or destroyed), the
// resumer does nothing and the value is dropped: the step never resumes, and the
// function given to OnDropped runs, so the operation can be abandoned.
//
// How to add a wait for another module, e.g. a pending web request:
//
//   inline auto AwaitResponse(WebRequest& request) {
//       return AwaitCallback<WebResponse>([&request](StepResumer<WebResponse> resume) {
//           resume.OnDropped([&request] { request.Abort(); });   // step died first
//           request.OnComplete([resume](WebResponse r) mutable { resume.Resume(std::move(r)); });
//       });
//   }
//   ...
//   WebResponse response = co_await AwaitResponse(request);
//
// Rules: call Resume on the main thread only (post to MainThreadQueue from other
// threads); a second Resume is ignored; Resume may be called from inside the start
// function, and the step then goes on without suspending.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/runtime/StepScheduler.h"
#include "platform/runtime/TimedStep.h"

namespace scrivora::platform {

namespace step_detail {

template <typename T>
struct CallbackSlot {
    std::optional<T> value;
    bool completed = false;
};
template <>
struct CallbackSlot<void> {
    bool completed = false;
};

}  // namespace step_detail

template <typename T = void>
class StepResumer {
public:
    StepResumer() = default;
    StepResumer(std::weak_ptr<StepRecord> record, std::uint64_t generation, step_detail::CallbackSlot<T>* slot)
        : record_(std::move(record)), generation_(generation), slot_(slot) {}

    // True while the step still waits for this resumer.
    bool IsPending() const { return Pending() != nullptr; }

    // Runs `dropped` if the step stops before Resume is called.
    void OnDropped(std::function<void()> dropped) const {
        if (StepRecord* r = Pending()) r->onDropped = std::move(dropped);
    }

    // Resumes the step with the value; false when the step is gone (the value is dropped).
    template <typename U = T, typename = std::enable_if_t<!std::is_void_v<U>>>
    bool Resume(U value) const {
        StepRecord* r = Pending();
        if (r == nullptr) return false;
        slot_->value.emplace(std::move(value));
        return Complete(*r);
    }
    template <typename U = T, typename = std::enable_if_t<std::is_void_v<U>>>
    bool Resume() const {
        StepRecord* r = Pending();
        if (r == nullptr) return false;
        return Complete(*r);
    }

private:
    StepRecord* Pending() const {
        auto r = record_.lock();
        if (!r || !r->IsAlive() || r->waitGeneration != generation_ || r->wait != StepWaitKind::External)
            return nullptr;
        // The step still waits, so its frame and the slot in it are alive.
        if (slot_->completed) return nullptr;
        return r.get();  // the scheduler keeps it alive
    }
    bool Complete(StepRecord& r) const {
        slot_->completed = true;
        r.onDropped = nullptr;
        // Inside the start function the step has not suspended yet: await_suspend sees
        // the flag and lets it go on.
        if (!r.running) r.scheduler->ResumeExternal(r);
        return true;
    }

    std::weak_ptr<StepRecord> record_;
    std::uint64_t generation_ = 0;
    step_detail::CallbackSlot<T>* slot_ = nullptr;  // lives in the suspended step's frame
};

template <typename T = void>
class AwaitCallback {
public:
    using StartFunction = std::function<void(StepResumer<T>)>;

    explicit AwaitCallback(StartFunction start) : start_(std::move(start)) {}

    bool await_ready() const noexcept { return false; }
    bool await_suspend(TimedStep::Handle h) {
        StepRecord& r = *h.promise().record;
        const std::uint64_t generation = r.scheduler->WaitExternal(r, h);
        try {
            start_(StepResumer<T>(r.weak_from_this(), generation, &slot_));
        } catch (...) {
            r.scheduler->CancelWait(r);
            throw;
        }
        if (slot_.completed) {
            r.scheduler->CancelWait(r);
            return false;
        }
        return true;
    }
    T await_resume() {
        if constexpr (!std::is_void_v<T>) return std::move(*slot_.value);
    }

private:
    StartFunction start_;
    step_detail::CallbackSlot<T> slot_;
};

}  // namespace scrivora::platform
