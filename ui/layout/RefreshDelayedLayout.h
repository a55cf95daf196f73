#pragma once
// Re-runs one layout group by flipping it (off and on again) three times: in frame F (the
// calling frame plus OffSet), at the end of F and at the end of F + 2, so content whose
// size settles late (texts after a language change or a font load, lists filled in code)
// is laid out from fresh child sizes. Runs on every enable and on demand.
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/LayoutGroup.h"

namespace scrivora {

class RefreshDelayedLayout : public platform::Component {
public:
    // The group to flip; taken from this object when empty at enable time.
    platform::Handle<platform::LayoutGroup> LayoutGroup;
    // Frames to wait before the first flip.
    int OffSet = 0;

    // Starts one refresh sequence; nothing when the object is not active in the hierarchy.
    // Calls do not cancel each other.
    void RefreshDelayed();

protected:
    void OnEnabled() override;

private:
    platform::TimedStep Sequence();
    void Flip();
};

}  // namespace scrivora
