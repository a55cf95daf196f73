// Forwards the Sync scene's menu buttons to the local player's leave prompt, doing nothing without
// one.
#include "modes/sync/stage/ProxyMenuToLocalPlayer.h"

#include "match/round/ZoPlayer.h"

namespace scrivora {

void ProxyMenuToLocalPlayer::ToggleMenu() {
    if (ZoPlayer* player = ZoPlayer::LocalPlayer()) player->ForwardDCPromptToggle();
}

void ProxyMenuToLocalPlayer::CancelMenu() {
    if (ZoPlayer* player = ZoPlayer::LocalPlayer()) player->ForwardCancelDCPrompt();
}

}  // namespace scrivora
