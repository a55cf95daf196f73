#pragma once
// One client's lobby objects, built in the order they depend on each other, for the client
// context to own: the address state, the service client, the pings of the relay choice
// (over the application frame's ping service) and the relay handler. The identity is the
// accounts layer's login, which the composition root hands in.
#include <functional>
#include <string>

#include "lobby/LobbyHooks.h"
#include "lobby/LobbyServiceAddresses.h"
#include "lobby/LobbyServiceClient.h"
#include "lobby/PingHelperRelayPings.h"
#include "lobby/ZoLobbyRelaysHandler.h"

namespace scrivora {

struct LobbyServicesDependencies {
    platform::HttpClient& http;
    platform::KeyValueStore& preferences;
    // Owns the requests' timed steps: a component on an object that lives across scenes.
    platform::Component& stepOwner;
    // Who is logged in: the session ticket the requests carry.
    const SessionTicketSource& identity;
    // The client's ping service, which the relay choice measures relays with.
    PingHelper& pings;
    LobbyServiceSettings settings;
    ZoLobbyRelaysHandler::Hooks relayHooks;
    RelayHandlerSettings developer{};
};

class LobbyServices {
public:
    explicit LobbyServices(LobbyServicesDependencies dependencies);

    // Fetches the relay list (again on every entry into the main menu).
    void Start();

    LobbyServiceAddresses addresses;
    LobbyServiceClient client;
    PingHelperRelayPings pings;
    ZoLobbyRelaysHandler relays;
};

}  // namespace scrivora
