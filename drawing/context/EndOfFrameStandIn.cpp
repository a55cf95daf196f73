#include "drawing/context/EndOfFrameStandIn.h"

#include "core/LogHelper.h"
#include "core/MiscFunctions.h"

namespace scrivora {

EndOfFrameStandIn::EndOfFrameStandIn(platform::Component* runner) { SetRunner(runner); }

void EndOfFrameStandIn::SetRunner(platform::Component* runner) {
    runner_ = runner ? platform::Handle<platform::Component>(runner) : platform::Handle<platform::Component>();
}

bool EndOfFrameStandIn::IsPending(std::string_view tag) const { return pending_->contains(tag); }

void EndOfFrameStandIn::DoAtEndOfFrameUnique(std::string_view tag, std::function<void()> action) {
    if (pending_->contains(tag)) return;
    platform::Component* runner = runner_.Get();
    if (runner == nullptr || !runner->IsActiveAndEnabled()) {
        LogHelper::Warn("No step runner for the end-of-frame step \"" + std::string(tag) + "\"");
        return;
    }
    pending_->emplace(tag);
    std::weak_ptr<std::set<std::string, std::less<>>> pending = pending_;
    runner->StartStep(MiscFunctions::WaitEndOfFrameThenDo([pending, name = std::string(tag), action = std::move(action)] {
        if (auto tags = pending.lock()) tags->erase(name);
        if (action) action();
    }));
}

}  // namespace scrivora
