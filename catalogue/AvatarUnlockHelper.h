#pragma once
// The three characters earned by playing: each unlocks on this device after ten finished
// games of its mode, counts as owned from then on, and is reported once to the backend; a
// persisted flag per character remembers that the report went through. Over one client's
// games-played counters and preference store; main thread only.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/services/GamesPlayedTracker.h"
#include "platform/runtime/KeyValueStore.h"

namespace scrivora {

class CharacterObject;

class AvatarUnlockHelper {
public:
    static constexpr std::int32_t NumGamesRequired = 10;

    struct Unlock {
        const char* catalogueId;
        const char* gamesFinishedKey;  // the games-played counter of its mode
        const char* registeredFlagKey;
        const char* label;
    };
    // In table order: reports and the state dump follow it.
    static constexpr std::array<Unlock, 3> kUnlocks{{
        {"20bc6b1d-9dc6-403f-9c3f-6509f054b1d9", GamesPlayedTracker::GamesFinished_Chain,
         "Zo_HasRegisteredLocalUnlock_Mei", "Mei"},
        {"1b5a9d9a-d4a8-4cb6-9507-fb69ae30c2ac", GamesPlayedTracker::GamesFinished_ML,
         "Zo_HasRegisteredLocalUnlock_Zoey", "Zoey"},
        {"33e1f96d-50d3-4595-9485-95d8443f9d97", GamesPlayedTracker::GamesFinished_Sync,
         "Zo_HasRegisteredLocalUnlock_Wanderer", "Wanderer"},
    }};

    AvatarUnlockHelper(const GamesPlayedTracker& games, platform::KeyValueStore& preferences)
        : games_(games), preferences_(preferences) {}

    bool IsUnlockedLocally(const CharacterObject* character) const;
    bool IsUnlockedLocally(const std::string& catalogueId) const;
    // Games still to finish (10 minus the count while it is at most 9); 0 otherwise.
    std::int32_t GetGameCountUntilUnlock(const CharacterObject* character) const;
    // In table order: unlocked here and not yet reported.
    std::vector<std::string> GetCharsToRegisterOnServer() const;
    // Marks the listed ids as reported (ids without a flag are skipped).
    void TrackRegisteredChars(const std::vector<std::string>& ids);
    bool IsRegisteredOnServer(const std::string& catalogueId) const;
    // Logs the "Avatar Unlocks:" block and returns its text.
    std::string DumpState() const;

private:
    static const Unlock* Find(const std::string& catalogueId);

    const GamesPlayedTracker& games_;
    platform::KeyValueStore& preferences_;
};

}  // namespace scrivora
