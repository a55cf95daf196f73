#pragma once
// The lobby slots' required seams of one client: the kick and report boxes, the report's
// chat line, the store profile page, the shown names, the placed characters and the trust
// icons. The lobby scene's build and the wiring census both connect a bag with it.
#include <functional>
#include <string>

#include "lobby/screen/LobbySlotSeams.h"

namespace scrivora {

class ClientApp;
class ICharacterViews;
class MatchContext;
class TrustManager;

struct LobbySlotWiringSources {
    ClientApp& app;
    // The client's match context: the name-hiding setting and the replacement names.
    MatchContext& match;
    TrustManager& trust;
    ICharacterViews& views;
    // The local player's relay user name, which is never replaced.
    std::function<std::string()> ownUserName;
    // A system line of the lobby's chat log.
    std::function<void(const std::string& text)> postSystemLine;
};

void ConnectLobbySlotSeams(LobbySlotSeams& seams, const LobbySlotWiringSources& sources);

}  // namespace scrivora
