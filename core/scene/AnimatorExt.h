#pragma once
// Playing an animation state and waiting for its end, for screens that sequence card and
// ending animations inside their own timed steps:
//   co_await AnimatorExt::PlayAndWait(animator, "Reveal");
#include <string>

#include "platform/runtime/TimedStep.h"

namespace scrivora {

// What PlayAndWait needs of an animation controller (states by name on layers).
class IAnimator {
public:
    virtual ~IAnimator() = default;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void Play(const std::string& stateName, int layer) = 0;
    // True while the named state is still playing on the layer.
    virtual bool IsPlaying(const std::string& stateName, int layer) const = 0;
};

class AnimatorExt {
public:
    // A blank name ends at once. Otherwise: enable, play, wait for the end of the frame,
    // wait until the state has finished, wait for the end of the next frame. The animator
    // must outlive the step.
    static platform::TimedStep PlayAndWait(IAnimator& animator, std::string animationName, int layer = 0);
};

}  // namespace scrivora
