#pragma once
// The in-match player list: a card per player with name, character, badge, host mark,
// mute state and what the player is doing. One list serves as the tab menu (opened and
// closed by the player: Tab on desktop, the slider menu's players button on phones; the
// host kicks and everyone mutes there) or as the wait screen shown while the local player
// has submitted and waits for the others. PlayerListScreen_D is the desktop layout,
// PlayerListScreen_M the phone layout (big, medium or small cards by the player count).
//
// The lists of one client's match context know each other (its PlayerListRegistry), which
// acts on all of them. Mutes persist in the client's muted set ("muted_users") and are
// applied again when the next match fills its lists. Names shown are the players'
// display-safe names. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lobby/cards/PlayerListCharacterCard.h"
#include "match/playerlist/PlayerListMatchLinks.h"
#include "platform/runtime/Callback.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "core/RequiredHook.h"
#include "core/TextLookup.h"
#include "core/persistence/PersistentCollections.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "ui/layout/ScalingGridLayout.h"

namespace scrivora {

class KeyboardShortcuts;
class MatchContext;
class PlayerListRegistry;

// What the lists reach outside the match framework; every entry may stay empty.
struct PlayerListServices {
    PlayerCardServices cards;  // for the cards this list makes
    // Optional: SliderMenuPlayersButton.SetButtonActive; only phones have the slider menu.
    OptionalHook<void(bool active)> setPlayersButtonActive;
    // TranslateKey texts of the waiting texts; none: the key itself.
    const TextLookup* uiTexts = nullptr;
    // The own account id; empty: the match controller's local player id.
    // Optional: empty, the match controller's local player id (the same answer).
    OptionalHook<std::string()> localPlayerId;
    // The match the lists are built in: its local player, its spawned players and its
    // registry of lists. None (a list on its own): no local player, a mute reaches no player
    // object and the list is registered nowhere.
    MatchContext* match = nullptr;
    // The client's muted account ids ("muted_users"); none: no card shows muted and a mute
    // reaches only the player object.
    PersistentHashSet<std::string>* mutedPlayers = nullptr;
};

class PlayerListScreen : public platform::Component {
public:
    enum class UseCase : std::int32_t { TabMenu = 0, WaitScreen = 1 };
    enum class ActionState : std::int32_t { Other = 0, ChoosingWord = 1, Drawing = 2, Guessing = 3 };
    using Card = PlayerListCharacterCard;
    using KickAction = Card::KickAction;

    explicit PlayerListScreen(PlayerListServices services);
    ~PlayerListScreen() override;

    platform::Handle<platform::SceneObject> UI;
    UseCase Type = UseCase::TabMenu;
    platform::Handle<platform::Label> MessageText;
    std::map<std::uint8_t, platform::Handle<Card>> AvatarsByPlayerIdx;

    void Show() { SetUIActive(true); }
    void Hide() { SetUIActive(false); }
    // Opens or closes a tab menu that has cards; nothing for a wait screen or an empty list.
    void ToggleUI();
    bool IsOpen() const;
    void SetUIActive(bool shouldBeOpen);
    bool UsersInitialised() const { return usersInitialised_; }
    bool LocalIsHost() const { return localIsHost_; }

protected:
    void OnCreated() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    virtual void DoLayout() = 0;
    virtual Card* SpawnCard(int totalPlayerNumber) = 0;
    virtual void ConfigureUIForCurrentType(bool isHost) = 0;
    virtual void UpdateHostPerInstance(const std::string& hostPlayerId);

    std::string LocalPlayerId() const;
    PlayerListServices services_;

private:
    friend class PlayerListRegistry;

    // The lists of this one's client (just this one without a registry).
    std::vector<PlayerListScreen*> Lists();
    void OnMuteChanged(const std::string& playerId, bool isMutedNow);
    void Fill(const std::vector<PlayerListEntry>& players, const std::string& hostPlayerId);
    void ApplySubmissionStates(const std::map<std::uint8_t, ActionState>* statePerUser, ActionState common,
                               const std::map<std::uint8_t, bool>& submittedByIdx);
    void ShowWaitingText(ActionState state);

    PlayerListRegistry* registry_ = nullptr;  // the match context's; none without a match
    bool usersInitialised_ = false;
    bool localIsHost_ = false;
    // Optional: undoes this list's host subscription; empty while there is none.
    OptionalHook<void()> unsubscribeHost_;
};

class PlayerListScreen_D final : public PlayerListScreen {
public:
    using PlayerListScreen::PlayerListScreen;

    // Optional: the list builder sets it; a list without one shows no cards.
    OptionalHook<Card*(platform::SceneObject& parent)> CharacterCardTemplate;
    platform::Handle<ScalingGridLayout> GridLayout;  // the cards. parent
    platform::Handle<platform::Button> CloseButtonHost, CloseButtonClient;

protected:
    void OnStarted() override;
    void OnDestroyed() override;
    void DoLayout() override;
    Card* SpawnCard(int totalPlayerNumber) override;
    void ConfigureUIForCurrentType(bool isHost) override;
    void UpdateHostPerInstance(const std::string& hostPlayerId) override;

private:
    bool closeBound_ = false;
    // The match's shortcuts the Tab key was registered with; none without a match.
    KeyboardShortcuts* tabShortcuts_ = nullptr;
};

class PlayerListScreen_M final : public PlayerListScreen {
public:
    using PlayerListScreen::PlayerListScreen;
    using CardFactory = Callback<Card*(platform::SceneObject& parent)>;

    std::vector<platform::Handle<platform::SceneObject>> DisableForTabMenu;
    CardFactory Card_Small, Card_Med, Card_Big;
    platform::Handle<platform::SceneObject> Big_Host, Medium_Host, Small_Host;

    // The card size a player count takes: 9 or more small, under 5 big, else medium.
    enum class CardSize { Big, Medium, Small };
    static CardSize SizeFor(int totalPlayerNumber);

protected:
    void DoLayout() override {}
    Card* SpawnCard(int totalPlayerNumber) override;
    void ConfigureUIForCurrentType(bool isHost) override;

private:
    bool placeholdersCleared_ = false;
};

}  // namespace scrivora
