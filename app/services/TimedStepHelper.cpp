// Runs timed steps for code without a component, tagged so a unique step is not started twice;
// removing one leaves a later step of the same tag alone.
#include "app/services/TimedStepHelper.h"

#include "core/log/LogHelper.h"

namespace scrivora {
namespace {

platform::TimedStep RunThen(platform::TimedStep step, std::function<void()> onComplete, std::function<void()> onEnd) {
    co_await std::move(step);
    if (onComplete) onComplete();
    if (onEnd) onEnd();
}

}  // namespace

platform::StepHandle TimedStepHelper::DoTimedStep(platform::TimedStep step, std::function<void()> onComplete) {
    return StartStep(RunThen(std::move(step), std::move(onComplete), {}));
}

bool TimedStepHelper::IsRegistered(const std::string& tag) const {
    const auto it = currentTimedSteps_.find(tag);
    return it != currentTimedSteps_.end() && (it->second.starting || it->second.handle.IsRunning());
}

platform::StepHandle TimedStepHelper::DoTimedStepUnique(platform::TimedStep step, const std::string& tag,
                                                        std::function<void()> onComplete) {
    if (IsRegistered(tag)) {
        LogHelper::DevLog("Timed step '" + tag + "' is still running; the new request is ignored");
        return {};
    }
    const std::uint64_t generation = ++nextGeneration_;
    currentTimedSteps_[tag] = Registration{generation, {}, true};
    // Removes only this registration: a later one under the same tag stays.
    auto unregister = [this, tag, generation] {
        const auto it = currentTimedSteps_.find(tag);
        if (it != currentTimedSteps_.end() && it->second.generation == generation) currentTimedSteps_.erase(it);
    };
    platform::StepHandle handle = StartStep(RunThen(std::move(step), std::move(onComplete), unregister));
    const auto it = currentTimedSteps_.find(tag);
    if (it != currentTimedSteps_.end() && it->second.generation == generation) {
        it->second.handle = handle;
        it->second.starting = false;
    }
    return handle;
}

}  // namespace scrivora
