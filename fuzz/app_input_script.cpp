// Arbitrary text as the game's input script. Nothing may crash; a refusal says why, and
// what is taken stays inside the format's limits: time-outs, drag points in the 0..1
// square, shot names that stay inside the screenshot folder.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/testswitches/InputScript.h"
#include "app/testswitches/ScreenshotFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace scrivora;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto steps = ParseInputScript(text, error);
    const std::string safe = ScreenshotFolder::SafeName(text.substr(0, 80));
    if (safe.empty() || safe.size() > 64 || safe.front() == '.' || safe.find('/') != std::string::npos) std::abort();
    if (!steps) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (steps->empty() || steps->size() > kMaxScriptSteps) std::abort();
    for (const ScriptStep& step : *steps) {
        if (!(step.timeoutSeconds > 0 && step.timeoutSeconds <= kMaxStepTimeoutSeconds)) std::abort();
        if (step.verb == ScriptVerb::Shot && !IsSafeShotName(step.name)) std::abort();
        if (step.verb == ScriptVerb::Drag && (step.path.size() < 2 || step.path.size() > kMaxDragPoints)) std::abort();
        for (const auto p : step.path)
            if (!(p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1)) std::abort();
        (void)Describe(step);
    }
    return 0;
}
