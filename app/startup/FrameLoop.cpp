// Runs one frame: input, the runtime's frame, drawing, then a sleep until the next frame is due.
#include "app/startup/FrameLoop.h"

#include "platform/runtime/SceneObject.h"  // the runtime's scenes are destroyed through it

namespace scrivora {

bool FrameLoop::Step() {
    if (runtime_.QuitAccepted()) return false;
    pacer_.BeginFrame();
    if (beforeFrame && !beforeFrame()) return false;
    runtime_.RunFrame();
    if (renderer_ && screen_) renderer_->Render(*screen_);
    if (afterFrame && !afterFrame()) return false;
    if (runtime_.QuitAccepted()) return false;
    pacer_.EndFrame();
    return true;
}

}  // namespace scrivora
