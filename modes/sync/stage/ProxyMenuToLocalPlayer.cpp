// Forwards the Sync scene's menu buttons to its match's local player's leave prompt, doing nothing
// without one.
#include "modes/sync/stage/ProxyMenuToLocalPlayer.h"

#include "match/round/RoundManager.h"
#include "match/round/ZoPlayer.h"

namespace scrivora {

ProxyMenuToLocalPlayer::ProxyMenuToLocalPlayer(RoundManager& roundManager) : roundManager_(&roundManager) {}

void ProxyMenuToLocalPlayer::ToggleMenu() {
    const RoundManager* rm = roundManager_.Get();
    if (ZoPlayer* player = rm != nullptr ? rm->LocalPlayer() : nullptr) player->ForwardDCPromptToggle();
}

void ProxyMenuToLocalPlayer::CancelMenu() {
    const RoundManager* rm = roundManager_.Get();
    if (ZoPlayer* player = rm != nullptr ? rm->LocalPlayer() : nullptr) player->ForwardCancelDCPrompt();
}

}  // namespace scrivora
