#pragma once
// What drawing needs of the application frame above it, as an interface the composition
// root fills: unique tagged end-of-frame steps (the pen-pressure edges). Main thread only.
#include <functional>
#include <string_view>

namespace scrivora {

class DrawingFrameHooks {
public:
    virtual ~DrawingFrameHooks() = default;
    // Runs `action` at the end of the current frame, registered under `tag`: while a step
    // under the tag is pending, a further request under it is ignored (its callers ask
    // for the same effect twice in one frame).
    virtual void DoAtEndOfFrameUnique(std::string_view tag, std::function<void()> action) = 0;
};

}  // namespace scrivora
