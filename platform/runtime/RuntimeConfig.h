#pragma once
// Tunables of the frame loop.
#include <string>

namespace scrivora::platform {

struct RuntimeConfig {
    // Period of the fixed step (FixedUpdate hooks); 50 Hz like common engines.
    double fixedDeltaSeconds = 0.02;
    // A frame never advances time by more than this: after a stall (debugger, suspend)
    // the game moves on by one bounded step instead of jumping far ahead.
    double maxDeltaSeconds = 1.0 / 3.0;
    // Fixed steps run per frame at most; the rest of a long frame is dropped, so a slow
    // fixed step cannot snowball into ever longer frames.
    int maxFixedStepsPerFrame = 8;
    // Target frames per second of Run(); 0 or less runs frames back to back.
    int targetFrameRate = 60;
    // Frames an asynchronous scene load takes: one frame preparing, then the build.
    int sceneLoadFrames = 2;

    // Empty when usable, else what is wrong (platform/runtime/ConfigCheck.h).
    std::string Validate() const {
        if (!(fixedDeltaSeconds > 0.0)) return "fixedDeltaSeconds must be above 0";
        if (!(maxDeltaSeconds > 0.0)) return "maxDeltaSeconds must be above 0";
        if (maxFixedStepsPerFrame < 1) return "maxFixedStepsPerFrame must be at least 1";
        if (sceneLoadFrames < 1) return "sceneLoadFrames must be at least 1";
        return {};
    }
};

}  // namespace scrivora::platform
