#pragma once
// The battle royale's lobby side on screen for one client: the leaderboard box with its
// widgets (the board's hooks from the battle-royale root, the client's UI texts and the
// client's heads), opened by BoxManager.ShowBRMLLeaderboard, and the lobby
// card with its state line and leaderboard button on the lobby screen. Main thread of the
// client only; it must not outlive the battle-royale root.
#include <functional>
#include <string>

#include "client/BattleRoyaleRoot.h"
#include "platform/runtime/Handle.h"

namespace scrivora {

class BRLegacyJoinCardScreen;
class BRLobbyJoinCardScreen;
class CharacterDictionary;
class ICharacterViews;

class BattleRoyaleLobbyRoot {
public:
    // Installs the leaderboard box in place of the root's plain one. `preferences`: the
    // last used character; `characters`: the catalogue the browser card checks it in.
    BattleRoyaleLobbyRoot(BattleRoyaleRoot& royale, ClientApp& app, ICharacterViews& views,
                          platform::KeyValueStore& preferences, CharacterDictionary* characters);
    ~BattleRoyaleLobbyRoot();
    BattleRoyaleLobbyRoot(const BattleRoyaleLobbyRoot&) = delete;
    BattleRoyaleLobbyRoot& operator=(const BattleRoyaleLobbyRoot&) = delete;

    // The root's join card on the lobby scene, and its widgets on the lobby screen.
    BRLobbyJoinCardScreen& BuildJoinCard(const BattleRoyaleLobbyParts& parts);
    // The lobby browser's card and its join dialogue on the browser's panel.
    BRLegacyJoinCardScreen& BuildBrowserCard(platform::SceneObject& browser);
    // The menu's wardrobe equipped `characterId`: the live browser card's join dialogue
    // shows it (an id the catalogue does not know resets the stored character instead).
    // Nothing while no browser card is alive.
    void OnEquipChange(const std::string& characterId);
    // BoxManager.ShowBRMLLeaderboard: opens the box on the current month and returns its
    // close action (safe to call any number of times, also once the box is gone).
    std::function<void()> ShowLeaderboard();

private:
    BattleRoyaleRoot& royale_;
    ClientApp& app_;
    ICharacterViews& views_;
    platform::KeyValueStore& preferences_;
    CharacterDictionary* characters_;
    platform::Handle<BRLegacyJoinCardScreen> browserCard_;
};

}  // namespace scrivora
