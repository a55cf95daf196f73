// Raises the language change a second time two frames later, for layouts that settle late.
#include "app/text/LanguageChangeEcho.h"

#include "platform/runtime/StepAwaitables.h"

namespace scrivora {
namespace {

platform::TimedStep RaiseAfterTwoFrames(std::function<void()> raise) {
    co_await platform::WaitFrames(2);
    raise();
}

}  // namespace

bool StartRaiseAfterTwoFrames(platform::Component& host, std::function<void()> raise) {
    if (!host.IsActiveAndEnabled()) return false;
    return !host.StartStep(RaiseAfterTwoFrames(std::move(raise))).Record().expired();
}

}  // namespace scrivora
