// Builds the small timed steps for waits, frame counts, conditions and retries; an empty action
// finishes inside the start call.
#include "core/MiscFunctions.h"

#include <algorithm>
#include <utility>

#include "platform/runtime/FileHelper.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

using platform::TimedStep;

// The step takes the action by value, so the action lives in the step's own state across the wait
// and the caller's copy may go away meanwhile.
TimedStep MiscFunctions::WaitThenDo(float waitSec, Action then, bool useRealTime) {
    if (!then) co_return;
    if (useRealTime) {
        co_await platform::WaitRealSeconds(waitSec);
    } else {
        co_await platform::WaitSeconds(waitSec);
    }
    then();
}

TimedStep MiscFunctions::WaitEndOfFrameThenDo(Action then) {
    if (!then) co_return;
    co_await platform::EndOfFrame();
    then();
}

TimedStep MiscFunctions::WaitNFramesThenDo(int nrOfFrames, Action then) {
    if (!then) co_return;
    // Each pass waits for one end of frame: with 3 the action runs at the third. With 0 or a
    // negative count the loop is skipped, so the action runs inside the start call.
    for (int i = 0; i < nrOfFrames; ++i) co_await platform::EndOfFrame();
    then();
}

TimedStep MiscFunctions::WaitUntilThenDo(Condition condition, Action then) {
    if (!then) co_return;
    // An empty condition counts as already met, and the action runs at once. The condition can be
    // moved because it is not used again here.
    if (condition) co_await platform::WaitUntil(std::move(condition));
    then();
}

// Checking on both sides of the run means a condition that already holds runs nothing, and one met
// by a run ends the step without a last pause. If the second run meets it, the order is check,
// run, check, pause, check, run, check, end. With an empty condition the loop goes on until the
// step is stopped.
TimedStep MiscFunctions::RepeatUntil(Action doUntil, Condition condition, float pauseBetween) {
    for (;;) {
        if (condition && condition()) co_return;
        if (doUntil) doUntil();
        if (condition && condition()) co_return;
        co_await platform::WaitRealSeconds(pauseBetween);
    }
}

void MiscFunctions::FlipFlop(platform::Component* m) {
    if (m == nullptr) return;
    // The order matters: the component ends enabled, even if it was disabled before the call.
    m->SetEnabled(false);
    m->SetEnabled(true);
}

void MiscFunctions::FlipFlop(platform::SceneObject* go) {
    if (go == nullptr) return;
    go->SetActive(false);
    go->SetActive(true);
}

void MiscFunctions::SetActiveIfPresent(platform::SceneObject* go, bool active) {
    if (go != nullptr) go->SetActive(active);
}

void MiscFunctions::SetActiveIfPresent(platform::Component* c, bool active) {
    if (c != nullptr) c->Object().SetActive(active);
}

void MiscFunctions::StopTimedStepIfPresent(const platform::Handle<platform::Component>& timedStepHost,
                                           platform::StepHandle& c) {
    platform::Component* host = timedStepHost.Get();
    if (host == nullptr) return;
    // A handle whose record is gone has nothing left to stop, but it is still cleared below.
    if (c.Record().lock()) host->StopStep(c);
    c.Reset();
}

const std::vector<char>& MiscFunctions::InvalidFilenameChars() {
    static const std::vector<char> chars = [] {
        const std::string_view platformChars = platform::FileHelper::InvalidFileNameChars();
        return std::vector<char>(platformChars.begin(), platformChars.end());
    }();
    return chars;
}

std::string MiscFunctions::GetSupportedFilename(std::string_view org) {
    const auto& invalid = InvalidFilenameChars();
    std::string out;
    out.reserve(org.size());
    for (char ch : org) {
        // Forbidden characters are dropped, not replaced: if ':' is forbidden, "a:b" becomes "ab".
        // Different names can therefore end up equal, and a name made only of forbidden characters
        // becomes empty.
        if (std::find(invalid.begin(), invalid.end(), ch) == invalid.end()) out.push_back(ch);
    }
    return out;
}

void ComponentExt::SafeStopTimedStep(platform::Component* mb, const platform::StepHandle& c) {
    if (mb == nullptr || !c.Record().lock()) return;
    mb->StopStep(c);
}

}  // namespace scrivora
