#pragma once
// The eight filters of the lobby browser over the lobby service's records. Each follows
// the filter contract: a neutral parameter returns the list unchanged, otherwise the kept
// lobbies in input order. Text filters lower-case both sides and test containment; a
// blank filter text does not filter (a record's missing text counts as empty).
#include <cstdint>
#include <string>
#include <vector>

#include "drawing/GameSpecialMode.h"
#include "lobby/LobbyModels.h"
#include "menus/filters/EntityFilter.h"
#include "net/party/MatchEnums.h"

namespace scrivora {

using LobbyListing = std::vector<TrackedLobby>;

class GameModeLobbyFilter final : public EntityFilter<TrackedLobby> {
public:
    std::vector<GameMode> SelectedGameModes;
    LobbyListing Filter(LobbyListing listings) override;
};

// Every modifier of a lobby must be selected; a lobby without modifiers passes.
class GameModifierLobbyFilter final : public EntityFilter<TrackedLobby> {
public:
    std::vector<GameSpecialMode> SpecialModes;
    LobbyListing Filter(LobbyListing listings) override;
};

class WordlistLobbyFilter final : public EntityFilter<TrackedLobby> {
public:
    std::string WordlistSubstring;
    LobbyListing Filter(LobbyListing listings) override;
};

// -1: no limit.
class DrawTimeLobbyFilter final : public EntityFilter<TrackedLobby> {
public:
    std::int32_t MaxDrawTime = 0;
    LobbyListing Filter(LobbyListing listings) override;
};

class HostLobbyFilter final : public EntityFilter<TrackedLobby> {
public:
    std::string HostNameSubstring;
    LobbyListing Filter(LobbyListing listings) override;
};

// Always applies.
class PlayerCountLobbyFilter final : public EntityFilter<TrackedLobby> {
public:
    std::int32_t MaxPlayers = 0;
    LobbyListing Filter(LobbyListing listings) override;
};

class LobbyNameFilter final : public EntityFilter<TrackedLobby> {
public:
    std::string LobbyName;
    LobbyListing Filter(LobbyListing listings) override;
};

// Always applies: keeps lobbies whose minimum trust rank is at least MinTrust.
class MinTrustLobbyFilter final : public EntityFilter<TrackedLobby> {
public:
    std::int32_t MinTrust = 0;
    LobbyListing Filter(LobbyListing listings) override;
};

}  // namespace scrivora
