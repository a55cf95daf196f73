#pragma once
// While a match waits for everybody to submit (a word, a drawing, a vote), a row of heads
// shows who is still missing: grey until the player has submitted, then coloured. One head
// per player index, updated from the mode's table of who has submitted; a head whose index
// the table lacks is removed in the same update. The layout variant rebuilds its layout
// group after each update.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ui/characters/CharacterViews.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/ObjectTemplate.h"
#include "platform/runtime/SceneObject.h"
#include "ui/layout/RefreshDelayedLayout.h"

namespace scrivora {

// What the row needs of a mode's match player.
struct WaitingPlayer {
    std::uint8_t PlayerIndex = 0;
    std::string CharacterId;
    std::string DisplaySafeName;
};

class WaitForPlayersCharHeadRow : public platform::Component {
public:
    // Builds one head (an object with a PlayerHeadView); none: the row does nothing.
    platform::ObjectTemplate CharHeadTemplate;
    platform::Handle<platform::SceneObject> CharHeadContainer;

    void Activate(const std::vector<WaitingPlayer>& players);
    virtual void UpdateSubmissionStates(const std::map<std::uint8_t, bool>& statePlayerSubmittedByIdx);
    void Hide();
    // Places the players' heads in one row centred on the row, `step` apart.
    void PlaceInRow(const std::vector<WaitingPlayer>& players, float step);

    PlayerHeadView* HeadFor(std::uint8_t playerIndex) const;
    std::size_t HeadCount() const { return AvatarsByPIdx.size(); }

private:
    std::map<std::uint8_t, platform::Handle<PlayerHeadView>> AvatarsByPIdx;
    std::set<std::uint8_t> HeadsToRemoveOnSync;
};

class WaitForPlayersCharHeadRowLayout final : public WaitForPlayersCharHeadRow {
public:
    platform::Handle<RefreshDelayedLayout> LayoutRefresher;

    void UpdateSubmissionStates(const std::map<std::uint8_t, bool>& statePlayerSubmittedByIdx) override;
};

}  // namespace scrivora
