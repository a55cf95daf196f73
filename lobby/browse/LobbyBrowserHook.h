#pragma once
// The lobby browser as the lobby's region filter and sorting reach it. The browser sits
// above the lobby (the menus), so it fills this hook; every call does nothing until then.
#include <vector>

#include "lobby/LobbyModels.h"

namespace scrivora {

class ILobbyBrowser {
public:
    virtual ~ILobbyBrowser() = default;
    // The last lobby list fetched from the service (empty before the first fetch).
    virtual const std::vector<TrackedLobby>& RecentLobbyListings() const {
        static const std::vector<TrackedLobby> none;
        return none;
    }
    // Shows the given lobbies as the list's entries.
    virtual void CreateLobbyEntries(const std::vector<TrackedLobby>&) {}
    // Runs the browser's filters again; their non-empty result reaches ApplySorting.
    virtual void ApplyFiltersThroughManager() {}
};

}  // namespace scrivora
