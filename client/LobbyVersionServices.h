#pragma once
// The version gate's requests through the lobby service client: "/liveVersion/<endpoint>"
// with the client's address rotation, and the retry budget from its number of addresses.
#include "app/startup/VersionCheckHandler.h"
#include "lobby/LobbyServiceClient.h"

namespace scrivora {

VersionCheckServices LobbyVersionServices(LobbyServiceClient& client, int addressCount);

}  // namespace scrivora
