#pragma once
// The host's lobby player limit, the "lobbylimit" setting: read clamped to 4..16, 16 when
// unset. Admission reads it; the limit widgets write it.
#include "platform/runtime/KeyValueStore.h"

namespace scrivora {

struct LobbyPlayerLimitSetting {
    static constexpr const char* Key = "lobbylimit";
    static constexpr int Min = 4;
    static constexpr int Max = 16;

    static int Read(const platform::KeyValueStore& store);
    static void Write(platform::KeyValueStore& store, int limit);
};

}  // namespace scrivora
