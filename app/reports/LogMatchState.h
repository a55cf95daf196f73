#pragma once
// A debugging component: in every frame of a relay match it writes a short summary of the
// match to the log (players at the start, connected remote presences, the host from the
// match settings, and the active mode state's dump). Only while the relay connection is up
// and a relay match scene is active. Main thread only.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "core/RequiredHook.h"
#include "platform/runtime/Component.h"

namespace scrivora {

class GameSpecPlayer;
class ModeState;

// What the summary reads of the relay match and the round framework; the composition root
// fills it (client/MatchStateLogWiring). Required: without them the summary says nothing.
struct MatchStateSources {
    // The relay connection handler's IsConnected.
    RequiredHook<bool()> relayConnected{"MatchStateSources", "relayConnected"};
    RequiredHook<bool()> inRelayMatchScene{"MatchStateSources", "inRelayMatchScene"};
    RequiredHook<std::size_t()> playersAtStartOfGame{"MatchStateSources", "playersAtStartOfGame"};
    RequiredHook<std::size_t()> remotePresenceCount{"MatchStateSources", "remotePresenceCount"};
    // None: the match settings name no host.
    RequiredHook<std::shared_ptr<GameSpecPlayer>()> hostFromGameSpec{"MatchStateSources", "hostFromGameSpec"};
    // The user name of the relay presence with that id; none without such a presence.
    RequiredHook<std::optional<std::string>(const std::string& playerId)> presenceUserName{"MatchStateSources",
                                                                                           "presenceUserName"};
    RequiredHook<std::string()> ownPlayerId{"MatchStateSources", "ownPlayerId"};
    // Null while no round manager runs a mode.
    RequiredHook<const ModeState*()> activeModeState{"MatchStateSources", "activeModeState"};
};

class LogMatchState final : public platform::Component {
public:
    void SetSources(MatchStateSources sources) { sources_ = std::move(sources); }
    const MatchStateSources& Sources() const { return sources_; }
    // The summary lines; empty when there is nothing to log (not connected, no match scene).
    std::string Summary() const;
    void Log() const;

protected:
    void OnUpdate() override { Log(); }

private:
    MatchStateSources sources_;
};

}  // namespace scrivora
