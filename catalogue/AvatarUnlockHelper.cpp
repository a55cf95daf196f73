// The characters earned by playing: unlocked on this device after ten finished games of their mode.
#include "catalogue/AvatarUnlockHelper.h"

#include "core/log/LogHelper.h"
#include "catalogue/CharacterObject.h"

namespace scrivora {

// Derives each character's unlock state from the games-played counter of its mode, and keeps the
// reported state apart as a flag in the preference store. Find maps an id to its table row, and
// the by-id queries rest on it. GetCharsToRegisterOnServer picks the ids to report;
// TrackRegisteredChars must follow a report, or the same ids come back next time.
const AvatarUnlockHelper::Unlock* AvatarUnlockHelper::Find(const std::string& catalogueId) {
    for (const Unlock& unlock : kUnlocks)
        if (catalogueId == unlock.catalogueId) return &unlock;
    return nullptr;
}

bool AvatarUnlockHelper::IsUnlockedLocally(const CharacterObject* character) const {
    return character != nullptr && IsUnlockedLocally(character->PlayfabCatalogID);
}

bool AvatarUnlockHelper::IsUnlockedLocally(const std::string& catalogueId) const {
    const Unlock* unlock = Find(catalogueId);
    // An id outside the table is never unlocked here, however many games were played.
    return unlock != nullptr && games_.Get(unlock->gamesFinishedKey) >= NumGamesRequired;
}

std::int32_t AvatarUnlockHelper::GetGameCountUntilUnlock(const CharacterObject* character) const {
    const Unlock* unlock = character != nullptr ? Find(character->PlayfabCatalogID) : nullptr;
    if (unlock == nullptr) return 0;
    const std::int32_t played = games_.Get(unlock->gamesFinishedKey);
    // 7 games played gives 3, 10 or more gives 0. The 0 also stands for a null or unlisted
    // character, so it doesn't prove an unlock.
    return played <= NumGamesRequired - 1 ? NumGamesRequired - played : 0;
}

bool AvatarUnlockHelper::IsRegisteredOnServer(const std::string& catalogueId) const {
    const Unlock* unlock = Find(catalogueId);
    // A flag that was never stored counts as not reported.
    return unlock != nullptr && preferences_.GetInt(unlock->registeredFlagKey).value_or(0) != 0;
}

std::vector<std::string> AvatarUnlockHelper::GetCharsToRegisterOnServer() const {
    std::vector<std::string> ids;
    for (const Unlock& unlock : kUnlocks) {
        if (!IsRegisteredOnServer(unlock.catalogueId) && IsUnlockedLocally(unlock.catalogueId))
            ids.emplace_back(unlock.catalogueId);
    }
    return ids;
}

void AvatarUnlockHelper::TrackRegisteredChars(const std::vector<std::string>& ids) {
    for (const std::string& id : ids)
        if (const Unlock* unlock = Find(id)) preferences_.SetInt(unlock->registeredFlagKey, 1);
}

std::string AvatarUnlockHelper::DumpState() const {
    std::string text = "Avatar Unlocks:";
    for (const Unlock& unlock : kUnlocks) {
        text += "\n[";
        text += unlock.label;
        text += "] Games Played locally: '" + std::to_string(games_.Get(unlock.gamesFinishedKey)) + "'\t";
        text += IsRegisteredOnServer(unlock.catalogueId) ? "Synced to server" : "Not synced to server";
    }
    LogHelper::Debug(text);
    return text;
}

}  // namespace scrivora
