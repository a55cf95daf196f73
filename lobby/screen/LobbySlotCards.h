#pragma once
// The lobby slots' seams over the lobby's own widgets: a click on a slot opens that
// player's card (PlayerListCharacterCard) in a popup over the grid, the slot's trust icon
// shows the rank from the client's trust manager (TrustIcon), and the waiting-for-players
// head row under the grid shows who is not ready yet (grey until ready). The heads come
// from above (the characters, through the composition root) as ICharacterViews. Main
// thread only.
#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/Callback.h"
#include "core/TextLookup.h"
#include "lobby/cards/WaitForPlayersCharHeadRow.h"
#include "lobby/screen/LobbyPlayerList.h"
#include "lobby/screen/LobbySlotSeams.h"
#include "lobby/sync/LobbyPartyContext.h"
#include "ui/characters/CharacterViews.h"

namespace scrivora {

class TrustManager;
class PlayerListCharacterCard;
struct PlayerCardSelection;
class UiSounds;

// UI texts by key (without "UIKey."); empty: the keys themselves.
using LobbyTextLookup = Callback<std::string(const std::string& key)>;

// The popup of one slot's player card: the card's head, name, host and muted marks, badge,
// ready mark and its mute, report, kick and profile buttons (the own card: the wardrobe and
// the badge picker instead, where the lobby offers them), and a close button. Kick,
// report, mute and profile go through the slot, so they act exactly like the slot's own
// buttons (the slot's kick and report boxes, the kick ban, the stored mute list, the
// checked profile id). It closes when its player's slot goes.
class LobbyPlayerCardPopup final : public LobbyPartyBehaviour {
public:
    LobbyPlayerCardPopup(ICharacterViews& views, UiSounds* sounds, LobbyTextLookup localise = {});
    ~LobbyPlayerCardPopup() override;

    void Open(LobbyPlayerInfo_Abstract& slot);
    void Close();
    bool IsOpen() const { return Object().ActiveSelf(); }
    // The card (a child of the popup, made by Build).
    PlayerListCharacterCard* Card() const { return card_; }
    const std::string& ShownPlayer() const { return shown_; }
    void Build();

protected:
    void OnUpdate() override;

private:
    ICharacterViews* views_;
    UiSounds* sounds_;
    LobbyTextLookup localise_;
    // Shared with the card's services, so the card never outlives it.
    std::shared_ptr<PlayerCardSelection> selection_;
    PlayerListCharacterCard* card_ = nullptr;
    platform::Handle<LobbyPlayerInfo_Abstract> slot_;
    platform::Handle<platform::Button> profile_, wardrobe_, badges_;
    std::string shown_;
};

// Fills `seams.openPlayerCard` with a card popup made under the slot's screen on the first
// click.
void InstallLobbyPlayerCards(LobbySlotSeams& seams, LobbyPartyContext& party, ICharacterViews& views,
                             UiSounds* sounds = nullptr, LobbyTextLookup localise = {});

// Fills `seams.showTrust` with a TrustIcon on the slot's icon object showing the player's
// rank from `trust` (hidden in a locked lobby and until the rank arrives).
void InstallLobbyTrustIcons(LobbySlotSeams& seams, TrustManager& trust);

// The lobby's waiting heads: one head per player of the record in join order, coloured
// once the player is ready. Rebuilt when the record's players or ready marks change.
class LobbyWaitingHeads final : public LobbyPartyBehaviour {
public:
    LobbyWaitingHeads(WaitForPlayersCharHeadRow& row, std::function<std::string(const std::string& playerId)> nameOf)
        : row_(&row), nameOf_(std::move(nameOf)) {}

protected:
    void OnUpdate() override;

private:
    platform::Handle<WaitForPlayersCharHeadRow> row_;
    Callback<std::string(const std::string&)> nameOf_;
    std::string shown_;
};

// The screen's `buildWaitingHeads` hook: a row of heads in `row`, reading `party`'s record;
// names as the slots show them (`displaySafeName`; empty: the relay user name).
std::function<void(platform::SceneObject& row)> LobbyWaitingHeadsBuilder(
    LobbyPartyContext& party, ICharacterViews& views,
    std::function<std::string(const SkiffPresence&)> displaySafeName = {});

}  // namespace scrivora
