#pragma once
// The game loop as the executable runs it, one frame at a time: the frame's input, the
// runtime's frame, the window's drawing, then a sleep until the next frame is due at the
// target frame rate (FramePacer). A frame whose draw list is the one the window shows is
// neither built, drawn nor presented (SceneRenderer), so an idle screen costs its update
// and a sleep, never a spin. Headless runs have no screen: the same frames and waits.
// Main thread only.
#include <functional>

#include "core/RequiredHook.h"
#include "app/startup/FramePacer.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/SceneRenderer.h"
#include "platform/runtime/Runtime.h"

namespace scrivora {

class FrameLoop {
public:
    // `renderer` draws on `screen`; both null when headless. Both outlive the loop.
    FrameLoop(platform::Runtime& runtime, platform::SceneRenderer* renderer, platform::RenderBackend* screen)
        : runtime_(runtime), pacer_(runtime), renderer_(renderer), screen_(screen) {}

    // Before the runtime's frame, the frame's input; false ends the loop (the window was
    // closed, the frame limit reached). Optional: the executable connects it; a loop
    // without input (a test's) runs until the quit is accepted.
    OptionalHook<bool()> beforeFrame;
    // After the frame is drawn; false ends the loop (a test switch ended the run).
    // Optional: only the test switches end a run here.
    OptionalHook<bool()> afterFrame;

    // One frame, then the wait for the next; false once the loop is to end (the quit was
    // accepted, or a hook said so).
    bool Step();
    // Steps until the loop ends.
    void Run() {
        while (Step()) {}
    }

private:
    platform::Runtime& runtime_;
    FramePacer pacer_;
    platform::SceneRenderer* renderer_;
    platform::RenderBackend* screen_;
};

}  // namespace scrivora
