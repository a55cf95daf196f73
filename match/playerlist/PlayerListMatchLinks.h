#pragma once
// What the player list reads of the running match, behind plain types, so the list's
// own code stays apart from the match controller and the round manager. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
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

}  // namespace playerlist_links
}  // namespace scrivora
