// Builds the lobby browser's battle-royale card on screen with its state line, joined count and
// join dialogue.
#include "modes/ai/royale/screens/BattleRoyaleLegacyJoinCard.h"

#include "app/dialogs/BoxWidgets.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {
namespace {

using namespace boxwidgets;
using platform::SceneObject;
using platform::Vector2;

// Writes only on a difference, so a caller that runs each frame leaves an unchanged label alone. A
// handle whose label is gone is skipped.
void SetText(const platform::Handle<platform::Label>& handle, const std::string& text) {
    if (platform::Label* label = handle.Get(); label && label->Text() != text) label->SetText(text);
}

// Compares the object's own active flag, not whether its parents are active, so the wanted state
// is set even under a hidden parent. Null is accepted and ignored.
void SetShown(SceneObject* object, bool shown) {
    if (object != nullptr && object->ActiveSelf() != shown) object->SetActive(shown);
}

platform::Label* Line(SceneObject& parent, const std::string& name, Vector2 centre, Vector2 size, float font,
                      platform::HorizontalAlignment alignment) {
    platform::Label* label = Text(parent, name, centre, size, "", font);
    label->EditSettings().horizontal = alignment;
    return label;
}

platform::Button* SmallButton(SceneObject& parent, const std::string& name, Vector2 centre, Vector2 size,
                              const std::string& caption, std::function<void()> click, float font = 20) {
    // TextButton hands the caption label back through this pointer; the font size is set on it
    // afterwards.
    platform::Label* label = nullptr;
    platform::Button* button = TextButton(parent, name, centre, size, caption, std::move(click), &label);
    label->SetFontSize(font);
    return button;
}

}  // namespace

// The first enabling only sets the flag. Enabling, disabling and enabling again therefore sends
// one request from here, on the second enabling.
void BRLegacyJoinCardScreen::OnEnabled() {
    // The card asks for the count itself when it starts; later openings of the browser ask again.
    if (enabledBefore_) {
        if (AIBattleRoyalMenuJoin_Legacy* card = Card.Get()) card->UpdateJoinedPlayerCount();
    }
    enabledBefore_ = true;
}

// Data runs one way, from the card's view to the widgets. Each handle is resolved on its own, so a
// widget that was not built or is already gone is left out while the others still update. Without
// a card the widgets keep their last state.
void BRLegacyJoinCardScreen::Apply() {
    const AIBattleRoyalMenuJoin_Legacy* card = Card.Get();
    if (card == nullptr) return;
    const LegacyJoinCardView& v = card->View();
    // The card and the dialogue show the same state line, so both labels take the same text and
    // visibility. The list holds pointers to the handles, which avoids copying them.
    for (const auto* line : {&StateDescpText, &StateDescpTextExtra}) {
        SetText(*line, v.stateText);
        if (platform::Label* label = line->Get()) SetShown(&label->Object(), v.stateShown);
    }
    // The optional decides visibility, not the text: no value clears and hides the label, while a
    // value that is an empty string would leave it active.
    if (platform::Label* count = PlayerCountText.Get()) {
        SetText(PlayerCountText, v.playerCountText.value_or(std::string()));
        SetShown(&count->Object(), v.playerCountText.has_value());
    }
    if (platform::Button* open = MLBRJoinButton.Get()) open->SetInteractable(v.openButtonInteractable);
    if (platform::Button* join = JoinMatchButton.Get()) join->SetInteractable(v.joinButtonInteractable);
    SetShown(JoinDialogue.Get(), v.joinDialogueShown);
    SetShown(ServerFullDialogue.Get(), v.serverFullDialogueShown);
    SetText(ServerFullText, v.serverFullText);
    // Init runs only while the head reports another id than the view, not on each frame.
    if (PlayerHeadView* head = JoinDialogueInv.Get(); head && head->CharacterId() != v.shownCharacterId)
        head->Init(v.shownCharacterId, {}, HeadState::Colored, true, false);
}

// Builds two separate trees: the card under `parent` and the dialogue under `dialogueParent`. The
// screen component sits on the card and reaches the dialogue through handles, so the dialogue is
// not a child of the card.
BRLegacyJoinCardScreen& BuildBRLegacyJoinCard(SceneObject& parent, Vector2 centre, SceneObject& dialogueParent,
                                              BattleRoyalJoinHooks hooks, const BRLegacyJoinCardLook& look) {
    // Holds `look` by reference, which is fine only because it is called during the build; no
    // click handler may capture it.
    const auto loc = [&look](const std::string& key) { return UiTextOf(look.uiTexts, key); };
    constexpr Vector2 kCard{320, 104};
    platform::Image* cardPanel = Panel(parent, "AIBattleRoyalCard", centre, kCard, {0.86f, 0.90f, 0.98f, 1});
    SceneObject& c = cardPanel->Object();
    auto* card = c.AddComponent<AIBattleRoyalMenuJoin_Legacy>();
    // `hooks` is moved away here and must not be read further down.
    card->Configure(std::move(hooks), look.characterKnown, look.resetPersistedChar);
    auto* screen = c.AddComponent<BRLegacyJoinCardScreen>();
    screen->Card = card;
    platform::Handle<AIBattleRoyalMenuJoin_Legacy> self(card);
    // Turns a card method into a click handler. Handle and method pointer are captured by value
    // because the handler outlives this function; a click after the card is gone does nothing.
    const auto on = [self](void (AIBattleRoyalMenuJoin_Legacy::*action)()) {
        return [self, action] {
            if (AIBattleRoyalMenuJoin_Legacy* shown = self.Get()) (shown->*action)();
        };
    };

    // The text lines share a left column: centre -55 and width 196 span -153 to 43, inside the
    // card's -160 to 160.
    Line(c, "Title", {-55, 30}, {196, 30}, 20, platform::HorizontalAlignment::Left)->SetText(loc("BRLegacyTitle"));
    screen->StateDescpText = Line(c, "StateDescpText", {-55, 0}, {196, 28}, 15, platform::HorizontalAlignment::Left);
    screen->PlayerCountText =
        Line(c, "PlayerCountText", {-55, -30}, {196, 26}, 15, platform::HorizontalAlignment::Left);
    screen->MLBRJoinButton = SmallButton(c, "MLBRJoinButton", {98, 24}, {112, 40}, loc("BRLegacyOpen"),
                                         on(&AIBattleRoyalMenuJoin_Legacy::OpenDialogue), 17);
    screen->LeaderboardButton = SmallButton(c, "LeaderboardButton", {98, -24}, {112, 40}, loc("BRLeaderboardButton"),
                                            on(&AIBattleRoyalMenuJoin_Legacy::OpenLeaderboard), 17);

    // The join dialogue over the browser.
    constexpr Vector2 kDialogue{560, 380};
    platform::Image* dialogue = Panel(dialogueParent, "JoinDialogue", {0, 0}, kDialogue, PanelColour());
    SceneObject& d = dialogue->Object();
    screen->JoinDialogue = &d;
    Text(d, "Title", {0, kDialogue.y / 2 - 40}, {500, 44}, loc("BRLegacyTitle"), 30);
    SceneObject& face = Place(d, "JoinDialogueInv", {0, 60}, {110, 110}).Object();
    // Without character views the handle stays empty and Apply skips the head.
    if (look.characters != nullptr) screen->JoinDialogueInv = &look.characters->AddHead(face, false);
    screen->StateDescpTextExtra = Text(d, "StateDescpTextExtra", {0, -30}, {500, 36}, "", 22);
    // Shares the centre {0, -30} with the state line above; at 44 high it spans that line's 36.
    platform::Image* full = Panel(d, "ServerFullDialogue", {0, -30}, {500, 44}, {0.98f, 0.86f, 0.80f, 1});
    full->raycastTarget = false;
    screen->ServerFullDialogue = &full->Object();
    screen->ServerFullText = Text(full->Object(), "Text", {0, 0}, {490, 40}, "", 22);
    full->Object().SetActive(false);
    // With a height of 380 this is -190 + 50 = -140, so the 56 high button spans -168 to -112.
    SmallButton(d, "CloseButton", {-130, -kDialogue.y / 2 + 50}, {200, 56}, loc("DialogCancel"),
                on(&AIBattleRoyalMenuJoin_Legacy::CloseDialogue));
    screen->JoinMatchButton = SmallButton(d, "JoinMatchButton", {130, -kDialogue.y / 2 + 50}, {200, 56},
                                          loc("BRLegacyJoin"), on(&AIBattleRoyalMenuJoin_Legacy::JoinMatch));
    d.SetActive(false);
    // Runs last, when all handles are set, so the widgets match the view before the first update;
    // it also reopens the dialogue if the view already asks for it.
    screen->Apply();
    return *screen;
}

}  // namespace scrivora
