#pragma once
// The countdown of the game's timed screens. It starts from a synced phase timer record
// or from a plain total of seconds and counts either in scaled game time or in wall-clock
// epoch seconds (SyncedTimerState::EpochNow, so peers holding the same record end
// together). While it runs, its effects are informed once per frame in list order; at the
// end it deactivates and runs its post action. The countdown is a timed step of this
// component, whose first segment runs inside the activation: a countdown that is already
// over ends before Activate returns.
//
// A real-time countdown whose end is not after its start is over at once.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "net/party/SyncedTimerState.h"
#include "platform/runtime/Callback.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "ui/timer/TimerEffect.h"

namespace scrivora {

class Timer final : public platform::Component {
public:
    using Action = Callback<void()>;

    std::vector<platform::Handle<TimerEffect>> TimerEffects;  // informed in order; missing ones skipped
    Action PostAction;
    bool UseRealTime = false;
    std::int32_t TimerStartEpoch = 0;
    std::int32_t TimerEndEpoch = 0;
    float ElapsedGameTimeInSec = 0;

    bool IsActive() const { return isActive_; }
    int TotalRuntime() const { return TimerEndEpoch - TimerStartEpoch; }
    int PassedSeconds() const;
    float PassedSecondsF() const;
    int TimeRemainingInSec() const { return TotalRuntime() - PassedSeconds(); }
    float TimeRemainingInSecF() const { return static_cast<float>(TotalRuntime()) - PassedSecondsF(); }

    // Starts from a record, or only resynchronises when it is the timer already running.
    void Activate(const SyncedTimerState& state, Action postTimer, bool useRealTime);
    void Activate(int totalRuntime, Action postTimer, bool useRealTime, int alreadyPassed);
    void ActivateRealtime(const SyncedTimerState& state, Action postTimer);
    // Restarts like Activate(total, ...) with the post action set before.
    void UpdateTimer(int totalRuntime, bool useRealTime, int alreadyPassed);
    bool IsSameTimer(const SyncedTimerState& state) const;
    // Stops without running the post action (which stays set).
    void Deactivate();
    void SetPostAction(Action action) { PostAction = std::move(action); }
    void RemoveAction() { PostAction = nullptr; }

    std::string ToString() const;

private:
    void InternalActivate(Action postTimer, bool useRealTime);
    void StartCountdown();
    void UpdateEffects();
    void EndCountdown();
    platform::TimedStep CountDownGameTime();
    platform::TimedStep CountDownToEpoch();

    bool isActive_ = false;
    platform::StepHandle countdown_;
};

}  // namespace scrivora
