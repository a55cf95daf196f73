#pragma once
// Deactivates and reactivates its own object once, at the end of its first frame, so that
// everything on and below it runs its disable and enable handlers once more.
#include "platform/runtime/Component.h"

namespace scrivora {

class DelayedFlipFlop : public platform::Component {
protected:
    void OnStarted() override;
};

}  // namespace scrivora
