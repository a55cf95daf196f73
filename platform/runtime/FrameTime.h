#pragma once
// The times of the current frame, as the frame loop computed them at the frame's start.
#include <cstdint>

namespace scrivora::platform {

// Where the frame loop is; steps awaiting the end of the frame use it to pick the frame.
enum class FramePhase {
    Idle,
    MainThreadActions,
    SceneLoads,
    FixedUpdate,
    Start,
    Update,
    Steps,
    LateUpdate,
    EndOfFrame
};

struct FrameTime {
    double time = 0.0;               // game seconds since start (scaled)
    double unscaledTime = 0.0;       // real seconds since start, sampled per frame
    double deltaTime = 0.0;          // game seconds of this frame
    double unscaledDeltaTime = 0.0;  // real seconds of this frame
    double timeScale = 1.0;          // 0 freezes game time
    double fixedTime = 0.0;          // game seconds covered by fixed steps so far
    std::int64_t frameCount = 0;     // frames run so far (1 during the first frame)
    FramePhase phase = FramePhase::Idle;
};

}  // namespace scrivora::platform
