// Finds the match player an object sits under by walking its parents, and reaches the
// match's leave prompt.
#include "match/round/ZoPlayerOwnership.h"

#include "match/MatchContext.h"
#include "match/round/ZoPlayer.h"

namespace scrivora {

MatchPlayerOwnership ZoPlayerOwnershipOf(const platform::SceneObject& object) {
    const ZoPlayer* player = object.GetComponentInParent<ZoPlayer>(true);
    if (player == nullptr) return MatchPlayerOwnership::NoPlayer;
    if (!player->HasOwner()) return MatchPlayerOwnership::OwnerNotSet;
    return player->IsOwnedByLocalPlayer() ? MatchPlayerOwnership::LocalPlayer : MatchPlayerOwnership::OtherPlayer;
}

void ToggleLocalLeavePrompt(MatchContext& match) {
    if (ZoPlayer* player = match.Round().localPlayer) player->ForwardDCPromptToggle();
}

}  // namespace scrivora
