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
