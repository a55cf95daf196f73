// Answers the contributor rows' questions from the relay match's players and the local settings.
#include "lobby/sync/LobbyContributorServices.h"

#include "lobby/sync/LobbySyncController.h"
#include "net/client/SkiffPresenceRecords.h"

namespace scrivora {

// Builds copies for the contributor rows on every call and caches nothing, so a row list shows the
// state at the time it was asked for. Without a lobby controller the player list and the local id
// come back empty.
std::vector<ContributorPlayer> LobbyContributorServices::AllPlayersInclMissing() const {
    std::vector<ContributorPlayer> players;
    LobbySyncController* sync = party_.Sync();
    if (!sync) return players;
    const std::string local = sync->Match().LocalPlayerId();
    // Read once before the loop, so all names in one list follow the same setting.
    const bool hide = hidePlayerNames();
    const HashedNames::Hasher hasher = [this](const std::string& nick) { return hashedName(nick); };
    for (const SkiffPresence& presence : sync->Match().KnownPlayers())
        players.push_back({presence.PlayfabUserId, DisplaySafeName(presence, local, hide, hasher), presence.IsMissing});
    return players;
}

std::string LobbyContributorServices::LocalPlayerId() const {
    LobbySyncController* sync = party_.Sync();
    return sync ? sync->Match().LocalPlayerId() : std::string();
}

std::optional<std::vector<std::pair<std::string, std::string>>> LobbyContributorServices::SettingsAvatars() const {
    const auto spec = party_.GameSpec();
    // No settings record gives nullopt, while a record without players gives an empty list, so a
    // caller can tell the two apart.
    if (!spec) return std::nullopt;
    std::vector<std::pair<std::string, std::string>> avatars;
    for (const auto& player : spec->PlayersAtStartOfGame)
        if (player) avatars.emplace_back(player->PlayfabUserId, player->AvatarId);
    return avatars;
}

}  // namespace scrivora
