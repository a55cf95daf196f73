#pragma once
// Persisted counts of finished games per mode and of battle-royale wins. The modes add
// one when a game ends; quests and avatar unlocks read them. Over one client's
// preference store; main thread only.
#include <array>
#include <cstdint>

#include "platform/runtime/KeyValueStore.h"

namespace scrivora {

class GamesPlayedTracker {
public:
    static constexpr const char* GamesFinished_Chain = "GamesFinished_Chain";
    static constexpr const char* GamesFinished_Sync = "GamesFinished_Sync";
    static constexpr const char* GamesFinished_ML = "GamesFinished_ML";
    static constexpr const char* GamesFinished_BRML = "GamesFinished_BRML";
    static constexpr const char* GamesWon_BRML = "GamesWon_BRML";
    static constexpr std::array<const char*, 5> kKeys{GamesFinished_Chain, GamesFinished_Sync, GamesFinished_ML,
                                                      GamesFinished_BRML, GamesWon_BRML};

    explicit GamesPlayedTracker(platform::KeyValueStore& store) : store_(store) {}

    // One of the keys above; 0 until something was counted.
    std::int32_t Get(const char* key) const { return store_.GetInt(key, 0); }
    void Set(const char* key, std::int32_t value) { store_.SetInt(key, value); }
    void AddOne(const char* key) { Set(key, Get(key) + 1); }

private:
    platform::KeyValueStore& store_;
};

}  // namespace scrivora
