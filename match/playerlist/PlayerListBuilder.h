#pragma once
// Builds the player lists in code, as the match scenes carry them: the desktop list
// (PlayerListScreen_D, cards in a scaling grid, a close button for the host and one for
// the others) or, with GlobalVars::IsMobile(), the phone list (PlayerListScreen_M with
// big, medium and small cards). Object names: "PlayerList.CloseHost",
// "PlayerList.CloseClient"; a card's buttons "Mute", "Unmute", "Kick".
//
//   auto& wait = BuildPlayerListScreen(canvas, PlayerListScreen::UseCase::WaitScreen, services);
//
// Main thread only.
#include "match/playerlist/PlayerListCards_M.h"
#include "match/playerlist/PlayerListScreen.h"

namespace scrivora {

PlayerListScreen& BuildPlayerListScreen(platform::SceneObject& canvasRoot, PlayerListScreen::UseCase type,
                                        PlayerListServices services, PhonePlayerViewer viewer = {});

}  // namespace scrivora
