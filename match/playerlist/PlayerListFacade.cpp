// Drives the player lists for the modes behind plain types.
#include "match/playerlist/PlayerListFacade.h"

#include "match/playerlist/PlayerListBuilder.h"

namespace scrivora::player_lists {

MatchLists BuildForMatch(platform::SceneObject& canvasRoot, MatchContext& match) {
    PlayerListServices services = ClientPlayerListServices(match);
    services.match = &match;
    MatchLists lists;
    lists.tabMenu = &BuildPlayerListScreen(canvasRoot, PlayerListScreen::UseCase::TabMenu, services,
                                           ClientPhonePlayerViewer(match));
    lists.waitScreen = &BuildPlayerListScreen(canvasRoot, PlayerListScreen::UseCase::WaitScreen, services,
                                              ClientPhonePlayerViewer(match));
    return lists;
}

bool AllInitialised() { return PlayerListScreen::AllInitialised(); }

void InitPlayers(const std::vector<ZoPlayer*>& players, const std::string& hostId,
                 std::function<void(const std::string& playerId)> kick) {
    PlayerListScreen::InitPlayers(players, hostId, std::move(kick));
}

void SetLocalReady() { PlayerListScreen::SetLocalReady(); }

void UpdateSubmissionStates(Action state, const std::map<std::uint8_t, bool>& submittedByIdx) {
    PlayerListScreen::UpdateSubmissionStates(static_cast<PlayerListScreen::ActionState>(state), submittedByIdx);
}

void SetOpen(PlayerListScreen* list, bool open) {
    if (list != nullptr) list->SetUIActive(open);
}

bool IsOpen(const PlayerListScreen* list) { return list != nullptr && list->IsOpen(); }

void ShowObject(PlayerListScreen* list) {
    if (list != nullptr) list->Object().SetActive(true);
}

void Destroy(PlayerListScreen* list) {
    if (list != nullptr) platform::SceneObject::Destroy(&list->Object());
}

}  // namespace scrivora::player_lists
