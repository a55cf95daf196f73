#pragma once
// Fades a canvas group in, holds it WaitTime and fades it out, all in real time, so it
// runs on while the game's time scale is 0. OnlyIn stops after the fade-in, OnlyOut shows
// the target at once and only fades out.
#include "core/EasingFunction.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/anim/TalvAnimation.h"

namespace scrivora {

class WaitThenFade final : public TalvAnimation {
public:
    platform::Handle<platform::CanvasGroup> Target;
    float WaitTime = 3.0f;
    float FadeTime = 0.5f;
    Ease EasingType = Ease::Linear;
    bool OnlyIn = false;
    bool OnlyOut = false;

    void PerformAnimation() override;
    platform::TimedStep Animation() override;

protected:
    void OnDisabled() override;

private:
    platform::TimedStep FadeOut();
    void SetAlpha(float alpha);
};

}  // namespace scrivora
