#pragma once
// Closes the log file while the application is paused and reopens it on resume. On a
// pause it waits one frame and then the end of the next frame before closing, so lines
// of the pausing frame still reach the file; lines logged while closed reopen it.
// Lives on its own scene object "TalvenFileLoggerCompanion", kept across scene loads.
// Main thread only.
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"

namespace scrivora {

class TalvenFileLoggerCompanion final : public platform::Component {
public:
    static constexpr const char* kObjectName = "TalvenFileLoggerCompanion";

    // The companion of this runtime, created on first use.
    static TalvenFileLoggerCompanion& Ensure(platform::Runtime& runtime);

    // The pause state machine; the hooks below and the runtime's pause event drive it.
    void HandlePause(bool paused);
    void HandleNewFrame();
    void HandleEndOfFrame();
    bool CloseIsPending() const { return step_ != Step::Idle; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnUpdate() override { HandleNewFrame(); }
    void OnEndOfFrame() override { HandleEndOfFrame(); }

private:
    enum class Step { Idle, WaitingForNextFrame, WaitingForEndOfFrame };
    Step step_ = Step::Idle;
    platform::Event<bool>::Scoped pauseSubscription_;
};

// Fills the log line header from the runtime (the frame number of developer lines on
// the main thread) and adds the pause handling of the log file to the runtime.
void BindLoggingToRuntime(platform::Runtime& runtime);

}  // namespace scrivora
