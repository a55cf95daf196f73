#pragma once
// Closes the log file while the application is paused and reopens it on resume. On a
// pause it waits one frame and then the end of the next frame before closing, so lines
// of the pausing frame still reach the file. The runtime calls the three hooks on the
// main thread (OnApplicationPause from its pause/focus events, the other two from its
// frame loop).
namespace scrivora {

class TalvenFileLoggerCompanion {
public:
    static constexpr const char* kObjectName = "TalvenFileLoggerCompanion";

    void OnApplicationPause(bool paused);
    void OnNewFrame();
    void OnEndOfFrame();

    bool CloseIsPending() const { return step_ != Step::Idle; }

private:
    enum class Step { Idle, WaitingForNextFrame, WaitingForEndOfFrame };
    Step step_ = Step::Idle;
};

}  // namespace scrivora
