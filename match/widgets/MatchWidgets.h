#pragma once
// The small in-match widgets a client publishes: its current round counter and the last
// in-match canvas's colour. Lives in the client's MatchContext. Main thread only.
#include "platform/runtime/Handle.h"
#include "platform/ui/UiMath.h"

namespace scrivora {

class RoundInfoDisplay;

struct MatchWidgets {
    platform::Handle<RoundInfoDisplay> roundInfo;
    // The background later pictures are shown on: the last in-match canvas's colour.
    platform::Color lastCanvasColour{1, 1, 1, 1};
};

}  // namespace scrivora
