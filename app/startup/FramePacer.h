#pragma once
// Holds the game loop's frames to the runtime's target frame rate on the runtime's clock.
// The rate is read at every frame, so the settings menu's pick ("mfps") takes effect at
// the next frame. Main thread only.
#include "platform/runtime/Runtime.h"

namespace scrivora {

class FramePacer {
public:
    explicit FramePacer(platform::Runtime& runtime) : runtime_(runtime) {}
    void BeginFrame() { frameStart_ = runtime_.GetClock().NowSeconds(); }
    // Sleeps out the rest of the frame's period; no wait without a target (0 or less).
    void EndFrame() {
        const int rate = runtime_.Config().targetFrameRate;
        if (rate > 0) runtime_.GetClock().SleepUntil(frameStart_ + 1.0 / rate);
    }

private:
    platform::Runtime& runtime_;
    double frameStart_ = 0;
};

}  // namespace scrivora
