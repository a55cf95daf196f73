// The countdown effects' base: informs each frame, or once a second with EverySec.
#include "ui/timer/TimerEffect.h"

#include <cmath>

namespace scrivora {

void TimerEffect::OnTimerUpdate(float elapsedSeconds, float remainingSeconds, int totalSeconds) {
    if (_updateFrequency == UpdateFrequency::EverySec) {
        const auto second = static_cast<std::int32_t>(std::ceil(remainingSeconds));
        if (second == _lastInvokedSec) return;
        _lastInvokedSec = second;
    }
    InformProgress(elapsedSeconds, remainingSeconds, totalSeconds);
}

void TimerEffectTemporary::OnTimerStopped() {
    TimerEffect::OnTimerStopped();
    _effectStartOverride = -1;
}

}  // namespace scrivora
