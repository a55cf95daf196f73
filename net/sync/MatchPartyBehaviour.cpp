// The networked match objects' base: owner, host test and settings.
#include "net/sync/MatchPartyBehaviour.h"

#include <stdexcept>

namespace scrivora {

// Answers host and ownership questions through the client's running controller, looked up anew on
// each call, so the answers change as a controller comes or goes. Init records the owner and
// OnStarted picks the start step from it, so Init has to run first.
bool MatchPartyBehaviour::IsHost() const {
    const auto* controller = MatchSyncController();
    return controller != nullptr && controller->IsHost();
}

const std::shared_ptr<GameSpec>& MatchPartyBehaviour::GameSpec() const {
    const auto* controller = MatchSyncController();
    if (controller == nullptr) throw std::logic_error("MatchPartyBehaviour::GameSpec needs a match controller");
    return controller->GameSpec;
}

bool MatchPartyBehaviour::IsOwnedByLocalPlayer() const {
    const auto* controller = MatchSyncController();
    if (controller == nullptr) return false;
    const std::string local = controller->Match().LocalPlayerId();
    // An unowned object has an empty owner id, which an empty local id would otherwise match.
    return !local.empty() && local == ObjectOwnerPlayfabUserId;
}

void MatchPartyBehaviour::Init(const std::shared_ptr<GameSpecPlayer>& ownerSpecPlayer) {
    ObjectOwnerPlayfabUserId = ownerSpecPlayer ? ownerSpecPlayer->PlayfabUserId : std::string();
    AssocSpecPlayer = ownerSpecPlayer;
}

void MatchPartyBehaviour::OnStarted() {
    if (!HasOwner()) return;
    if (IsOwnedByLocalPlayer()) {
        OnStartLocalClient();
    } else {
        OnStartRemoteClient();
    }
}

}  // namespace scrivora
