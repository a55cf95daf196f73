// Reads and writes the selected region by name; unknown names read as the default.
#include "lobby/browse/ServerRegionSetting.h"

#include "app/settings/MenuSettingKeys.h"

namespace scrivora {

ServerRegion ServerRegionSetting::Read(const platform::KeyValueStore& store) {
    const auto name = store.GetString(MenuSettingKeys::ServerRegionLimiter);
    if (name && *name == ServerRegionName(ServerRegion::ASIA)) return ServerRegion::ASIA;
    return ServerRegion::Global;
}

void ServerRegionSetting::Write(platform::KeyValueStore& store, ServerRegion region) {
    store.SetString(MenuSettingKeys::ServerRegionLimiter, std::string(ServerRegionName(region)));
}

}  // namespace scrivora
