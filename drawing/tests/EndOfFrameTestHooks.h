#pragma once
// The test double of the application's end-of-frame steps (app/services/
// TimedStepFrameHooks): each tag's step runs on a runner component at the end of the
// frame, one per tag; without a live, active runner a request is dropped.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/MiscFunctions.h"
#include "drawing/context/DrawingFrameHooks.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/StepHandle.h"

namespace scrivora::testing {

class EndOfFrameTestHooks final : public DrawingFrameHooks {
public:
    explicit EndOfFrameTestHooks(platform::Component* runner = nullptr) {
        if (runner != nullptr) runner_ = platform::Handle<platform::Component>(runner);
    }
    void DoAtEndOfFrameUnique(std::string_view tag, std::function<void()> action) override {
        if (IsPending(tag)) return;
        platform::Component* runner = runner_.Get();
        if (runner == nullptr || !runner->IsActiveAndEnabled()) return;
        steps_[std::string(tag)] = runner->StartStep(MiscFunctions::WaitEndOfFrameThenDo(std::move(action)));
    }
    bool IsPending(std::string_view tag) const {
        const auto found = steps_.find(tag);
        return found != steps_.end() && found->second.IsRunning();
    }

private:
    platform::Handle<platform::Component> runner_;
    std::map<std::string, platform::StepHandle, std::less<>> steps_;
};

}  // namespace scrivora::testing
