#pragma once
// The Chain player's please-wait overlay over the match's wait-screen player list: the
// player's per-player submission marks are gathered into the list's map (index to
// submitted) and applied with what the others are busy with. Lives as a component beside
// the list it drives. Main thread only.
#include <cstdint>
#include <map>
#include <string>

#include "match/playerlist/PlayerListFacade.h"
#include "modes/chain/player/ChainPlayerScreens.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"

namespace scrivora {

class MatchContext;
class RoundManager;
class ZoPlayer;

class ChainPlayerListScreen final : public platform::Component, public IPlayerListScreen {
public:
    // `roundManager` spawned the players the list shows.
    ChainPlayerListScreen(PlayerListScreen* waitScreen, RoundManager& roundManager);

    bool AllInitialised() const override;
    void Initialise(const std::vector<std::string>& playerIds, const std::string& hostId,
                    std::function<void(const std::string&)> kick) override;
    void SetSubmitted(const std::string& playerId, bool submitted, ChainPlayerListAction action) override;
    void ShowObject() override;
    void ShowOverlay() override;
    void HideOverlay() override;
    void Destroy() override;

    static player_lists::Action ToListAction(ChainPlayerListAction action);
    const std::map<std::uint8_t, bool>& SubmittedByIdx() const { return submittedByIdx_; }

private:
    ZoPlayer* Spawned(const std::string& playerId) const;

    PlayerListScreen* waitScreen_;
    MatchContext& match_;  // the lists' registry; outlives the scene
    platform::Handle<RoundManager> roundManager_;
    std::map<std::uint8_t, bool> submittedByIdx_;
};

}  // namespace scrivora
