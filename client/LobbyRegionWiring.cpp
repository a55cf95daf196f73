// The lobby browser's regions of one client: the two the stored setting keeps, pinged through the relay list.
#include "client/LobbyRegionWiring.h"

#include <vector>

#include "app/ClientApp.h"
#include "client/OnlineServices.h"
#include "lobby/browse/LobbyRegionSetting.h"

namespace scrivora {

void ConnectLobbyRegions(LobbyRegionServices& region, ClientApp& app, OnlineServices& online) {
    region.preferences = &online.preferences;
    region.regionTable = [&app] {
        return std::vector<RegionTableEntry>{{ServerRegion::Global, app.Loc().GetLoc("UIKey.RegionGlobal"), true},
                                             {ServerRegion::ASIA, app.Loc().GetLoc("UIKey.RegionASIA"), true}};
    };
    region.pings = &online.lobby.pings;
    region.relays = &online.lobby.relays;
}

}  // namespace scrivora
