// A transport runtime whose clock moves only when a test steps it, timers run in due order.
#include "transport/sim/SimulatedRuntime.h"

#include <algorithm>

namespace scrivora::sim {

// Keeps a queue of events ordered by due time and then by push order, and runs them from AdvanceBy
// with the clock set to each event's own time. A timer handle and its queued entries share one
// TimerState, so the handle can go away while an entry still waits. Entries are not taken out when
// a timer is cancelled or rescheduled: each carries the generation it was pushed with, and
// AdvanceBy skips those that no longer match.
class SimulatedRuntime::Timer final : public TransportTimer {
public:
    Timer(std::weak_ptr<SimulatedRuntime> runtime, std::shared_ptr<TimerState> state)
        : runtime_(std::move(runtime)), state_(std::move(state)) {}
    ~Timer() override { Cancel(); }

    void Reset() override {
        if (state_->cancelled) return;
        if (auto runtime = runtime_.lock()) {
            ++state_->generation;
            // A periodic timer waits a full period again, a one-shot its last due delay: created
            // at 0 to fire at 50 and reset at 30, it fires at 80.
            const std::int64_t due = state_->periodMs > 0 ? state_->periodMs : lastDueMs_;
            runtime->Push(runtime->nowMs_ + due, Entry{state_, state_->generation, nullptr});
        }
    }
    void Change(std::int64_t dueMs, std::int64_t periodMs) override {
        if (state_->cancelled) return;
        if (auto runtime = runtime_.lock()) {
            ++state_->generation;
            state_->periodMs = periodMs;
            lastDueMs_ = dueMs;
            runtime->Push(runtime->nowMs_ + dueMs, Entry{state_, state_->generation, nullptr});
        }
    }
    void Cancel() override { state_->cancelled = true; }

    std::int64_t lastDueMs_ = 0;

private:
    std::weak_ptr<SimulatedRuntime> runtime_;
    std::shared_ptr<TimerState> state_;
};

std::shared_ptr<SimulatedRuntime> SimulatedRuntime::Create(std::int64_t startMs) {
    auto runtime = std::make_shared<SimulatedRuntime>();
    runtime->nowMs_ = startMs;
    return runtime;
}

void SimulatedRuntime::Push(std::int64_t dueMs, Entry entry) {
    events_.emplace(std::make_pair(dueMs, ++sequence_), std::move(entry));
}

std::unique_ptr<TransportTimer> SimulatedRuntime::CreateTimer(std::int64_t dueMs, std::int64_t periodMs,
                                                              std::function<void()> tick) {
    auto state = std::make_shared<TimerState>();
    state->periodMs = periodMs;
    state->tick = std::move(tick);
    auto timer = std::make_unique<Timer>(weak_from_this(), state);
    timer->lastDueMs_ = dueMs;
    Push(nowMs_ + dueMs, Entry{state, state->generation, nullptr});
    return timer;
}

void SimulatedRuntime::Schedule(std::int64_t delayMs, std::function<void()> action) {
    // A negative delay counts as zero. Even then the action waits in the queue for the next
    // AdvanceBy and does not run inside Schedule.
    Push(nowMs_ + std::max<std::int64_t>(delayMs, 0), Entry{nullptr, 0, std::move(action)});
}

void SimulatedRuntime::AdvanceBy(std::int64_t ms) {
    const std::int64_t target = nowMs_ + ms;
    auto keepAlive = shared_from_this();
    // The front is read afresh each time round, so events pushed by a running action also run in
    // this call if they fall due by target.
    while (!events_.empty() && events_.begin()->first.first <= target) {
        auto node = events_.extract(events_.begin());
        nowMs_ = node.key().first;
        Entry& entry = node.mapped();
        if (!entry.timer) {
            entry.action();
            continue;
        }
        auto state = entry.timer;
        if (state->cancelled || entry.generation != state->generation) continue;
        // The next period is queued before the tick runs, so a Reset or Change inside the tick
        // raises the generation and voids this entry instead of leaving two.
        if (state->periodMs > 0) Push(nowMs_ + state->periodMs, Entry{state, state->generation, nullptr});
        auto tick = state->tick;  // the tick may cancel or destroy its own timer
        tick();
    }
    nowMs_ = target;
}

bool SimulatedRuntime::AdvanceUntil(const std::function<bool()>& done, std::int64_t maxMs, std::int64_t stepMs) {
    // The last step may pass maxMs: with maxMs 10 and stepMs 3 the clock can move 12.
    for (std::int64_t passed = 0; passed < maxMs && !done(); passed += stepMs) AdvanceBy(stepMs);
    return done();
}

}  // namespace scrivora::sim
