#pragma once
// A widget animation that other components trigger without knowing its kind (a progress
// bar's threshold marker, a copy button's confirmation).
#include "platform/runtime/Component.h"
#include "platform/runtime/TimedStep.h"

namespace scrivora {

class TalvAnimation : public platform::Component {
public:
    // Starts or restarts the animation.
    virtual void PerformAnimation() = 0;
    // The timed step that performs it, for a caller that runs it itself.
    virtual platform::TimedStep Animation() = 0;
};

}  // namespace scrivora
