#pragma once
// Stand-in for the application's unique timed steps (DoTimedStepUnique) until app fills
// DrawingFrameHooks itself: end-of-frame steps on a runner component, one per tag.
#include <memory>
#include <set>
#include <string>

#include "drawing/context/DrawingFrameHooks.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"

namespace scrivora {

class EndOfFrameStandIn final : public DrawingFrameHooks {
public:
    // Steps run on `runner`; without a live, active runner a request is dropped with a
    // warning (the effect would otherwise land in the middle of the frame).
    explicit EndOfFrameStandIn(platform::Component* runner = nullptr);
    void SetRunner(platform::Component* runner);

    void DoAtEndOfFrameUnique(std::string_view tag, std::function<void()> action) override;
    bool IsPending(std::string_view tag) const;

private:
    platform::Handle<platform::Component> runner_;
    // Shared with the pending steps, which may outlive this object.
    std::shared_ptr<std::set<std::string, std::less<>>> pending_ = std::make_shared<std::set<std::string, std::less<>>>();
};

}  // namespace scrivora
