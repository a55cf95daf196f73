#pragma once
// What the player list reads of the running match, behind plain types. The lists'
// cards (the lobby's PlayerListCharacterCard) and the match's networking headers name
// two different things "Platform", so the list's own code never includes the latter;
// these functions do it for it. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "net/party/GameSpecRecord.h"

namespace scrivora {

class KeyboardShortcuts;
class MatchContext;
class ZoPlayer;

// One starting player as a card shows it.
struct PlayerListEntry {
    std::uint8_t index = 255;
    std::string id;
    std::string name;  // display-safe
    std::string character;
    std::shared_ptr<UserPlatformInfo> platformInfo;
    BadgeType badge = BadgeType::None;
};

namespace playerlist_links {

// The players as entries; each player object's mute flag is set from `muted` on the way.
std::vector<PlayerListEntry> EntriesOf(const std::vector<ZoPlayer*>& players, const std::set<std::string>& muted);
// The match controller's local player id and host flag (empty / false without one,
// also without a match).
std::string LocalPlayerId(MatchContext* match);
bool LocalIsHost(MatchContext* match);
// The local player object's index in `match`, or 255 (also without a match).
std::uint8_t LocalPlayerIndex(MatchContext* match);
// The keyboard shortcuts of `match`'s client; nullptr without a match.
KeyboardShortcuts* ShortcutsOf(MatchContext* match);
// Subscribes to the match controller's host promotion; returns the unsubscribe action
// (does nothing without a controller).
std::function<void()> OnHostPromotion(MatchContext* match, std::function<void(const std::string& hostId)> handler);
// Sets the spawned player's mute flag in `match`; false when no round manager knows the id.
bool SetSpawnedPlayerMuted(MatchContext* match, const std::string& playerId, bool muted);
// The desktop chat input opens with the wait screen and closes with it unless the player
// is typing in it (the active panel of `match`; none without a match).
void FollowWaitScreenWithChat(MatchContext* match, bool shouldBeOpen);

// The lists' own per-client objects live in `match`'s context, by name (their types come
// with the cards' headers, which the context's cannot sit beside); empty until first set.
std::shared_ptr<void>& ListStateSlot(MatchContext& match, std::string_view name);
// The object of type T in the slot of that name, default-made on first use.
template <class T>
T& ListState(MatchContext& match, std::string_view name) {
    std::shared_ptr<void>& slot = ListStateSlot(match, name);
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
}

}  // namespace playerlist_links
}  // namespace scrivora
