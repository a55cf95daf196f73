#pragma once
// What a countdown Timer informs every frame: the base of the effects that turn the
// remaining time into something seen or heard. With EverySec an effect hears of each
// whole remaining second once (remaining rounded up); the first update after a start is
// always delivered, because a stop forgets the last second.
//
// TimerEffectTemporary acts only inside a window at the end of the countdown: from
// EffectStartTime seconds remaining on. SetEffectStartTimeOnce moves that window for the
// current run; the next stop (or disabling the effect) restores it.
#include <climits>
#include <cstdint>

#include "platform/runtime/Component.h"

namespace scrivora {

enum class UpdateFrequency : std::int32_t { Live = 0, EverySec = 1 };

class TimerEffect : public platform::Component {
public:
    UpdateFrequency _updateFrequency = UpdateFrequency::Live;

    // What the timer calls (named apart from the component's frame hook OnUpdate).
    void OnTimerUpdate(float elapsedSeconds, float remainingSeconds, int totalSeconds);
    virtual void OnTimerStarted() = 0;
    virtual void OnTimerStopped() { _lastInvokedSec = INT_MAX; }

protected:
    virtual void InformProgress(float elapsedSeconds, float remainingSeconds, int totalSeconds) = 0;

    std::int32_t _lastInvokedSec = INT_MAX;
};

class TimerEffectTemporary : public TimerEffect {
public:
    unsigned _effectStartTime = 5;  // at what point to enable the effect

    unsigned EffectStartTime() const {
        return _effectStartOverride >= 0 ? static_cast<unsigned>(_effectStartOverride) : _effectStartTime;
    }
    void SetEffectStartTimeOnce(int seconds) { _effectStartOverride = seconds; }
    void OnTimerStopped() override;

protected:
    bool ExecuteEffect(float remainingSeconds, int /*totalSeconds*/) const {
        return remainingSeconds <= static_cast<float>(EffectStartTime());
    }
    void OnDisabled() override { OnTimerStopped(); }

    std::int32_t _effectStartOverride = -1;
};

}  // namespace scrivora
