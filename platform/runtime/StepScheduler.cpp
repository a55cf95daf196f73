// Starts, resumes and ends timed steps in the frame loop; errors are logged, and frames left at
// shutdown are destroyed without running.
#include "platform/runtime/StepScheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/runtime/RuntimeLog.h"

namespace scrivora::platform {
namespace {

// Drives coroutine steps. Start takes a coroutine, runs its first segment and keeps a shared
// record; the Wait methods store in that record where and when to go on, and the two phase methods
// poll the records and pass ready ones to Resume. After a segment, AfterSegment frees the frames
// of a step that finished or was stopped meanwhile. Dead records stay in records_ until Compact
// removes them, which phaseDepth_ holds back while a phase loop is indexing the vector.
void LogStepError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        RuntimeLog::Error(std::string("Timed step failed: ") + e.what());
    } catch (...) {
        RuntimeLog::Error("Timed step failed with an unknown exception");
    }
}

}  // namespace

StepScheduler::~StepScheduler() {
    // Frames left at shutdown are destroyed without running further.
    auto records = std::move(records_);
    // The list was moved to a local first, so code run by a frame's destructor that calls back
    // into the scheduler cannot change the vector being walked.
    for (auto& r : records) {
        if (r->IsAlive()) Destroy(*r);
    }
}

std::shared_ptr<StepRecord> StepScheduler::Start(TimedStep step, const void* owner) {
    TimedStep::Handle root = step.Release();
    if (!root) return nullptr;
    auto record = std::make_shared<StepRecord>();
    // The promise needs the record before the first segment runs: FinalAwaiter reports the end and
    // the error through it, and a nested step copies the pointer from its parent.
    root.promise().record = record.get();
    record->root = root;
    record->resumePoint = root;
    record->scheduler = this;
    record->owner = owner;
    // Listed before the first segment runs, so a StopAllOf made from inside that segment finds
    // this step too.
    records_.push_back(record);
    Resume(*record);
    return record;
}

bool StepScheduler::RunToCompletion(TimedStep step, const std::function<bool()>& pump) {
    auto record = Start(std::move(step), nullptr);
    // An empty step has nothing to run and counts as ended.
    if (!record) return true;
    while (record->IsAlive()) {
        bool resume = false;
        switch (record->wait) {
            case StepWaitKind::Frames:
            case StepWaitKind::GameTime:
            case StepWaitKind::RealTime:
            case StepWaitKind::EndOfFrame: resume = true; break;
            case StepWaitKind::Predicate: try { resume = record->predicate && record->predicate();
                } catch (...) {
                    LogStepError(std::current_exception());
                    Stop(*record);
                    return false;
                }
                break;
            default: break;  // External: resumed by its callback from within pump()
        }
        if (resume) {
            ++phaseDepth_;
            Resume(*record);
            --phaseDepth_;
            continue;
        }
        if (!pump()) {
            RuntimeLog::Error("A timed step run to its end in place ran out of time and was stopped");
            Stop(*record);
            return false;
        }
    }
    Compact();
    // A step that ended by an exception was logged and still counts as finished; one that was
    // stopped midway gives false.
    return record->finished;
}

void StepScheduler::Stop(StepRecord& record) {
    if (!record.IsAlive()) return;
    record.stopped = true;
    needsCompaction_ = true;
    // Destroying a coroutine that is not suspended is undefined behaviour, so only a waiting step
    // can go at once.
    if (!record.running) Destroy(record);
    // A running step is destroyed by AfterSegment once its segment suspends.
}

void StepScheduler::StopAllOf(const void* owner) {
    // Index loop: destroying a frame may start or stop other steps.
    for (std::size_t i = 0; i < records_.size(); ++i) {
        // Holds its own reference, because Stop can run code that changes records_ while the
        // record is still in use.
        auto record = records_[i];
        if (record->owner == owner && record->IsAlive()) Stop(*record);
    }
}

void StepScheduler::Resume(StepRecord& record) {
    // Frames destroyed in AfterSegment can run code that reaches Compact and drops the list's
    // reference; this one keeps the record valid to the end of the call.
    auto keepAlive = record.shared_from_this();
    std::coroutine_handle<> at = record.resumePoint;
    // The old wait is cleared before the coroutine goes on, because the segment registers its next
    // wait in these same fields; clearing them afterwards would erase it.
    record.resumePoint = {};
    record.wait = StepWaitKind::Running;
    record.predicate = nullptr;
    record.onDropped = nullptr;
    // Makes the number handed out for the old wait stale: an external wait given generation 5
    // leaves the record at 6, so a late completion holding 5 can be told apart.
    ++record.waitGeneration;
    record.running = true;
    // Returns once the whole chain has suspended: nested steps start and hand back to their parent
    // by symmetric transfer inside this one call.
    at.resume();
    record.running = false;
    AfterSegment(record);
}

// The finished case comes first, so a step that stops itself but reaches its end in the same
// segment still has its error logged. A finished coroutine stays suspended at its final point and
// has to be destroyed explicitly.
void StepScheduler::AfterSegment(StepRecord& record) {
    if (record.finished) {
        needsCompaction_ = true;
        if (record.error) LogStepError(record.error);
        record.error = nullptr;
        if (record.root) {
            // The handle is emptied before the destroy, so a call back from a frame's destructor
            // cannot destroy the same frame twice.
            auto root = std::exchange(record.root, {});
            root.destroy();
        }
    } else if (record.stopped) {
        Destroy(record);
    }
}

// The record is marked stopped and its wait withdrawn before outside code runs, first onDropped
// and then the frames' destructors, so a ResumeExternal made from there finds no resume point.
void StepScheduler::Destroy(StepRecord& record) {
    auto keepAlive = record.shared_from_this();
    record.stopped = true;
    needsCompaction_ = true;
    record.resumePoint = {};
    record.predicate = nullptr;
    ++record.waitGeneration;
    // Runs while the frames still exist, so the callback may refer to objects that live in them.
    if (auto dropped = std::exchange(record.onDropped, nullptr)) {
        try {
            dropped();
        } catch (const std::exception& e) {
            RuntimeLog::Error(std::string("Dropping a wait of a stopped step failed: ") + e.what());
        }
    }
    if (record.root) {
        auto root = std::exchange(record.root, {});
        root.destroy();  // destroys nested steps with it
    }
}

bool StepScheduler::IsReadyInStepPhase(StepRecord& record) {
    // Tested before the kind of wait, so a wait of 0 seconds made in frame 10 has target frame 11
    // and is not ready in frame 10, and a new predicate is not polled in its own frame.
    if (time_.frameCount < record.targetFrame) return false;
    switch (record.wait) {
        case StepWaitKind::Frames: return true;
        case StepWaitKind::GameTime: return time_.time >= record.targetSeconds;
        case StepWaitKind::RealTime: return time_.unscaledTime >= record.targetSeconds;
        case StepWaitKind::Predicate: return record.predicate && record.predicate();
        default: return false;
    }
}

void StepScheduler::RunStepPhase() {
    ++phaseDepth_;
    // Fixed before the loop: steps started by a resumed step are appended behind this count and
    // are first polled in a later phase.
    const std::size_t count = records_.size();
    for (std::size_t i = 0; i < count && i < records_.size(); ++i) {
        // Refers to the record itself and not to its slot, so it survives a reallocation by Start,
        // while the raised phaseDepth_ keeps Compact from dropping it.
        StepRecord& record = *records_[i];
        if (!record.IsAlive() || record.running || !record.resumePoint) continue;
        bool ready = false;
        try {
            ready = IsReadyInStepPhase(record);
        } catch (...) {
            LogStepError(std::current_exception());
            Stop(record);
            continue;
        }
        if (ready) Resume(record);
    }
    --phaseDepth_;
    Compact();
}

void StepScheduler::RunEndOfFramePhase() {
    ++phaseDepth_;
    const std::size_t count = records_.size();
    for (std::size_t i = 0; i < count && i < records_.size(); ++i) {
        StepRecord& record = *records_[i];
        if (!record.IsAlive() || record.running || !record.resumePoint) continue;
        if (record.wait == StepWaitKind::EndOfFrame && time_.frameCount >= record.targetFrame) Resume(record);
    }
    --phaseDepth_;
    Compact();
}

// Works at depth zero only. A ResumeExternal made during a phase goes from depth 1 to 2 and back
// to 1, so its Compact does nothing and the phase's own call at the end clears the list.
void StepScheduler::Compact() {
    if (phaseDepth_ > 0 || !needsCompaction_) return;
    needsCompaction_ = false;
    std::erase_if(records_, [](const std::shared_ptr<StepRecord>& r) { return !r->IsAlive() && !r->running; });
}

std::size_t StepScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(records_.begin(), records_.end(), [](const auto& r) { return r->IsAlive(); }));
}

void StepScheduler::BeginWait(StepRecord& record, std::coroutine_handle<> at, StepWaitKind kind) {
    record.resumePoint = at;
    record.wait = kind;
    ++record.waitGeneration;
}

void StepScheduler::WaitFrames(StepRecord& record, std::coroutine_handle<> at, std::int64_t frames) {
    BeginWait(record, at, StepWaitKind::Frames);
    // Zero and negative counts last one frame: at frame 10, both 0 and 1 give target 11, and 3
    // gives 13.
    record.targetFrame = time_.frameCount + std::max<std::int64_t>(frames, 1);
}

void StepScheduler::WaitGameSeconds(StepRecord& record, std::coroutine_handle<> at, double seconds) {
    BeginWait(record, at, StepWaitKind::GameTime);
    record.targetFrame = time_.frameCount + 1;  // a wait always lasts at least one frame
    record.targetSeconds = time_.time + seconds;
}

void StepScheduler::WaitRealSeconds(StepRecord& record, std::coroutine_handle<> at, double seconds) {
    BeginWait(record, at, StepWaitKind::RealTime);
    record.targetFrame = time_.frameCount + 1;
    record.targetSeconds = time_.unscaledTime + seconds;
}

void StepScheduler::WaitPredicate(StepRecord& record, std::coroutine_handle<> at, std::function<bool()> ready) {
    BeginWait(record, at, StepWaitKind::Predicate);
    record.targetFrame = time_.frameCount + 1;
    record.predicate = std::move(ready);
}

void StepScheduler::WaitEndOfFrame(StepRecord& record, std::coroutine_handle<> at) {
    BeginWait(record, at, StepWaitKind::EndOfFrame);
    // Awaited during the end of a frame, the wait covers the next frame's end.
    record.targetFrame = time_.frameCount + (time_.phase == FramePhase::EndOfFrame ? 1 : 0);
}

std::uint64_t StepScheduler::WaitExternal(StepRecord& record, std::coroutine_handle<> at) {
    BeginWait(record, at, StepWaitKind::External);
    return record.waitGeneration;
}

// The step goes on without passing through Resume, so the wait state is reset here, and the new
// generation makes the number of the withdrawn wait stale.
void StepScheduler::CancelWait(StepRecord& record) {
    record.resumePoint = {};
    record.wait = StepWaitKind::Running;
    record.onDropped = nullptr;
    ++record.waitGeneration;
}

void StepScheduler::ResumeExternal(StepRecord& record) {
    if (!record.IsAlive() || record.running || record.wait != StepWaitKind::External || !record.resumePoint) return;
    ++phaseDepth_;
    Resume(record);
    --phaseDepth_;
    Compact();
}

}  // namespace scrivora::platform
