#pragma once
// The names the lobby's slots show: a player who hides player names (the streamer's safety
// setting) sees every other player under a harmless replacement name, and offers no gift
// by name. Read at each call, so a change of the setting shows at the next refresh.
#include <functional>
#include <string>

#include "lobby/screen/LobbySlotSeams.h"

namespace scrivora {

class MatchContext;

// `match`: this client's match context, or none; `ownName`: the
// local player's relay user name, which is never replaced.
void InstallLobbySlotNames(LobbySlotSeams& seams, std::function<MatchContext*()> match,
                           std::function<std::string()> ownName);

}  // namespace scrivora
