#pragma once
// A debugging component: in every frame of a relay match it writes a short summary of the
// match to the log (players at the start, connected remote presences, the host from the
// match settings, and the active mode state's dump). Only while the relay connection is up
// and a relay match scene is active. Main thread only.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/runtime/Component.h"

namespace scrivora {

class GameSpecPlayer;
class ModeState;

// What the summary reads; the composition root (or the match framework) fills it.
struct MatchStateSources {
    std::function<bool()> relayConnected;     // the relay connection handler's IsConnected
    std::function<bool()> inRelayMatchScene;  // a relay match scene is active
    std::function<std::size_t()> playersAtStartOfGame;
    std::function<std::size_t()> remotePresenceCount;
    std::function<std::shared_ptr<GameSpecPlayer>()> hostFromGameSpec;  // none: no host named
    // The user name of the relay presence with that id; none without such a presence.
    std::function<std::optional<std::string>(const std::string& playerId)> presenceUserName;
    std::function<std::string()> ownPlayerId;
    std::function<const ModeState*()> activeModeState;
};

class LogMatchState final : public platform::Component {
public:
    void SetSources(MatchStateSources sources) { sources_ = std::move(sources); }
    // The summary lines; empty when there is nothing to log (not connected, no match scene).
    std::string Summary() const;
    void Log() const;

protected:
    void OnUpdate() override { Log(); }

private:
    MatchStateSources sources_;
};

}  // namespace scrivora
