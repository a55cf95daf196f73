#pragma once
// Stand-in for the match framework's pause (GamePause): the match counts as paused while
// the runtime's time scale is at most 0.2. The match framework's pause reasons and its
// synced pause replace it; the relay client only reads Paused.
#include "platform/runtime/Runtime.h"

namespace scrivora::standin {

class GamePause {
public:
    static constexpr double PausedTimeScale = 0.2;
    static bool Paused(const platform::Runtime& runtime) { return runtime.TimeScale() <= PausedTimeScale; }
};

}  // namespace scrivora::standin
