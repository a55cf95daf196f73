#pragma once
// Timed steps that callers run on their own components: random flicker on or off, and
// eased count-up of one or two numbers in a text.
#include <functional>
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/TimedStep.h"
#include "platform/ui/Label.h"

namespace scrivora {

class HelperAnims {
public:
    using Random01 = std::function<float()>;  // empty: the UI kit's own generator

    // The chance of being shown grows from 0 to 1 over t seconds; shown at the end.
    static platform::TimedStep FlickerOn(platform::SceneObject& x, float t, Random01 random = {});
    static platform::TimedStep FlickerOn(platform::Component& x, float t, Random01 random = {});
    // The chance of being shown falls from 1 to 0; hidden at the end.
    static platform::TimedStep FlickerOff(platform::SceneObject& x, float t, Random01 random = {});
    static platform::TimedStep FlickerOff(platform::Component& x, float t, Random01 random = {});
    // Whole numbers eased in-out-cubic from old to new, ending on new.
    static platform::TimedStep ScoreUp(platform::Label& text, int oldScore, int newScore, float time);
    static platform::TimedStep ScoreUp(platform::Label& text, int oldA, int newA, int oldB, int newB, float time,
                                       std::string separator);
};

}  // namespace scrivora
