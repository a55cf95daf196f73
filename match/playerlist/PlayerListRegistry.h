#pragma once
// One client's in-match player lists, kept in its match context: the lists that are up,
// the kick action of the running match, the tab menu's open and close event, and the
// services and phone viewer the composition root fills for the lists its scenes build.
// The operations act on every list of the client at once. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "match/playerlist/PlayerListCards_M.h"
#include "match/playerlist/PlayerListScreen.h"
#include "platform/runtime/Event.h"

namespace scrivora {

class PlayerListRegistry {
public:
    using ActionState = PlayerListScreen::ActionState;
    using KickAction = PlayerListScreen::KickAction;

    // What the root fills for the lists of this client (empty: lists with no cards' boxes,
    // sounds or texts).
    PlayerListServices& Services() { return services_; }
    PhonePlayerViewer& PhoneViewer() { return phoneViewer_; }

    // Raised when a tab-menu list opens (true) or closes (false).
    platform::Event<bool>& OnTabMenuChange() { return onTabMenuChange_; }
    // A copy: a list may come or go while the caller walks them.
    std::vector<PlayerListScreen*> Instances() const { return instances_; }
    void Add(PlayerListScreen& list);
    void Remove(PlayerListScreen& list);

    // Fills every list with the starting players; the host id is empty when none is known.
    void InitPlayers(const std::vector<ZoPlayer*>& playersToSpawn, const std::string& hostPlayerId,
                     KickAction kickAction);
    bool AllInitialised() const;
    PlayerListScreen* TabMenu() const;
    void SetLocalReady();
    void UpdateSubmissionStates(ActionState state, const std::map<std::uint8_t, bool>& submittedByIdx);
    void UpdateSubmissionStates(const std::map<std::uint8_t, ActionState>& statePerUser,
                                const std::map<std::uint8_t, bool>& submittedByIdx);
    // The kick action of the running match (none before InitPlayers).
    const std::shared_ptr<KickAction>& Kick() const { return kickAction_; }

private:
    PlayerListServices services_;
    PhonePlayerViewer phoneViewer_;
    std::vector<PlayerListScreen*> instances_;
    std::shared_ptr<KickAction> kickAction_;
    platform::Event<bool> onTabMenuChange_;
};

}  // namespace scrivora
