#pragma once
// The lobby card's widgets on the lobby screen: the leaderboard button (the card's
// OpenLeaderboard) and, while the battle royale is the lobby's mode, a state line above
// the player grid with the seconds until the service's next match starts ("mm:ss"), or
// that the service could not be reached. The widgets read the card once per frame and
// go with the lobby scene. Main thread only.
#include <functional>
#include <string>

#include "core/RequiredHook.h"
#include "modes/ai/royale/AIBattleRoyaleMenuJoin.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace scrivora {

class BRLobbyJoinCardScreen final : public platform::Component {
public:
    platform::Handle<AIBattleRoyalMenuJoin> Card;
    platform::Handle<platform::Label> StateText;
    platform::Handle<platform::Button> LeaderboardButton;
    // The lobby's selected mode (stand-in: Chain).
    RequiredHook<GameMode()> selectedMode{"BRLobbyJoinCardScreen", "selectedMode"};
    BattleRoyalTexts texts;

    // The state line for the card as it is now; empty: nothing to say.
    std::string StateLine() const;
    void Apply();

protected:
    void OnUpdate() override { Apply(); }
};

// Puts the card's widgets on the lobby screen's object `screen` (the 1280 x 720 reference
// canvas the lobby builds on). `localise`: UI texts by key name; empty: the key itself.
BRLobbyJoinCardScreen& BuildBRLobbyJoinCard(platform::SceneObject& screen, AIBattleRoyalMenuJoin& card,
                                            std::function<GameMode()> selectedMode, BattleRoyalTexts texts,
                                            const std::function<std::string(const std::string&)>& localise);

}  // namespace scrivora
