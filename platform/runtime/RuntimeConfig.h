#pragma once
// Tunables of the frame loop.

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

    // Returns the config with out-of-range values replaced by the defaults.
    RuntimeConfig Validated() const {
        RuntimeConfig c = *this;
        const RuntimeConfig d;
        if (!(c.fixedDeltaSeconds > 0.0)) c.fixedDeltaSeconds = d.fixedDeltaSeconds;
        if (!(c.maxDeltaSeconds > 0.0)) c.maxDeltaSeconds = d.maxDeltaSeconds;
        if (c.maxFixedStepsPerFrame < 1) c.maxFixedStepsPerFrame = 1;
        if (c.sceneLoadFrames < 1) c.sceneLoadFrames = 1;
        return c;
    }
};

}  // namespace scrivora::platform
