// The lobby browser's eight filters; a neutral parameter keeps every lobby.
#include "menus/lobbies/LobbyFilters.h"

#include <algorithm>

#include "menus/filters/TextMatch.h"
#include "menus/widgets/MenuText.h"

namespace scrivora {

namespace {

// Narrows the lobby list by one criterion per filter. Each Filter method takes the list by value
// and, unless its parameter is neutral, hands it to KeepIf with a predicate that says which
// lobbies stay; player count and trust have no neutral value and always run theirs. The text
// filters share TextFilter and differ only in the field they pass. As list type and relative order
// are the same on both sides, filters can be chained.
template <typename Keep>
LobbyListing KeepIf(LobbyListing listings, Keep keep) {
    std::erase_if(listings, [&](const TrackedLobby& lobby) { return !keep(lobby); });
    return listings;
}

template <typename T>
bool Contains(const std::vector<T>& values, T value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// The member pointer picks the record's string to search, so a further text filter needs only its
// needle and a field.
LobbyListing TextFilter(LobbyListing listings, const std::string& needle, std::string TrackedLobby::*field) {
    if (IsBlank(needle)) return listings;
    return KeepIf(std::move(listings),
                  [&](const TrackedLobby& lobby) { return ContainsIgnoringCase(lobby.*field, needle); });
}

}  // namespace

LobbyListing GameModeLobbyFilter::Filter(LobbyListing listings) {
    if (SelectedGameModes.empty()) return listings;
    return KeepIf(std::move(listings), [&](const TrackedLobby& lobby) {
        return Contains(SelectedGameModes, static_cast<GameMode>(lobby.GameMode));
    });
}

LobbyListing GameModifierLobbyFilter::Filter(LobbyListing listings) {
    if (SpecialModes.empty()) return listings;
    // all_of is true for an empty range, which is why a lobby without modifiers passes. With
    // Weight and Invisible selected, a lobby with Weight stays and one with Weight and PixelArt
    // goes.
    return KeepIf(std::move(listings), [&](const TrackedLobby& lobby) {
        return std::all_of(lobby.GameModifiers.begin(), lobby.GameModifiers.end(), [&](std::uint8_t modifier) {
            return Contains(SpecialModes, static_cast<GameSpecialMode>(modifier));
        });
    });
}

LobbyListing WordlistLobbyFilter::Filter(LobbyListing listings) {
    return TextFilter(std::move(listings), WordlistSubstring, &TrackedLobby::Wordlist);
}

LobbyListing DrawTimeLobbyFilter::Filter(LobbyListing listings) {
    // Only -1 lifts the limit. The bound is inclusive: at 80, a lobby of 80 stays and one of 81
    // goes.
    if (MaxDrawTime == -1) return listings;
    return KeepIf(std::move(listings), [&](const TrackedLobby& lobby) { return lobby.DrawTime <= MaxDrawTime; });
}

LobbyListing HostLobbyFilter::Filter(LobbyListing listings) {
    return TextFilter(std::move(listings), HostNameSubstring, &TrackedLobby::LobbyOwnerName);
}

LobbyListing PlayerCountLobbyFilter::Filter(LobbyListing listings) {
    return KeepIf(std::move(listings),
                  [&](const TrackedLobby& lobby) { return lobby.PlayerCountAccordingToHost <= MaxPlayers; });
}

LobbyListing LobbyNameFilter::Filter(LobbyListing listings) {
    return TextFilter(std::move(listings), LobbyName, &TrackedLobby::LobbyTopic);
}

LobbyListing MinTrustLobbyFilter::Filter(LobbyListing listings) {
    // A lower bound: with 3, lobbies asking for 3 or 4 stay and one asking for 2 goes.
    return KeepIf(std::move(listings),
                  [&](const TrackedLobby& lobby) { return static_cast<std::int32_t>(lobby.MinTrust) >= MinTrust; });
}

}  // namespace scrivora
