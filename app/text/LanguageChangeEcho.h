#pragma once
// The second raise of a language change: a timed step on the dialog manager's component
// that waits two frames and then runs `raise`. The dialog manager fills
// LocalisationHooks::raiseAgainOnDialogManager with it, so the delayed raise stops with
// the dialog manager (and, like every game-time step, runs in a paused match too: it
// counts frames, not seconds).
#include <functional>

#include "platform/runtime/Component.h"

namespace scrivora {

// False when the component cannot run steps (inactive or disabled).
bool StartRaiseAfterTwoFrames(platform::Component& host, std::function<void()> raise);

}  // namespace scrivora
