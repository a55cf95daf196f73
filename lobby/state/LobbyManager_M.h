#pragma once
// The lobby controller of the phone's lobby scene. It runs the controller unchanged: what
// differs on a phone (the black cover at a Sync start, no desktop host override) follows
// the hooks' isMobile, which the phone scene sets. A class of its own so that the phone
// scene's controller can be found and told apart. Main thread only.
#include "lobby/state/LobbyManager.h"

namespace scrivora {

class LobbyManager_M final : public LobbyManager {
public:
    LobbyManager_M(LobbyConnectionHandler& connection, LobbyPartyContext& party, platform::KeyValueStore& preferences,
                   ILobbyManagerScreen* screen, LobbyRouterPartners partners = {}, LobbyManagerHooks hooks = {})
        : LobbyManager(connection, party, preferences, screen, std::move(partners), PhoneHooks(std::move(hooks))) {}

private:
    static LobbyManagerHooks PhoneHooks(LobbyManagerHooks hooks) {
        hooks.isMobile = true;
        return hooks;
    }
};

}  // namespace scrivora
