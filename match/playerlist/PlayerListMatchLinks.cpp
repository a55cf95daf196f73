// Reads what the player lists need from the running match behind plain types.
#include "match/playerlist/PlayerListMatchLinks.h"

#include "match/MatchContext.h"
#include "match/chatui/IngameChat.h"
#include "match/round/RoundManager.h"
#include "match/round/ZoPlayer.h"
#include "net/sync/MatchSyncController.h"

namespace scrivora::playerlist_links {

// Turns match objects into plain values for the lists and carries a few list actions back to the
// match. The functions that take a match accept null and answer with an empty, false, no-index or
// do-nothing result. Those that need the sync controller look it up through RunningSync on each
// call, so their answers follow the controller that is running at that moment.
std::vector<PlayerListEntry> EntriesOf(const std::vector<ZoPlayer*>& players, const std::set<std::string>& muted) {
    std::vector<PlayerListEntry> entries;
    for (ZoPlayer* player : players) {
        // Null players are skipped, so the result can be shorter than the input.
        if (player == nullptr) continue;
        player->SetMutedForLocalPlayer(muted.contains(player->ObjectOwnerPlayfabUserId));
        PlayerListEntry entry;
        entry.index = player->PlayerIndex;
        entry.id = player->ObjectOwnerPlayfabUserId;
        entry.name = player->DisplaySafeName();
        entry.character = player->CharacterName;
        // Without a spec player the entry keeps its defaults: no platform info and
        // BadgeType::None.
        if (const auto& spec = player->AssocSpecPlayer) {
            entry.platformInfo = spec->PlatformInfo;
            entry.badge = spec->SelectedBadge;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

namespace {

MatchSyncController* RunningSync(MatchContext* match) {
    return match != nullptr ? match->ClientMatch().running : nullptr;
}

}  // namespace

std::string LocalPlayerId(MatchContext* match) {
    const auto* sync = RunningSync(match);
    return sync != nullptr ? sync->Match().LocalPlayerId() : std::string();
}

bool LocalIsHost(MatchContext* match) {
    const auto* sync = RunningSync(match);
    return sync != nullptr && sync->IsHost();
}

std::uint8_t LocalPlayerIndex(MatchContext* match) {
    const ZoPlayer* local = match != nullptr ? match->Round().localPlayer : nullptr;
    return local != nullptr ? local->PlayerIndex : ZoPlayer::kNoIndex;
}

KeyboardShortcuts* ShortcutsOf(MatchContext* match) { return match != nullptr ? &match->Shortcuts() : nullptr; }

std::function<void()> OnHostPromotion(MatchContext* match, std::function<void(const std::string& hostId)> handler) {
    MatchSyncController* sync = RunningSync(match);
    if (sync == nullptr) return [] {};
    const auto id = sync->OnHostPromotion.Subscribe(std::move(handler));
    // The action may run long after the subscription. It compares the remembered controller with
    // the running one before touching it, so a controller that has since been replaced or cleared
    // is not dereferenced. The match itself must still exist.
    return [match, sync, id] {
        if (RunningSync(match) == sync) sync->OnHostPromotion.Unsubscribe(id);
    };
}

bool SetSpawnedPlayerMuted(MatchContext* match, const std::string& playerId, bool muted) {
    RoundManager* rm = match != nullptr ? match->Round().activeRoundManager : nullptr;
    if (rm == nullptr) return false;
    auto found = rm->SpawnedPlayersById.find(playerId);
    // A null entry counts as not found. PlayerListScreen::OnMuteChanged saves the mute only when
    // this function returns true.
    if (found == rm->SpawnedPlayersById.end() || found->second == nullptr) return false;
    found->second->SetMutedForLocalPlayer(muted);
    return true;
}

void FollowWaitScreenWithChat(MatchContext* match, bool shouldBeOpen) {
    IngameChat* chat = match != nullptr ? match->Panels().Active() : nullptr;
    // Opening goes through whatever the chat holds; only closing is held back while the input is
    // selected and filled.
    if (chat != nullptr && (shouldBeOpen || !chat->ChatIsSelectedAndFilled())) chat->SetInputActive(shouldBeOpen);
}

}  // namespace scrivora::playerlist_links
