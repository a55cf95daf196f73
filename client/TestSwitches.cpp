// The test switches: plays an input script through the main input and writes screenshots, on a
// headless screen of the shots' size.
#include "client/TestSwitches.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/testswitches/CapturingBackend.h"
#include "core/log/LogHelper.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/ui/Input.h"
#include "platform/ui/ScreenSettings.h"

namespace scrivora {

namespace {

// The headless screen: the size the window opens with.
constexpr int kHeadlessWidth = 1280;
// Make lays the widgets out at this size and Shoot rasterizes at it, so both places must keep
// using the same two constants.
constexpr int kHeadlessHeight = 720;

// Gives the whole script, or nullopt with the reason in error. The size is asked first, through
// the overload that reports by error code, so a missing file does not throw and an oversized one
// is refused before any of it is loaded. A file of exactly kMaxScriptBytes is still accepted.
std::optional<std::string> ReadScript(const std::string& file, std::string& error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = "cannot read the input script " + file + ": " + ec.message();
        return std::nullopt;
    }
    if (size > kMaxScriptBytes) {
        error = "the input script " + file + " is larger than 1 MiB";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Tests the file stream, not the text stream: copying an empty file marks only the latter as
    // failed, so an empty script gets through to the parser.
    if (!in) {
        error = "cannot read the input script " + file;
        return std::nullopt;
    }
    return text.str();
}

}  // namespace

TestSwitches::TestSwitches(platform::Runtime& runtime, std::shared_ptr<platform::FontLibrary> fonts)
    : runtime_(runtime), fonts_(std::move(fonts)) {}

TestSwitches::~TestSwitches() = default;

// A null result has two meanings, told apart by error: untouched when neither switch is on, filled
// when the script was refused.
std::unique_ptr<TestSwitches> TestSwitches::Make(const BootOptions& options, platform::Runtime& runtime,
                                                 MatchContext& match, std::shared_ptr<platform::FontLibrary> fonts,
                                                 std::string& error) {
    if (options.inputScript.empty() && options.screenshots.empty()) return nullptr;
    std::unique_ptr<TestSwitches> switches(new TestSwitches(runtime, std::move(fonts)));
    // The callbacks below capture this object by reference, which holds because it stays at one
    // heap address while the unique_ptr is handed on.
    TestSwitches& self = *switches;
    if (!options.screenshots.empty()) {
        self.folder_ = std::make_unique<ScreenshotFolder>(options.screenshots);
        // Only queues the shot. Drawing waits for AfterFrame, when the new step's screen has been
        // shown for a while.
        self.stepApplied_ = match.Round().localStepApplied.SubscribeScoped([&self](const ModeState& state) {
            self.due_.push_back({state.PhaseName(), kSettleFrames});
        });
    }
    if (!options.inputScript.empty()) {
        const auto text = ReadScript(options.inputScript, error);
        if (!text) return nullptr;
        std::string why;
        auto steps = ParseInputScript(*text, why);
        if (!steps) {
            error = "input script " + options.inputScript + ": " + why;
            return nullptr;
        }
        InputScriptRunner::TakeShot shot;
        // Without a folder the runner receives an empty function, so it has to cope with shot
        // steps that cannot be taken.
        if (self.folder_) shot = [&self](const std::string& name, std::string& why) { return self.Shoot(name, why); };
        self.script_ = std::make_unique<InputScriptRunner>(runtime, std::move(*steps), std::move(shot));
        LogHelper::Debug("[Script] playing " + options.inputScript);
    }
    // The screen the widgets are laid out on: headless, the size of the shots; a window
    // reports its own size each frame.
    platform::ScreenSettings::Main().SetSizePixels({kHeadlessWidth, kHeadlessHeight});
    return switches;
}

bool TestSwitches::BeforeFrame(platform::InputSource* windowInput) {
    // A failed script does not count as played out: it keeps the window's input shut off until the
    // caller acts on the exit code.
    if (!script_ || (script_->Finished() && !script_->Failed())) return false;  // played out: the window's again
    if (windowInput != nullptr) {
        std::vector<platform::InputEvent> dropped;  // the person at the window does not play along
        windowInput->TakeFrameEvents(dropped);
    }
    // Script time is seconds since this object was made, on a steady clock, so changes to the
    // system time do not shift the steps.
    const double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    script_->BeforeFrame(now);
    // The exit code doubles as a marker that the failure was printed, since this point is reached
    // again on each later frame.
    if (script_->Failed() && !exitCode_) {
        std::fprintf(stderr, "scrivora: input script failed: %s\n", script_->Failure().c_str());
        exitCode_ = kScriptFailedExit;
    }
    return true;
}

void TestSwitches::AfterFrame(platform::SceneRenderer* renderer, platform::RenderBackend* window) {
    // Kept for Shoot, which script steps also call and which takes no renderer of its own.
    renderer_ = renderer;
    window_ = window;
    for (auto it = due_.begin(); it != due_.end();) {
        // The count drops before the test, so an entry queued with 12 reads 11 after the first
        // call and is shot on the twelfth. Entries start with the same count, so they come due in
        // queue order.
        if (--it->framesLeft > 0) {
            ++it;
            continue;
        }
        std::string error;
        // A failed step shot is logged and dropped: it is not retried and does not set the exit
        // code.
        if (!Shoot(it->name, error)) LogHelper::Warn("[Screenshots] " + it->name + ": " + error);
        it = due_.erase(it);
    }
}

bool TestSwitches::Shoot(const std::string& name, std::string& error) {
    if (!folder_) {
        error = "no screenshot folder (--screenshots DIR)";
        return false;
    }
    std::optional<platform::RgbaImage> image;
    // With a window, the scene is rendered once more through a capturing wrapper around its
    // backend. If either pointer is null, the software path is used.
    if (renderer_ != nullptr && window_ != nullptr) {
        CapturingBackend capture(*window_);
        renderer_->Render(capture);
        image = capture.Take();
    } else {
        // The renderer is created on the first headless shot and reused, while the rasterizer is
        // new each time, so no pixels carry over.
        if (!headlessRenderer_) headlessRenderer_ = std::make_unique<platform::SceneRenderer>(fonts_);
        platform::SoftwareRasterizer screen(kHeadlessWidth, kHeadlessHeight);
        headlessRenderer_->Render(screen);
        image = screen.Image();
    }
    if (!image || image->Empty()) {
        error = "nothing was read back from the screen";
        return false;
    }
    if (!folder_->Write(*image, name, error)) return false;
    LogHelper::Debug("[Screenshots] wrote " + folder_->LastWritten().string());
    return true;
}

}  // namespace scrivora
