#pragma once
// One paper sheet of the get-ready sequence: flies in a straight line from its place to
// Target, fading out and spinning, in game time (so it stands still while the game is
// paused), and hides at the end. Reset puts it back, opaque, in its first rotation.
// Main thread only.
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiMath.h"

namespace scrivora {

class PaperFlyAwayAnim final : public platform::Component {
public:
    float AnimTime = 0.7f;
    platform::Vector3 Target{0, 0, 0};
    float RotationSpeed = 1.0f;  // degrees per frame
    platform::Handle<platform::CanvasGroup> CanvasGroup;

    void Reset();
    // Stops a running flight and starts a new one from the start of the path.
    void FlyAway();
    bool Flying() const { return flight_.IsRunning(); }

private:
    void Remember();
    platform::TimedStep Flight();

    bool remembered_ = false;
    platform::Vector3 origRotation_{0, 0, 0};
    platform::StepHandle flight_;
};

}  // namespace scrivora
