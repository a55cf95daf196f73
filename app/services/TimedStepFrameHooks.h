#pragma once
// Drawing's end-of-frame steps on the client's TimedStepHelper: each tag's step runs once
// at the end of the frame, through DoTimedStepUnique, so a second request under a tag
// whose step is still waiting is ignored. Without a live, active helper a request is
// dropped with a warning (running it at once would land in the middle of the frame).
// Main thread only.
#include "app/services/TimedStepHelper.h"
#include "drawing/context/DrawingFrameHooks.h"
#include "platform/runtime/Handle.h"

namespace scrivora {

class TimedStepFrameHooks final : public DrawingFrameHooks {
public:
    explicit TimedStepFrameHooks(TimedStepHelper* steps = nullptr) { SetSteps(steps); }
    void SetSteps(TimedStepHelper* steps);
    void DoAtEndOfFrameUnique(std::string_view tag, std::function<void()> action) override;

private:
    platform::Handle<TimedStepHelper> steps_;
};

}  // namespace scrivora
