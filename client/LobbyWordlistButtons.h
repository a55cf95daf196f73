#pragma once
// The lobby scene's word-list buttons (the screen's "ViewWordlist" and the settings window's
// "Wordlist") under one WordlistButtonDisabler with this client's settings state and its
// streaming questions.
//
//   PlaceWordlistButtonDisabler(screen, party, context.state);   // in every lobby scene build
//
// Main thread of the client only.
#include "lobby/screen/LobbyScreen.h"
#include "menus/mainmenu/WordlistButtonDisabler.h"

namespace scrivora {

WordlistButtonDisabler& PlaceWordlistButtonDisabler(LobbyScreen& screen, LobbyPartyContext& party,
                                                    MatchSettingsState& state);

}  // namespace scrivora
