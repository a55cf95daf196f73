#pragma once
// A random jiggle of a widget: every ShakeIntervalS (± the variation) it swings about z
// between ±ShakeRangeDeg for ShakeDurationS, then its dependants shake once together. The
// swing is counted in degrees per frame, so it is faster at higher frame rates. A shaker
// triggered by another never starts on its own. Disabling puts the rest rotations back.
#include <cmath>
#include <functional>
#include <vector>

#include "core/RequiredHook.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

class RandomShaker final : public platform::Component {
public:
    platform::Handle<platform::RectTransform> Shakeable;
    int ShakeRangeDeg = 5;
    float DegreePerFrame = 0.9f;
    float ShakeDurationS = 1.0f;
    float ShakePauseEachSide = 0.01f;
    float ShakeIntervalS = 5.0f;
    float ShakeTimeMaxVariationS = 0.5f;
    std::vector<platform::Handle<RandomShaker>> Dependencies;
    bool IsTriggeredByOtherShaker = false;
    // A uniform value in 0..1. Optional: empty draws from the UI kit's own random source;
    // a screen that needs a fixed sequence gives its own.
    OptionalHook<float()> random01;

    // Puts this shakeable and every dependant's back to their rest rotations.
    void ResetOrientation();
    // The rest rotation is taken when the component is created, or now.
    void RememberRestRotation();

protected:
    // A shakeable set after creation has its rest rotation taken before the first frame.
    void OnCreated() override { RememberRestRotation(); }
    void OnStarted() override {
        if (!restTaken_) RememberRestRotation();
    }
    void OnEnabled() override;
    void OnDisabled() override;

private:
    platform::TimedStep WaitLoop();
    // One shake of `shaker`, hosted by this component.
    platform::TimedStep Shake(platform::Handle<RandomShaker> shaker);
    float Random();

    platform::Vector3 rest_;
    bool restTaken_ = false;
};

}  // namespace scrivora
