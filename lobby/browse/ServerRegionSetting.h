#pragma once
// The player's selected lobby region, "serverRegionLimiterNew", stored by its name. Only
// Global and ASIA read back (any other stored name reads as Global), so the region panel
// offers only those two: no choice silently turns into Global.
#include "lobby/LobbyModels.h"
#include "platform/runtime/KeyValueStore.h"

namespace scrivora {

struct ServerRegionSetting {
    static ServerRegion Read(const platform::KeyValueStore& store);
    static void Write(platform::KeyValueStore& store, ServerRegion region);
    // The regions the stored setting keeps.
    static bool Admits(ServerRegion region) { return region == ServerRegion::Global || region == ServerRegion::ASIA; }
};

}  // namespace scrivora
