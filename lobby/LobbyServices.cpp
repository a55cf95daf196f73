#include "lobby/LobbyServices.h"

namespace scrivora {

namespace {

// The device login goes to the first service address (the local services' only one).
std::string LoginAddress(const LobbyServiceSettings& settings) {
    return settings.addresses.empty() ? std::string() : settings.addresses.front();
}

}  // namespace

LobbyServices::LobbyServices(LobbyServicesDependencies d)
    : addresses(d.settings, d.preferences),
      identity(d.http, d.preferences, LoginAddress(d.settings)),
      client(d.http, addresses, identity, d.stepOwner),
      relays(client, pings, identity, std::move(d.relayHooks), std::move(d.developer)) {}

void LobbyServices::Start(std::function<void(bool)> onLoggedIn) {
    identity.Login(std::move(onLoggedIn));
    relays.FetchRelayData();
}

}  // namespace scrivora
