// The router's scene partner every mode shares: pauses with this peer's host and connection flags.
#include "match/round/MatchScenePartner.h"

#include "match/round/LeaveGameHelper.h"
#include "match/round/RoundManager.h"
#include "net/sync/MatchSyncController.h"

namespace scrivora {

void MatchScenePartner::SetPauseLocally(const PauseChange& change) {
    const auto* controller = roundManager_.MatchSyncController();
    const bool connected = controller != nullptr && controller->Match().IsConnected();
    const bool host = controller != nullptr && controller->IsHost();
    roundManager_.Match().Pause().SetPauseLocally(change.paused, change.showVisuals, change.reason, host, connected);
}

void MatchScenePartner::ReturnLobby() { LeaveGameHelper::ReturnLobby(roundManager_.Match()); }
void MatchScenePartner::ReturnLobbyByHost() { LeaveGameHelper::ReturnLobbyByHost(roundManager_.Match()); }

}  // namespace scrivora
