#pragma once
// Refers to a started timed step. Empty when the step could not start; IsRunning() turns
// false once the step ended, was stopped, or its component was disabled or destroyed.
// A step can be awaited from another step: co_await handle (see StepAwaitables.h).
#include <memory>

#include "platform/runtime/StepRecord.h"

namespace scrivora::platform {

class StepHandle {
public:
    StepHandle() = default;
    explicit StepHandle(std::weak_ptr<StepRecord> record) : record_(std::move(record)) {}

    bool IsRunning() const {
        auto r = record_.lock();
        return r && r->IsAlive();
    }
    // Stops the step (safe from inside the step itself: it then ends at its next wait).
    void Stop();
    void Reset() { record_.reset(); }

    const void* Owner() const {
        auto r = record_.lock();
        return r ? r->owner : nullptr;
    }
    std::weak_ptr<StepRecord> Record() const { return record_; }

    friend bool operator==(const StepHandle& a, const StepHandle& b) {
        return !a.record_.owner_before(b.record_) && !b.record_.owner_before(a.record_);
    }

private:
    std::weak_ptr<StepRecord> record_;
};

}  // namespace scrivora::platform
