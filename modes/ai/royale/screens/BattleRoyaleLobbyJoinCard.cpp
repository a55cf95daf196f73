// Puts the battle royale's leaderboard button and state line on the lobby screen.
#include "modes/ai/royale/screens/BattleRoyaleLobbyJoinCard.h"

#include "app/dialogs/BoxWidgets.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

using namespace boxwidgets;

// The order of the checks matters: a stopped card reports the failure even if it still holds a
// remaining time. A negative time means no line, so -1 gives an empty string while 0 is still
// formatted as a countdown.
std::string BRLobbyJoinCardScreen::StateLine() const {
    const AIBattleRoyalMenuJoin* card = Card.Get();
    if (card == nullptr) return {};
    if (card->Stopped()) return texts.Ui(TranslateKey::FailJoinBRML);
    if (card->remainingSeconds < 0) return {};
    return texts.Smart(SmartTLKey::BRStartsIn,
                       {{"time", AIBattleRoyalMenuJoin_Legacy::MinutesSeconds(card->remainingSeconds)}});
}

// Visibility follows from the text: another mode or an empty state line both clear the label and
// hide it.
void BRLobbyJoinCardScreen::Apply() {
    platform::Label* line = StateText.Get();
    if (line == nullptr) return;
    // An unset hook counts as another mode and is not called.
    const bool royale = selectedMode && selectedMode() == GameMode::AIBattleRoyal;
    const std::string text = royale ? StateLine() : std::string();
    if (line->Text() != text) line->SetText(text);
    const bool shown = !text.empty();
    if (line->Object().ActiveSelf() != shown) line->Object().SetActive(shown);
}

BRLobbyJoinCardScreen& BuildBRLobbyJoinCard(platform::SceneObject& screen, AIBattleRoyalMenuJoin& card,
                                            std::function<GameMode()> selectedMode, BattleRoyalTexts texts,
                                            const std::function<std::string(const std::string&)>& localise) {
    // The widgets get an object of their own below `screen`, with the component on it.
    auto* widgets = platform::SceneObject::Create(screen.GetRuntime(), "BattleRoyalCard", &screen)
                        ->AddComponent<BRLobbyJoinCardScreen>();
    Fill(widgets->Object());
    widgets->Card = &card;
    widgets->selectedMode = std::move(selectedMode);
    widgets->texts = std::move(texts);
    // Above the player grid, under the lobby's name.
    platform::Label* state = Text(widgets->Object(), "StateText", {-200, 276}, {560, 30}, "", 20);
    state->Object().SetActive(false);
    widgets->StateText = state;
    // Between the lobby's name and the room code.
    platform::Label* caption = nullptr;
    // The click handler keeps a handle instead of the reference, so a click after the card is gone
    // does nothing.
    platform::Handle<AIBattleRoyalMenuJoin> opener(&card);
    // `localise` is called only here, during the build, and is not kept.
    widgets->LeaderboardButton = TextButton(
        widgets->Object(), "LeaderboardButton", {155, 320}, {136, 44},
        localise ? localise("BRLeaderboardButton") : std::string("BRLeaderboardButton"),
        [opener] {
            if (AIBattleRoyalMenuJoin* shown = opener.Get()) shown->OpenLeaderboard();
        },
        &caption);
    caption->SetFontSize(20);
    // Needs the card, the mode hook, the texts and the label set above; it shows the hidden line
    // at once if there is something to say.
    widgets->Apply();
    return *widgets;
}

}  // namespace scrivora
