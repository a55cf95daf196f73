// Paces reliable sends to an average interval without ever blocking the caller.
#include "transport/SendPacer.h"

#include <algorithm>

namespace scrivora {

// Decides for each reliable message whether it goes out on the submitting thread or waits in a
// queue that a single timer drains. Submit and TakeTurn share one test of whether a turn has come,
// and Drain serves both the timer's tick and Flush. One mutex guards the queue and the next
// allowed time, another guards the timer, and neither is held while the sink runs. The armed flag
// stays set from the first queued message until a drain finds the queue empty, so messages
// submitted in between only join the queue.
SendPacer::SendPacer(std::shared_ptr<TransportRuntime> runtime, int minIdIntervalMs, Sink sink,
                     FailureHandler onQueuedFailure)
    : state_(std::make_shared<State>()) {
    state_->runtime = std::move(runtime);
    state_->minIdIntervalMs = minIdIntervalMs;
    state_->sink = std::move(sink);
    state_->onQueuedFailure = std::move(onQueuedFailure);
}

SendPacer::~SendPacer() {
    std::lock_guard lock(state_->timerMutex);
    if (state_->timer) state_->timer->Cancel();
}

SendErrors SendPacer::Submit(Message message) {
    std::int64_t delay = 0;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->stopped) return SendErrors::Disconnected;
        const std::int64_t now = state_->runtime->NowMs();
        if (TakeTurnLocked(*state_, message.ids, now)) {
            delay = -1;
        } else {
            state_->queue.push_back(std::move(message));
            if (state_->armed) return SendErrors::None;
            state_->armed = true;
            delay = std::max<std::int64_t>(0, state_->nextIdAllowedMs - now);
        }
    }
    if (delay < 0) return state_->sink(message);
    Arm(state_, delay);
    return SendErrors::None;
}

bool SendPacer::TakeTurn(int ids) {
    std::lock_guard lock(state_->mutex);
    return !state_->stopped && TakeTurnLocked(*state_, ids, state_->runtime->NowMs());
}

bool SendPacer::TakeTurnLocked(State& state, int ids, std::int64_t now) {
    // A waiting message refuses every newcomer, so nothing overtakes the queue. Idle time earns no
    // credit, as the next turn counts from now: 3 ids taken at 100 with a 1 ms interval make it
    // 103.
    if (!state.queue.empty() || now < state.nextIdAllowedMs) return false;
    state.nextIdAllowedMs = now + static_cast<std::int64_t>(ids) * state.minIdIntervalMs;
    return true;
}

void SendPacer::Flush() { Drain(state_, true); }

void SendPacer::Stop() {
    {
        std::lock_guard lock(state_->mutex);
        state_->stopped = true;
        state_->queue.clear();
    }
    // Cancelled, not destroyed: Stop may run inside the timer's own tick.
    std::lock_guard lock(state_->timerMutex);
    if (state_->timer) state_->timer->Cancel();
}

int SendPacer::Queued() const {
    std::lock_guard lock(state_->mutex);
    return static_cast<int>(state_->queue.size());
}

void SendPacer::Arm(const std::shared_ptr<State>& state, std::int64_t delayMs) {
    std::lock_guard lock(state->timerMutex);
    // Stop sets the flag before it takes timerMutex, so either it is seen here or Stop's Cancel
    // follows this arming.
    if (state->stopped) return;
    if (state->timer) {
        state->timer->Change(delayMs, 0);
        return;
    }
    // A strong reference would close a cycle from state to timer to tick and keep the state alive.
    std::weak_ptr<State> weak = state;
    state->timer = state->runtime->CreateTimer(delayMs, 0, [weak] {
        if (auto alive = weak.lock()) Drain(alive, false);
    });
}

void SendPacer::Drain(const std::shared_ptr<State>& state, bool ignorePacing) {
    while (true) {
        Message message;
        std::int64_t delay = -1;
        {
            std::lock_guard lock(state->mutex);
            if (state->queue.empty()) {
                state->armed = false;
                return;
            }
            const std::int64_t now = state->runtime->NowMs();
            if (!ignorePacing && now < state->nextIdAllowedMs) {
                state->armed = true;
                delay = state->nextIdAllowedMs - now;
            } else {
                message = std::move(state->queue.front());
                state->queue.pop_front();
                // Flushed messages still use up their turns: with 105 as the next time, now 100, 2
                // ids and 1 ms, it becomes 107.
                state->nextIdAllowedMs = std::max(state->nextIdAllowedMs, now) +
                                         static_cast<std::int64_t>(message.ids) * state->minIdIntervalMs;
            }
        }
        if (delay >= 0) {
            Arm(state, delay);
            return;
        }
        const SendErrors result = state->sink(message);
        if (result != SendErrors::None && state->onQueuedFailure) state->onQueuedFailure(result);
    }
}

}  // namespace scrivora
