#pragma once
// The scheduler's bookkeeping of one running timed step (internal to the runtime and
// its awaitables; game code uses StepHandle).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "platform/runtime/Callback.h"

namespace scrivora::platform {

class StepScheduler;

enum class StepWaitKind : std::uint8_t { Running, Frames, GameTime, RealTime, Predicate, EndOfFrame, External };

struct StepRecord : std::enable_shared_from_this<StepRecord> {
    std::coroutine_handle<> root;         // the outermost coroutine; owns the nested ones
    std::coroutine_handle<> resumePoint;  // the innermost coroutine, suspended at a wait
    StepScheduler* scheduler = nullptr;
    const void* owner = nullptr;  // the component that started the step

    StepWaitKind wait = StepWaitKind::Running;
    std::int64_t targetFrame = 0;
    double targetSeconds = 0.0;
    Callback<bool()> predicate;
    Callback<void()> onDropped;        // run when the step stops during an external wait
    std::uint64_t waitGeneration = 0;  // bumped at every wait, so stale resumers do nothing

    bool running = false;  // inside resume(): destruction must wait
    bool finished = false;
    bool stopped = false;
    std::exception_ptr error;

    bool IsAlive() const { return !finished && !stopped; }
};

}  // namespace scrivora::platform
