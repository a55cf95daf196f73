#pragma once
// The lobby browser's filter bar built in code: the eight lobby filters in one row (game
// mode, modifier, word list, draw time, host, players, lobby name, minimum trust), each a
// header; the text filters keep their field under the header, the others open a panel
// below it. Object names and sibling order are stable: the filters store their values
// under them.
#include "app/text/Localisation.h"
#include "menus/lobbies/LobbyFilterManager.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

// Builds the controls under `bar` and hands them to `filters`.
void BuildLobbyFilterBar(platform::SceneObject& bar, LobbyFilterManager& filters, Localisation* loc);

}  // namespace scrivora
