#pragma once
// The small in-match widgets a client publishes: its current round counter. Lives in the
// client's MatchContext. Main thread only.
#include "platform/runtime/Handle.h"

namespace scrivora {

class RoundInfoDisplay;

struct MatchWidgets {
    platform::Handle<RoundInfoDisplay> roundInfo;
};

}  // namespace scrivora
