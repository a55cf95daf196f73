#pragma once
// The round framework's "static" values of one client: the active round manager, the
// local player object, the own-disconnect flag, the restoration tasks still outstanding
// after a reconnect, the hooks of the services outside the framework and the reset hooks
// that each match-lifetime store registers. The client's MatchContext holds one, so two
// peers in one process never share them. Main thread only.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "match/round/MatchRoundHooks.h"
#include "net/sync/MatchRouterPartners.h"
#include "platform/runtime/Event.h"

namespace scrivora {

class RoundManager;
class ZoPlayer;

class RoundSession {
public:
    using ResetHookId = std::uint64_t;

    MatchRoundHooks hooks;

    // The round manager of the match scene, or null (none exists, or it was destroyed).
    RoundManager* activeRoundManager = nullptr;
    // The local player's object of the running match, or null.
    ZoPlayer* localPlayer = nullptr;
    // The local relay connection ended and no mode state was applied since.
    bool isDisconnected = false;
    // The syncs a reconnected player still waits for.
    std::set<RestorationTasks> restorationTasks;
    // Raised by the local player's object once it has applied a state that starts a new
    // step of the match (a phase, a turn, a slide of the presentation), with that state.
    platform::Event<const ModeState&> localStepApplied;

    // A store that lives for one match registers how it is emptied; ResetData runs every
    // hook in registration order. Remove the hook before the store goes.
    ResetHookId AddResetHook(std::string name, std::function<void()> reset) {
        resetHooks_.push_back({++lastHookId_, std::move(name), std::move(reset)});
        return lastHookId_;
    }
    void RemoveResetHook(ResetHookId id) {
        std::erase_if(resetHooks_, [id](const ResetHook& hook) { return hook.id == id; });
    }
    // Runs the reset hooks; a failing one is logged and the others still run.
    void RunResetHooks();
    std::vector<std::string> ResetHookNames() const {
        std::vector<std::string> names;
        for (const ResetHook& hook : resetHooks_) names.push_back(hook.name);
        return names;
    }

private:
    struct ResetHook {
        ResetHookId id = 0;
        std::string name;
        // Optional: the store's reset given to AddResetHook (always set there).
        OptionalHook<void()> reset;
    };
    std::vector<ResetHook> resetHooks_;
    ResetHookId lastHookId_ = 0;
};

}  // namespace scrivora
