// Reads the lobby player limit clamped to 4..16 and writes it.
#include "lobby/sync/LobbyPlayerLimit.h"

#include <algorithm>

namespace scrivora {

int LobbyPlayerLimitSetting::Read(const platform::KeyValueStore& store) {
    return std::clamp(store.GetInt(Key).value_or(Max), Min, Max);
}

void LobbyPlayerLimitSetting::Write(platform::KeyValueStore& store, int limit) {
    store.SetInt(Key, std::clamp(limit, Min, Max));
}

}  // namespace scrivora
