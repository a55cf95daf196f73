#pragma once
// The lobby browser's battle-royale card (AIBattleRoyalMenuJoin_Legacy) on screen: the
// card with its title, state line, joined count, the button that opens the join dialogue
// and the leaderboard button; the join dialogue with the player's character, the state
// line again, the full-or-late notice, the join button and the close button. The binder
// copies the card's view once per frame and, each time the browser is opened again, asks
// the service for the joined count. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "core/RequiredHook.h"
#include "core/TextLookup.h"
#include "ui/characters/CharacterViews.h"
#include "modes/ai/royale/AIBattleRoyaleMenuJoin.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace scrivora {

struct BRLegacyJoinCardLook {
    // UI texts by key name; none: the key itself.
    const TextLookup* uiTexts = nullptr;
    // The client's heads; none: no heads.
    ICharacterViews* characters = nullptr;
    // CharacterDictionary knows the id; AvatarSelectionManager.ResetPersistedChar.
    // Optional: a client without the character catalogue knows none; the kept one is then reset.
    OptionalHook<bool(const std::string&)> characterKnown;
    RequiredHook<void()> resetPersistedChar{"BRLegacyJoinCardLook", "resetPersistedChar"};
};

class BRLegacyJoinCardScreen final : public platform::Component {
public:
    platform::Handle<AIBattleRoyalMenuJoin_Legacy> Card;
    platform::Handle<platform::Label> StateDescpText, StateDescpTextExtra, PlayerCountText, ServerFullText;
    platform::Handle<platform::Button> MLBRJoinButton, JoinMatchButton, LeaderboardButton;
    platform::Handle<platform::SceneObject> JoinDialogue, ServerFullDialogue;
    platform::Handle<PlayerHeadView> JoinDialogueInv;

    void Apply();

protected:
    void OnEnabled() override;
    void OnUpdate() override { Apply(); }

private:
    bool enabledBefore_ = false;
};

// Builds the card under `parent` centred at `centre`, and its join dialogue centred on
// `dialogueParent` (the browser's panel).
BRLegacyJoinCardScreen& BuildBRLegacyJoinCard(platform::SceneObject& parent, platform::Vector2 centre,
                                              platform::SceneObject& dialogueParent, BattleRoyalJoinHooks hooks,
                                              const BRLegacyJoinCardLook& look);

}  // namespace scrivora
