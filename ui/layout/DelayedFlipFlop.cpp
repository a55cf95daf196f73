// Deactivates and reactivates its object once at the end of its first frame, so everything below
// runs its disable and enable hooks.
#include "ui/layout/DelayedFlipFlop.h"

#include "core/MiscFunctions.h"

namespace scrivora {

void DelayedFlipFlop::OnStarted() {
    // The step lives on this component, which is deactivated by the flip: take the object
    // first, the step ends with the flip anyway.
    platform::SceneObject* object = &Object();
    StartStep(MiscFunctions::WaitEndOfFrameThenDo([object] { MiscFunctions::FlipFlop(object); }));
}

}  // namespace scrivora
