#pragma once
// The game executable's test switches, both off by default: `--input-script FILE` plays a
// list of input steps on the window through the client's main input (in place of the
// window's own), and `--screenshots DIR` writes one PNG read back from the window each
// time the local player has applied a state that starts a new step of a match, named by
// order and the state's phase ("07-Drawing.png"), a few frames later so the step's screen
// has settled; the script's shot steps go to the same folder in the same order. Headless,
// the screen is drawn for a shot by the software renderer. Main thread only.
//
//   auto switches = TestSwitches::Make(options, runtime, composition.Match(), fonts, error);
//   each frame:  switches->BeforeFrame(window ? &window->Input() : nullptr);  // in place of the input update
//                runtime.RunFrame(); renderer.Render(...);
//                switches->AfterFrame(window ? &renderer : nullptr, window ? &window->Backend() : nullptr);
//                if (switches->ExitCode()) quit with it;
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "app/Bootstrap.h"
#include "app/testswitches/InputScriptRunner.h"
#include "app/testswitches/ScreenshotFolder.h"
#include "match/MatchContext.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/SceneRenderer.h"
#include "platform/runtime/Event.h"

namespace scrivora {

class TestSwitches {
public:
    // Exit code of a run whose script step failed.
    static constexpr int kScriptFailedExit = 3;
    // Frames between a new step and its screenshot.
    static constexpr int kSettleFrames = 12;

    // None when neither switch is on, or (the reason in `error`) when the script cannot be
    // read or is refused.
    static std::unique_ptr<TestSwitches> Make(const BootOptions& options, platform::Runtime& runtime,
                                              MatchContext& match, std::shared_ptr<platform::FontLibrary> fonts,
                                              std::string& error);
    ~TestSwitches();

    // Before the frame: while a script plays, the frame's input is the script's and what
    // the window reported is dropped (true); otherwise nothing (false: the caller feeds the
    // window's input), so a person takes over once the script has played out.
    bool BeforeFrame(platform::InputSource* windowInput);
    // After the frame was drawn: the screenshots due now. `renderer` and `window` are the
    // window's (null headless).
    void AfterFrame(platform::SceneRenderer* renderer, platform::RenderBackend* window);
    // Set once the run should end: kScriptFailedExit after a failed step.
    std::optional<int> ExitCode() const { return exitCode_; }
    bool ScriptFinished() const { return script_ && script_->Finished(); }

private:
    TestSwitches(platform::Runtime& runtime, std::shared_ptr<platform::FontLibrary> fonts);
    // Draws the screen now and writes it under `name`.
    bool Shoot(const std::string& name, std::string& error);

    platform::Runtime& runtime_;
    std::shared_ptr<platform::FontLibrary> fonts_;
    std::unique_ptr<InputScriptRunner> script_;
    std::unique_ptr<ScreenshotFolder> folder_;
    platform::Event<const ModeState&>::Scoped stepApplied_;
    struct Due {
        std::string name;
        int framesLeft = 0;
    };
    std::deque<Due> due_;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    platform::SceneRenderer* renderer_ = nullptr;  // the window's, for the current frame
    platform::RenderBackend* window_ = nullptr;
    std::unique_ptr<platform::SceneRenderer> headlessRenderer_;
    std::optional<int> exitCode_;
};

}  // namespace scrivora
