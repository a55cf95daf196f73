#pragma once
// One client's lobby objects, built in the order they depend on each other, for the client
// context to own: the address state, the identity (the device-login stand-in until the
// accounts layer), the service client, the ping hook (stand-in until the application
// frame's ping service) and the relay handler.
#include <functional>
#include <string>

#include "lobby/DeviceLoginIdentity.h"
#include "lobby/LobbyHooks.h"
#include "lobby/LobbyServiceAddresses.h"
#include "lobby/LobbyServiceClient.h"
#include "lobby/ZoLobbyRelaysHandler.h"

namespace scrivora {

struct LobbyServicesDependencies {
    platform::HttpClient& http;
    platform::KeyValueStore& preferences;
    // Owns the requests' timed steps: a component on an object that lives across scenes.
    platform::Component& stepOwner;
    LobbyServiceSettings settings;
    ZoLobbyRelaysHandler::Hooks relayHooks;
    RelayHandlerSettings developer{};
};

class LobbyServices {
public:
    explicit LobbyServices(LobbyServicesDependencies dependencies);

    // Logs the device in and fetches the relay list.
    void Start(std::function<void(bool loggedIn)> onLoggedIn = {});

    LobbyServiceAddresses addresses;
    DeviceLoginIdentity identity;
    LobbyServiceClient client;
    NoRelayPings pings;
    ZoLobbyRelaysHandler relays;
};

}  // namespace scrivora
