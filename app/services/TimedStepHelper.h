#pragma once
// Runs timed steps for code that has no component of its own. The client context puts
// one on an object kept across scene loads; its steps stop with it.
//
// DoTimedStepUnique registers the running step under a tag until the step has ended and
// its completion has run; a request under a tag whose step is still running is ignored
// (its only callers repeat an end-of-frame step that sets the same value). A tag whose
// step was stopped from outside is free again. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/StepHandle.h"
#include "platform/runtime/TimedStep.h"

namespace scrivora {

class TimedStepHelper : public platform::Component {
public:
    // The drawing input records the last frame's pen pressure under these tags.
    static constexpr const char* kPressureStartTag = "Pressure Start";
    static constexpr const char* kPressureEndTag = "Pressure End";

    // Runs `step` to its end as a nested step, then `onComplete` when given.
    platform::StepHandle DoTimedStep(platform::TimedStep step, std::function<void()> onComplete = {});
    // The same, registered under `tag`; an empty handle when the tag's step still runs.
    platform::StepHandle DoTimedStepUnique(platform::TimedStep step, const std::string& tag,
                                           std::function<void()> onComplete = {});

    bool IsRegistered(const std::string& tag) const;

private:
    struct Registration {
        std::uint64_t generation = 0;
        platform::StepHandle handle;
        bool starting = true;  // its first segment runs right now
    };
    std::map<std::string, Registration> currentTimedSteps_;
    std::uint64_t nextGeneration_ = 0;
};

}  // namespace scrivora
