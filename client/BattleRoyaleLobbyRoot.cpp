// Puts the battle royale's lobby side on screen: the leaderboard box templates and the join card,
// which stop building once this root is gone.
#include "client/BattleRoyaleLobbyRoot.h"

#include "app/ClientApp.h"
#include "app/dialogs/BoxManager.h"
#include "app/text/Localisation.h"
#include "catalogue/CharacterDictionary.h"
#include "cosmetics/pickers/AvatarSelection.h"
#include "lobby/screen/LobbyScreen.h"
#include "modes/ai/royale/screens/BattleRoyaleLeaderboardBox.h"
#include "modes/ai/royale/screens/BattleRoyaleLegacyJoinCard.h"
#include "modes/ai/royale/screens/BattleRoyaleLobbyJoinCard.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {
namespace {

std::function<std::string(const std::string&)> UiTexts(ClientApp& app) { return UiTextFunction(&app.Client().Text()); }

}  // namespace

// Construction installs this root's template over the one already set for the leaderboard box, and
// the destructor leaves that kind empty instead of putting the earlier template back.
BattleRoyaleLobbyRoot::BattleRoyaleLobbyRoot(BattleRoyaleRoot& royale, ClientApp& app, ICharacterViews& views,
                                             platform::KeyValueStore& preferences, CharacterDictionary* characters)
    : royale_(royale), app_(app), views_(views), preferences_(preferences), characters_(characters) {
    BoxVariants leaderboard;
    leaderboard.desktop = [this](platform::SceneObject& root, BoxManager&) {
        BRLeaderboardBoxLook look;
        look.uiTexts = &app_.Client().Text();
        look.characters = &views_;
        // The hooks are made anew for each box, when it is built, while the look holds plain
        // pointers to the client's texts and the character views.
        BuildBRLeaderboardBox(root, royale_.LeaderboardHooks(), look);
        if (auto* screen = root.GetComponent<BRLeaderboardScreen>()) screen->showOnStart = true;
    };
    app_.Boxes().SetTemplate(BoxKind::BRLeaderboard, std::move(leaderboard));
}

BattleRoyaleLobbyRoot::~BattleRoyaleLobbyRoot() {
    // The template reaches this object: no box is built once it is gone.
    app_.Boxes().SetTemplate(BoxKind::BRLeaderboard, {});
}

BRLobbyJoinCardScreen& BattleRoyaleLobbyRoot::BuildJoinCard(const BattleRoyaleLobbyParts& parts) {
    // The card comes first because the widgets below are built around it.
    AIBattleRoyalMenuJoin& card = royale_.BuildJoinCard(parts);
    BattleRoyalTexts texts;
    // The text functions capture the app and not this object, so they do not depend on the
    // lifetime of this root.
    texts.ui = [&app = app_](TranslateKey key) { return app.Loc().GetLoc(key); };
    texts.smart = [&app = app_](SmartTLKey key, const SmartArgs& args) { return app.Loc().GetLoc(key, args); };
    return BuildBRLobbyJoinCard(parts.screen.Object(), card, parts.selectedMode, std::move(texts), UiTexts(app_));
}

BRLegacyJoinCardScreen& BattleRoyaleLobbyRoot::BuildBrowserCard(platform::SceneObject& browser) {
    BRLegacyJoinCardLook look;
    look.uiTexts = &app_.Client().Text();
    look.characters = &views_;
    // Without a catalogue, characterKnown stays empty. The pointer is copied into a local so that
    // the lambda does not capture this object.
    if (CharacterDictionary* characters = characters_)
        look.characterKnown = [characters](const std::string& id) {
            return characters->Catalogue().Find(id) != nullptr;
        };
    look.resetPersistedChar = [&preferences = preferences_] {
        AvatarSelectionManager::ResetPersistedChar(preferences);
    };
    // Between the browser's cancel and refresh buttons.
    BRLegacyJoinCardScreen& card = BuildBRLegacyJoinCard(browser, {-135, -270}, browser, royale_.JoinHooks(), look);
    // The handle follows the card built last. A second call replaces it, and equip changes then
    // reach the new card only.
    browserCard_ = &card;
    return card;
}

void BattleRoyaleLobbyRoot::OnEquipChange(const std::string& characterId) {
    // The screen and its join dialogue card are looked up separately, since either can be gone. In
    // both cases the change is dropped without effect.
    if (BRLegacyJoinCardScreen* screen = browserCard_.Get())
        if (AIBattleRoyalMenuJoin_Legacy* card = screen->Card.Get()) card->OnEquipChange(characterId);
}

std::function<void()> BattleRoyaleLobbyRoot::ShowLeaderboard() { return ShowClosableBRLeaderboard(app_); }

}  // namespace scrivora
