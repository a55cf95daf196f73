#pragma once
// Plays an input script (InputScript.h) on one client through the client's main input, as
// a player's mouse and keyboard would: before each frame it starts the next step once the
// last one's events are played out, and hands the frame's scripted events to the input.
// A step that names a widget waits, up to its time-out, until the widget is shown (and, for
// a control, usable), found as the bots find theirs (ShownWidgets.h). Every step
// is logged as it starts ("[Script] line 7: click Ready"); typed text is not, since a
// script may sign up with a password. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "app/testswitches/InputScript.h"
#include "platform/runtime/Callback.h"
#include "platform/ui/InputSource.h"

namespace scrivora::platform {
class Runtime;
}  // namespace scrivora::platform

namespace scrivora {

class InputScriptRunner {
public:
    // Writes a screenshot named `name`; false with the reason in `error` when it could not.
    using TakeShot = Callback<bool(const std::string& name, std::string& error)>;

    InputScriptRunner(platform::Runtime& runtime, std::vector<ScriptStep> steps, TakeShot takeShot);

    // Before each frame, with the seconds since the script started.
    void BeforeFrame(double now);

    bool Finished() const { return next_ >= steps_.size() && script_.FramesLeft() == 0; }
    bool Failed() const { return !failure_.empty(); }
    // "line 7: click Ready: no usable widget 'Ready' within 10 s".
    const std::string& Failure() const { return failure_; }

private:
    // Starts step `next_` when it can; false while it waits for its widget.
    bool TryStart(const ScriptStep& step, std::string& error);
    void Fail(const ScriptStep& step, const std::string& why);

    platform::Runtime& runtime_;
    std::vector<ScriptStep> steps_;
    TakeShot takeShot_;
    platform::ScriptedInputSource script_;
    std::size_t next_ = 0;
    double stepSince_ = -1;  // when the waiting step began; negative: not yet
    std::string failure_;
};

}  // namespace scrivora
