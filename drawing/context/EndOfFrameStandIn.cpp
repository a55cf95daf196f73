/*
 * Runs actions at the end of the frame as steps on a runner component, keeping the last step
 * handle per tag to decide whether a new request is dropped.
 */
#include "drawing/context/EndOfFrameStandIn.h"

#include "core/LogHelper.h"
#include "core/MiscFunctions.h"

namespace scrivora {

EndOfFrameStandIn::EndOfFrameStandIn(platform::Component* runner) { SetRunner(runner); }

void EndOfFrameStandIn::SetRunner(platform::Component* runner) {
    runner_ = runner ? platform::Handle<platform::Component>(runner) : platform::Handle<platform::Component>();
}

bool EndOfFrameStandIn::IsPending(std::string_view tag) const {
    const auto found = steps_.find(tag);
    return found != steps_.end() && found->second.IsRunning();
}

void EndOfFrameStandIn::DoAtEndOfFrameUnique(std::string_view tag, std::function<void()> action) {
    if (IsPending(tag)) return;
    platform::Component* runner = runner_.Get();
    if (runner == nullptr || !runner->IsActiveAndEnabled()) {
        LogHelper::Warn("No step runner for the end-of-frame step \"" + std::string(tag) + "\"");
        return;
    }
    // Assignment replaces the ended handle of an earlier request, so the map holds one entry per
    // distinct tag and entries are not erased.
    steps_[std::string(tag)] = runner->StartStep(MiscFunctions::WaitEndOfFrameThenDo(std::move(action)));
}

}  // namespace scrivora
