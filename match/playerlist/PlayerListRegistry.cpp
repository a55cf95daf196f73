// One client's player lists and the operations that act on all of them.
#include "match/playerlist/PlayerListRegistry.h"

#include <algorithm>
#include <set>

#include "match/playerlist/PlayerListMatchLinks.h"

namespace scrivora {

// Holds non-owning pointers to one client's lists and repeats each operation over them. Lists add
// themselves when created and remove themselves when destroyed, and again in their destructor, so
// Add ignores duplicates and Remove accepts a list that is already gone. InitPlayers has to come
// before the status updates, because it stores the kick action and gives the lists their cards.
void PlayerListRegistry::Add(PlayerListScreen& list) {
    if (std::find(instances_.begin(), instances_.end(), &list) == instances_.end()) instances_.push_back(&list);
}

void PlayerListRegistry::Remove(PlayerListScreen& list) {
    instances_.erase(std::remove(instances_.begin(), instances_.end(), &list), instances_.end());
}

void PlayerListRegistry::InitPlayers(const std::vector<ZoPlayer*>& playersToSpawn, const std::string& hostPlayerId,
                                     KickAction kickAction) {
    kickAction_ = std::make_shared<KickAction>(std::move(kickAction));
    const std::set<std::string> none;
    const auto& muted = services_.mutedPlayers != nullptr ? services_.mutedPlayers->Value() : none;
    // Built once for all lists, which also sets the mute flag on each player object once, even
    // when no list is registered.
    const auto entries = playerlist_links::EntriesOf(playersToSpawn, muted);
    for (PlayerListScreen* list : Instances()) list->Fill(entries, hostPlayerId);
}

bool PlayerListRegistry::AllInitialised() const {
    // An empty registry gives true, since all_of holds for an empty range.
    return std::all_of(instances_.begin(), instances_.end(),
                       [](const PlayerListScreen* l) { return l->UsersInitialised(); });
}

PlayerListScreen* PlayerListRegistry::TabMenu() const {
    for (PlayerListScreen* list : instances_)
        if (list->Type == PlayerListScreen::UseCase::TabMenu) return list;
    return nullptr;
}

void PlayerListRegistry::SetLocalReady() {
    for (PlayerListScreen* list : Instances()) {
        // Without a local player this is ZoPlayer::kNoIndex, and a list with no card under the
        // index is skipped.
        const std::uint8_t localIndex = playerlist_links::LocalPlayerIndex(list->services_.match);
        auto found = list->AvatarsByPlayerIdx.find(localIndex);
        if (found == list->AvatarsByPlayerIdx.end()) continue;
        if (PlayerListScreen::Card* card = found->second.Get())
            card->SetStatus(PlayerListScreen::Card::State::Ready, kickAction_);
    }
}

void PlayerListRegistry::UpdateSubmissionStates(ActionState state, const std::map<std::uint8_t, bool>& submittedByIdx) {
    for (PlayerListScreen* list : Instances()) {
        // The null map means that one state applies to all players.
        list->ApplySubmissionStates(nullptr, state, submittedByIdx);
        list->ShowWaitingText(state);
    }
}

// Players missing from the state map count as Other. The waiting text is left as it was, because
// there is no common state to word it by.
void PlayerListRegistry::UpdateSubmissionStates(const std::map<std::uint8_t, ActionState>& statePerUser,
                                                const std::map<std::uint8_t, bool>& submittedByIdx) {
    for (PlayerListScreen* list : Instances())
        list->ApplySubmissionStates(&statePerUser, ActionState::Other, submittedByIdx);
}

}  // namespace scrivora
