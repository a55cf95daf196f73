// Maps the Chain player's submission marks onto the wait-screen player list.
#include "modes/chain/playerlist/ChainPlayerListScreen.h"

#include "match/round/RoundManager.h"
#include "match/round/ZoPlayer.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

ChainPlayerListScreen::ChainPlayerListScreen(PlayerListScreen* waitScreen, RoundManager& roundManager)
    : waitScreen_(waitScreen), match_(roundManager.Match()), roundManager_(&roundManager) {}

// Gives null in two cases, when the handle no longer yields a round manager and when the id has no
// spawned player, so callers have to test the result.
ZoPlayer* ChainPlayerListScreen::Spawned(const std::string& playerId) const {
    RoundManager* rm = roundManager_.Get();
    if (rm == nullptr) return nullptr;
    auto found = rm->SpawnedPlayersById.find(playerId);
    return found != rm->SpawnedPlayersById.end() ? found->second : nullptr;
}

// Other leaves the switch and shares the final return, which also catches a value outside the
// enum.
player_lists::Action ChainPlayerListScreen::ToListAction(ChainPlayerListAction action) {
    switch (action) {
        case ChainPlayerListAction::Guessing: return player_lists::Action::Guessing;
        case ChainPlayerListAction::Drawing: return player_lists::Action::Drawing;
        case ChainPlayerListAction::ChoosingWord: return player_lists::Action::ChoosingWord;
        case ChainPlayerListAction::Other: break;
    }
    return player_lists::Action::Other;
}

bool ChainPlayerListScreen::AllInitialised() const { return player_lists::AllInitialised(match_); }

// Ids without a spawned player are skipped and the rest keep their order, so four ids with one
// missing give a list of three.
void ChainPlayerListScreen::Initialise(const std::vector<std::string>& playerIds, const std::string& hostId,
                                       std::function<void(const std::string&)> kick) {
    std::vector<ZoPlayer*> players;
    for (const auto& id : playerIds)
        if (ZoPlayer* player = Spawned(id)) players.push_back(player);
    player_lists::InitPlayers(match_, players, hostId, std::move(kick));
}

void ChainPlayerListScreen::SetSubmitted(const std::string& playerId, bool submitted, ChainPlayerListAction action) {
    const ZoPlayer* player = Spawned(playerId);
    if (player == nullptr) return;  // gone: the list shows it disconnected
    // Marks are keyed by player index, not id, and stay in the map between calls. The update below
    // gets the whole map, so marking player 2 still passes on what was set for player 1, while the
    // action is the one from this call.
    submittedByIdx_[player->PlayerIndex] = submitted;
    player_lists::UpdateSubmissionStates(match_, ToListAction(action), submittedByIdx_);
}

void ChainPlayerListScreen::ShowObject() { player_lists::ShowObject(waitScreen_); }

void ChainPlayerListScreen::ShowOverlay() { player_lists::SetOpen(waitScreen_, true); }

void ChainPlayerListScreen::HideOverlay() { player_lists::SetOpen(waitScreen_, false); }

// The pointer is cleared so that this component does not hold on to a list that has been
// destroyed.
void ChainPlayerListScreen::Destroy() {
    player_lists::Destroy(waitScreen_);
    waitScreen_ = nullptr;
}

}  // namespace scrivora
