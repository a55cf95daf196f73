// Runs drawing's end-of-frame actions on the client's step helper, at most once per tag and frame.
#include "app/services/TimedStepFrameHooks.h"

#include <string>

#include "core/log/LogHelper.h"
#include "core/MiscFunctions.h"

namespace scrivora {

void TimedStepFrameHooks::SetSteps(TimedStepHelper* steps) {
    steps_ = steps ? platform::Handle<TimedStepHelper>(steps) : platform::Handle<TimedStepHelper>();
}

void TimedStepFrameHooks::DoAtEndOfFrameUnique(std::string_view tag, std::function<void()> action) {
    TimedStepHelper* steps = steps_.Get();
    if (steps == nullptr || !steps->IsActiveAndEnabled()) {
        LogHelper::Warn("No timed steps for the end-of-frame step \"" + std::string(tag) + "\"");
        return;
    }
    steps->DoTimedStepUnique(MiscFunctions::WaitEndOfFrameThenDo(std::move(action)), std::string(tag));
}

}  // namespace scrivora
