// The match summary's sources of one client.
#include "client/MatchStateLogWiring.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/ClientApp.h"
#include "app/reports/LogMatchState.h"
#include "client/LobbyFlow.h"
#include "match/MatchContext.h"
#include "match/round/RoundManager.h"
#include "net/client/SkiffMatch.h"
#include "net/sync/MatchSyncController.h"

namespace scrivora {

// Four of the sources copy `lobby` and call it every time they are asked. The flow's pointer must
// not be stored, since the flow can come and go while the log lives on.
LogMatchState& PlaceMatchStateLog(ClientApp& app, MatchContext& match, std::function<LobbyFlow*()> lobby) {
    MatchStateSources sources;
    sources.relayConnected = [lobby] {
        LobbyFlow* flow = lobby();
        return flow != nullptr && flow->Match().Handler().IsConnected();
    };
    sources.inRelayMatchScene = [&app] { return app.Scenes().IsInP2PGameScene(); };
    sources.playersAtStartOfGame = [&match] {
        const MatchSyncController* controller = match.ClientMatch().running;
        // Counts 0 both when no controller is running and when the running one has no GameSpec
        // yet; each is checked before the list is touched.
        return controller != nullptr && controller->GameSpec ? controller->GameSpec->PlayersAtStartOfGame.size()
                                                             : std::size_t{0};
    };
    sources.remotePresenceCount = [lobby] {
        LobbyFlow* flow = lobby();
        return flow != nullptr ? flow->Match().RemotePlayers().size() : std::size_t{0};
    };
    sources.hostFromGameSpec = [&match]() -> std::shared_ptr<GameSpecPlayer> {
        const MatchSyncController* controller = match.ClientMatch().running;
        // Null means either that no match is running or that the controller found no host.
        return controller != nullptr ? controller->GetSyncdHostPlayerFromGameSpec() : nullptr;
    };
    sources.presenceUserName = [lobby](const std::string& id) -> std::optional<std::string> {
        LobbyFlow* flow = lobby();
        if (flow == nullptr) return std::nullopt;
        const auto presence = flow->Match().PresenceFromId(id);
        // The name is copied out of the presence, so the result does not depend on it afterwards.
        // An unknown id gives nullopt, the same as a missing lobby flow.
        return presence ? std::optional<std::string>(presence->Username) : std::nullopt;
    };
    sources.ownPlayerId = [lobby] {
        LobbyFlow* flow = lobby();
        // The local player can be missing while the flow exists, so both are tested; either way
        // the id is an empty string.
        if (flow == nullptr || !flow->Match().LocalPlayer()) return std::string();
        return flow->Match().LocalPlayer()->PlayfabUserId;
    };
    sources.activeModeState = [&match]() -> const ModeState* {
        RoundManager* round = match.Round().activeRoundManager;
        // Hands out a borrowed pointer that is fetched anew on each call; it should not be held
        // across calls.
        return round != nullptr ? round->GetActiveModeState() : nullptr;
    };
    // Each call adds another component, so call this once per client. The persistent object holds
    // the component, and the returned reference is good as long as that one exists.
    auto* log = app.Persistent()->AddComponent<LogMatchState>();
    log->SetSources(std::move(sources));
    return *log;
}

void ListMatchStateLogWiring(const LogMatchState* log, WiringGaps& gaps) {
    // A log that was never placed reports nothing, instead of counting every source as a gap.
    if (log == nullptr) return;
    const MatchStateSources& s = log->Sources();
    // Lists the sources by hand: one added to MatchStateSources must be added here to show up in
    // the census.
    gaps.Check(s.relayConnected, s.inRelayMatchScene, s.playersAtStartOfGame, s.remotePresenceCount, s.hostFromGameSpec,
               s.presenceUserName, s.ownPlayerId, s.activeModeState);
}

}  // namespace scrivora
