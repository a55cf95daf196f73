#pragma once
// Fills the main menu's readiness sources from above the menus: the login (NetworkInit and
// its identity record), the version check and the relay list, with their change events.
#include "platform/runtime/Event.h"

namespace scrivora {

class NetworkInit;
class VersionCheckHandler;
class ZoLobbyRelaysHandler;
struct MenuReadinessSources;

// `loginEnd` is the client's own event for the login's end (NetworkInit has subscriptions only).
void ConnectMenuReadiness(MenuReadinessSources& state, NetworkInit& network, VersionCheckHandler& version,
                          ZoLobbyRelaysHandler& relays, platform::Event<>& loginEnd);

}  // namespace scrivora
