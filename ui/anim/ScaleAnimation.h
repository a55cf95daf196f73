#pragma once
// Switches between a small and a big scale in AnimationTime, linearly. A step always
// starts from the opposite end scale; with PreventReAnimation a switch to the state it is
// already in does nothing. Instant switches, and any switch while the component cannot
// run steps, set the scale at once.
#include "platform/ui/RectTransform.h"
#include "ui/anim/TalvAnimation.h"

namespace scrivora {

class ScaleAnimation final : public TalvAnimation {
public:
    platform::Vector3 SmallScale{1, 1, 1};
    platform::Vector3 BigScale{1, 1, 1};
    float AnimationTime = 0.2f;
    bool PreventReAnimation = true;
    bool DefaultSmall = true;  // also the current state: true = small

    void GoSmall(bool instant);
    void GoBig(bool instant);
    void PerformAnimation() override { GoSmall(false); }
    platform::TimedStep Animation() override { return ScaleStep(BigScale, SmallScale); }

protected:
    void OnStarted() override { DefaultSmall ? GoSmall(true) : GoBig(true); }
    void OnDisabled() override { StopAllSteps(); }

private:
    void Go(bool small, bool instant);
    platform::TimedStep ScaleStep(platform::Vector3 from, platform::Vector3 to);
};

}  // namespace scrivora
