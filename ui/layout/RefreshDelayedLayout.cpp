// Re-runs one layout group by flipping it three times around a chosen frame.
#include "ui/layout/RefreshDelayedLayout.h"

#include "core/MiscFunctions.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

using namespace platform;

// Enabling and direct calls both start one sequence, which flips the group once and leaves the two
// later flips to steps of their own, so it ends without waiting for them.
void RefreshDelayedLayout::OnEnabled() {
    if (!LayoutGroup) LayoutGroup = Handle<platform::LayoutGroup>(Object().GetComponent<platform::LayoutGroup>());
    RefreshDelayed();
}

void RefreshDelayedLayout::RefreshDelayed() {
    if (!Object().ActiveInHierarchy()) return;
    StartStep(Sequence());
}

// The handle is resolved at each flip, since the last ones run well after the start; an empty one
// skips the flip.
void RefreshDelayedLayout::Flip() {
    if (auto* group = LayoutGroup.Get()) MiscFunctions::FlipFlop(group);
}

TimedStep RefreshDelayedLayout::Sequence() {
    // With OffSet 0 the loop does not run and the first flip needs no frame wait.
    for (int i = 0; i < OffSet; ++i) co_await NextFrame();
    Flip();
    StartStep(MiscFunctions::WaitEndOfFrameThenDo([this] { Flip(); }));
    StartStep(MiscFunctions::WaitNFramesThenDo(3, [this] { Flip(); }));
}

}  // namespace scrivora
