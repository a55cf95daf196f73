// Runs the round framework's reset hooks over a copy, since a hook may remove itself.
#include "match/round/RoundSession.h"

#include <exception>

#include "core/log/LogHelper.h"

namespace scrivora {

void RoundSession::RunResetHooks() {
    // A copy: a hook may remove itself (its store going away while it resets).
    const std::vector<ResetHook> hooks = resetHooks_;
    for (const ResetHook& hook : hooks) {
        try {
            if (hook.reset) hook.reset();
        } catch (const std::exception& error) {
            LogHelper::Exception(error, "Resetting " + hook.name);
        }
    }
}

}  // namespace scrivora
