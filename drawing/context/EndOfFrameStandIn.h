#pragma once
// Stand-in for the application's unique timed steps (DoTimedStepUnique) until app fills
// DrawingFrameHooks itself: end-of-frame steps on a runner component, one per tag.
#include <map>
#include <string>

#include "drawing/context/DrawingFrameHooks.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/StepHandle.h"

namespace scrivora {

class EndOfFrameStandIn final : public DrawingFrameHooks {
public:
    // Steps run on `runner`; without a live, active runner a request is dropped with a
    // warning (the effect would otherwise land in the middle of the frame).
    explicit EndOfFrameStandIn(platform::Component* runner = nullptr);
    void SetRunner(platform::Component* runner);

    void DoAtEndOfFrameUnique(std::string_view tag, std::function<void()> action) override;
    // A step under the tag is waiting for the end of the frame.
    bool IsPending(std::string_view tag) const;

private:
    platform::Handle<platform::Component> runner_;
    // A tag is free again once its step has ended, run or stopped with its runner.
    std::map<std::string, platform::StepHandle, std::less<>> steps_;
};

}  // namespace scrivora
