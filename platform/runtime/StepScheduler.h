#pragma once
// Runs the timed steps of one runtime: starts them, keeps the waiting ones and resumes
// each when its wait is over, in the frame loop's step phase (after Update) or at the
// end of the frame. Main thread only.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/runtime/FrameTime.h"
#include "platform/runtime/StepRecord.h"
#include "platform/runtime/TimedStep.h"

namespace scrivora::platform {

class StepScheduler {
public:
    explicit StepScheduler(const FrameTime& time) : time_(time) {}
    ~StepScheduler();
    StepScheduler(const StepScheduler&) = delete;
    StepScheduler& operator=(const StepScheduler&) = delete;

    // Takes the coroutine and runs its first segment at once; nullptr for an empty step.
    std::shared_ptr<StepRecord> Start(TimedStep step, const void* owner);

    // Runs a step to its end inside this call, outside the frame loop (a quit routine
    // that must finish before the process ends). Frame, time and end-of-frame waits count
    // as over at once; predicates and external waits call `pump` between polls, which
    // drains main-thread work and returns false when time is up. Returns true when the
    // step ended; otherwise it is stopped.
    bool RunToCompletion(TimedStep step, const std::function<bool()>& pump);

    // Ends a step; its coroutine frames are destroyed now, or right after its current
    // segment when the step stops itself.
    void Stop(StepRecord& record);
    // Stops every step of an owner (a component being disabled or destroyed).
    void StopAllOf(const void* owner);

    // The frame loop's step phase and end of frame.
    void RunStepPhase();
    void RunEndOfFramePhase();

    std::size_t RunningCount() const;
    const FrameTime& Time() const { return time_; }

    // Wait registration, called by the awaitables from await_suspend.
    void WaitFrames(StepRecord& record, std::coroutine_handle<> at, std::int64_t frames);
    void WaitGameSeconds(StepRecord& record, std::coroutine_handle<> at, double seconds);
    void WaitRealSeconds(StepRecord& record, std::coroutine_handle<> at, double seconds);
    void WaitPredicate(StepRecord& record, std::coroutine_handle<> at, std::function<bool()> ready);
    void WaitEndOfFrame(StepRecord& record, std::coroutine_handle<> at);
    // An external wait; returns the generation a resumer must present.
    std::uint64_t WaitExternal(StepRecord& record, std::coroutine_handle<> at);
    // Withdraws a wait that completed before the step suspended.
    void CancelWait(StepRecord& record);
    // Resumes a step from an external completion (main thread, outside the step).
    void ResumeExternal(StepRecord& record);

private:
    void Resume(StepRecord& record);
    void AfterSegment(StepRecord& record);
    void Destroy(StepRecord& record);
    void Compact();
    bool IsReadyInStepPhase(StepRecord& record);
    void BeginWait(StepRecord& record, std::coroutine_handle<> at, StepWaitKind kind);

    const FrameTime& time_;
    std::vector<std::shared_ptr<StepRecord>> records_;
    int phaseDepth_ = 0;
    bool needsCompaction_ = false;
};

}  // namespace scrivora::platform
