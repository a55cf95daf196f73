// Builds one client's lobby objects in dependency order.
#include "lobby/LobbyServices.h"

namespace scrivora {

LobbyServices::LobbyServices(LobbyServicesDependencies d)
    : addresses(d.settings, d.preferences),
      client(d.http, addresses, d.identity, d.stepOwner),
      pings(d.pings),
      relays(client, pings, d.identity, std::move(d.relayHooks), std::move(d.developer)) {}

void LobbyServices::Start() { relays.FetchRelayData(); }

}  // namespace scrivora
