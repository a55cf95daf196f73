// The countdown of timed screens, from a synced phase record or a total of seconds, in scaled or
// real time.
#include "ui/timer/Timer.h"

#include <cmath>
#include <utility>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

namespace {
// Runs a countdown as a timed step and reports it to a list of effects. An activation stores the
// bounds and elapsed time, tells the effects of the start and first values, then starts one of two
// loops, in game time or against the epoch clock. Both loops update the effects after each frame
// and finish in EndCountdown, which deactivates and then runs the post action. The bounds are
// epochs in both modes, but game time counts only against their difference.
const char* Bool(bool b) { return b ? "True" : "False"; }
}  // namespace

int Timer::PassedSeconds() const {
    if (UseRealTime) return SyncedTimerState::EpochNow() - TimerStartEpoch;
    return static_cast<int>(std::floor(ElapsedGameTimeInSec));
}

float Timer::PassedSecondsF() const {
    // Subtracts as integers before the cast: a float near today's epoch seconds moves in steps of
    // 128, so casting each value first would lose the result.
    if (UseRealTime) return static_cast<float>(SyncedTimerState::EpochNow() - TimerStartEpoch);
    return ElapsedGameTimeInSec;
}

bool Timer::IsSameTimer(const SyncedTimerState& state) const {
    // Start and end alone identify a timer; the post action and time mode are not compared.
    return state.CreatedAtEpoch == TimerStartEpoch && TimerStartEpoch + state.RuntimeInSeconds == TimerEndEpoch;
}

void Timer::Activate(const SyncedTimerState& state, Action postTimer, bool useRealTime) {
    const float elapsed = useRealTime ? static_cast<float>(state.ElapsedRealtimeInSec()) : state.ElapsedGametimeInSec();
    if (isActive_ && IsSameTimer(state)) {
        PostAction = std::move(postTimer);
        ElapsedGameTimeInSec = elapsed;
        // The effects hear of no stop or start on this path. The step must be restarted because
        // CountDownGameTime fixes its base when it begins and would overwrite the new elapsed time
        // at the next frame.
        StopStep(countdown_);
        StartCountdown();
        return;
    }
    // Ends the earlier run first, so its effects are told to stop and its step does not go on
    // beside the new one.
    Deactivate();
    TimerStartEpoch = state.CreatedAtEpoch;
    TimerEndEpoch = state.CreatedAtEpoch + state.RuntimeInSeconds;
    ElapsedGameTimeInSec = elapsed;
    InternalActivate(std::move(postTimer), useRealTime);
}

void Timer::ActivateRealtime(const SyncedTimerState& state, Action postTimer) {
    Deactivate();
    TimerStartEpoch = state.CreatedAtEpoch;
    TimerEndEpoch = state.CreatedAtEpoch + state.RuntimeInSeconds;
    InternalActivate(std::move(postTimer), true);
}

void Timer::Activate(int totalRuntime, Action postTimer, bool useRealTime, int alreadyPassed) {
    Deactivate();
    const std::int32_t now = SyncedTimerState::EpochNow();
    // Moves the whole window into the past: at epoch 1000, a total of 60 with 20 passed runs from
    // 980 to 1040, which leaves the total at 60 and 40 remaining.
    TimerStartEpoch = now - alreadyPassed;
    TimerEndEpoch = now + totalRuntime - alreadyPassed;
    ElapsedGameTimeInSec = useRealTime ? 0.0f : static_cast<float>(alreadyPassed);
    InternalActivate(std::move(postTimer), useRealTime);
}

void Timer::UpdateTimer(int totalRuntime, bool useRealTime, int alreadyPassed) {
    Action kept = PostAction;  // Deactivate keeps it; the restart takes it over
    Activate(totalRuntime, std::move(kept), useRealTime, alreadyPassed);
}

void Timer::InternalActivate(Action postTimer, bool useRealTime) {
    isActive_ = true;
    for (auto& effect : TimerEffects)
        if (auto* e = effect.Get()) e->OnTimerStarted();
    PostAction = std::move(postTimer);
    UseRealTime = useRealTime;
    // Needs UseRealTime set above, as PassedSecondsF picks its source by it.
    UpdateEffects();
    Object().SetActive(true);
    // Stays last: a countdown already over runs EndCountdown and the post action inside this call,
    // so later lines would act on a finished timer.
    StartCountdown();
}

void Timer::StartCountdown() { countdown_ = StartStep(UseRealTime ? CountDownToEpoch() : CountDownGameTime()); }

void Timer::UpdateEffects() {
    const float passed = PassedSecondsF();
    const int total = TotalRuntime();
    for (auto& effect : TimerEffects)
        if (auto* e = effect.Get()) e->OnTimerUpdate(passed, static_cast<float>(total) - passed, total);
}

void Timer::Deactivate() {
    // Makes repeated calls harmless, so effects hear one stop per run. They are told before the
    // flag is cleared and still see IsActive as true.
    if (!isActive_) return;
    for (auto& effect : TimerEffects)
        if (auto* e = effect.Get()) e->OnTimerStopped();
    isActive_ = false;
    StopAllSteps();
}

void Timer::EndCountdown() {
    // Comes before the action so that the action can start this timer again; the other way round,
    // the new run would be stopped here.
    Deactivate();
    if (PostAction) {
        Action action = PostAction;  // the action may replace or remove itself
        action();
    }
}

platform::TimedStep Timer::CountDownGameTime() {
    auto& runtime = GetRuntime();
    // The moment at which elapsed time was zero: at time 100 with 20 elapsed the base is 80, and a
    // frame at 100.5 gives 20.5. Measuring from a fixed base adds up no per-frame error.
    const double base = runtime.Time() - ElapsedGameTimeInSec;
    while (ElapsedGameTimeInSec < static_cast<float>(TotalRuntime())) {
        co_await platform::EndOfFrame();
        ElapsedGameTimeInSec = static_cast<float>(runtime.Time() - base);
        // The last update can overshoot: 60.02 elapsed of 60 reports -0.02 remaining, which
        // effects must accept.
        UpdateEffects();
    }
    EndCountdown();
}

platform::TimedStep Timer::CountDownToEpoch() {
    // Equal or reversed bounds never reach an alpha of 1: such a countdown is over now.
    while (TimerEndEpoch > TimerStartEpoch && SyncedTimerState::Alpha(TimerStartEpoch, TimerEndEpoch) < 1.0f) {
        co_await platform::EndOfFrame();
        UpdateEffects();
    }
    EndCountdown();
}

std::string Timer::ToString() const {
    std::string s = "Timer " + std::to_string(InstanceId()) + " [IsActive: " + Bool(isActive_) +
                    ", UseRealTime: " + Bool(UseRealTime) + ", ";
    // Shows only the fields the current mode counts by; the derived seconds below are printed in
    // both modes.
    if (UseRealTime) {
        s += "StartEpoch: " + std::to_string(TimerStartEpoch) + ", EndEpoch: " + std::to_string(TimerEndEpoch);
    } else {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(ElapsedGameTimeInSec));
        s += std::string("ElapsedTime: ") + buffer + "s";
    }
    s += ", Runtime: " + std::to_string(TotalRuntime()) + "s, Passed: " + std::to_string(PassedSeconds()) +
         "s, Remaining: " + std::to_string(TimeRemainingInSec()) + "s, Has PostAction: " + Bool(PostAction != nullptr) +
         "]";
    return s;
}

}  // namespace scrivora
