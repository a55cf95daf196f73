// Stops the timed step a handle refers to.
#include "platform/runtime/StepHandle.h"

#include "platform/runtime/StepScheduler.h"

namespace scrivora::platform {

void StepHandle::Stop() {
    if (auto r = record_.lock(); r && r->IsAlive()) r->scheduler->Stop(*r);
}

}  // namespace scrivora::platform
