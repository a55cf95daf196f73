// Drives the player lists for the modes behind plain types.
#include "match/playerlist/PlayerListFacade.h"

#include "match/MatchContext.h"
#include "match/playerlist/PlayerListBuilder.h"

namespace scrivora::player_lists {

// Passes the modes' calls on to the match's PlayerListRegistry, or to one list given by pointer.
// BuildForMatch makes the two lists whose pointers the per-list functions take; those functions
// accept null and then do nothing, or answer false.
MatchLists BuildForMatch(platform::SceneObject& canvasRoot, MatchContext& match) {
    PlayerListServices services = match.PlayerLists().Services();
    // The services are a copy, so the match set here reaches the two lists built below but not the
    // registry's stored services.
    services.match = &match;
    MatchLists lists;
    lists.tabMenu = &BuildPlayerListScreen(canvasRoot, PlayerListScreen::UseCase::TabMenu, services,
                                           match.PlayerLists().PhoneViewer());
    lists.waitScreen = &BuildPlayerListScreen(canvasRoot, PlayerListScreen::UseCase::WaitScreen, services,
                                              match.PlayerLists().PhoneViewer());
    return lists;
}

bool AllInitialised(MatchContext& match) { return match.PlayerLists().AllInitialised(); }

void InitPlayers(MatchContext& match, const std::vector<ZoPlayer*>& players, const std::string& hostId,
                 std::function<void(const std::string& playerId)> kick) {
    match.PlayerLists().InitPlayers(players, hostId, std::move(kick));
}

void SetLocalReady(MatchContext& match) { match.PlayerLists().SetLocalReady(); }

void UpdateSubmissionStates(MatchContext& match, Action state, const std::map<std::uint8_t, bool>& submittedByIdx) {
    // The cast relies on both enums using the same numbers, for example Drawing is 2 on either
    // side. A value changed in one must change in the other.
    match.PlayerLists().UpdateSubmissionStates(static_cast<PlayerListScreen::ActionState>(state), submittedByIdx);
}

void SetOpen(PlayerListScreen* list, bool open) {
    if (list != nullptr) list->SetUIActive(open);
}

bool IsOpen(const PlayerListScreen* list) { return list != nullptr && list->IsOpen(); }

void ShowObject(PlayerListScreen* list) {
    if (list != nullptr) list->Object().SetActive(true);
}

void Destroy(PlayerListScreen* list) {
    // Destroys the whole scene object that carries the list, not just the component.
    if (list != nullptr) platform::SceneObject::Destroy(&list->Object());
}

}  // namespace scrivora::player_lists
