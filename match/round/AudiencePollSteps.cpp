// The modifier vote's per-second coroutine, shared by the modes that stream.
#include "match/round/AudiencePollSteps.h"

namespace scrivora {

platform::TimedStep ModifierVoteTicks(std::function<bool()> voting, std::function<void()> tick,
                                      std::function<void()> evaluate, std::int32_t seconds) {
    if (!voting()) co_return;
    for (std::int32_t elapsed = 0;;) {
        co_await platform::WaitSeconds(1.0);
        if (!voting()) co_return;
        elapsed += 1;
        if (seconds - elapsed < 0) {
            evaluate();
            co_return;
        }
        tick();
    }
}

}  // namespace scrivora
