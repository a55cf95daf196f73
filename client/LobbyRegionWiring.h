#pragma once
// Fills the lobby browser's region panel of one client: its stored region, the regions it
// offers with their localised names, and the relays it pings.
namespace scrivora {

class ClientApp;
struct LobbyRegionServices;
class OnlineServices;

void ConnectLobbyRegions(LobbyRegionServices& region, ClientApp& app, OnlineServices& online);

}  // namespace scrivora
