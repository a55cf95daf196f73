// One lobby browser row; peers' texts reach it without markup.
#include "menus/lobbies/LobbyListEntry.h"

#include <algorithm>

#include "core/EnumNames.h"
#include "core/text/TalvenStringExt.h"
#include "menus/lobbies/LobbyList.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

namespace {

// Fills a browser row from one lobby record and passes its clicks back to the browser. Initialise
// runs for a new row and again each time the lobby is still listed, so it has to set every label
// and icon afresh, including hiding what an earlier record showed. OnClick and Confirm go to the
// containing LobbyList, which owns the selection. The phone row runs the same steps first and then
// fills its details window.
bool HasModifier(const TrackedLobby& lobby, GameSpecialMode mode) {
    return std::find(lobby.GameModifiers.begin(), lobby.GameModifiers.end(), static_cast<std::uint8_t>(mode)) !=
           lobby.GameModifiers.end();
}

template <typename T>
void Show(platform::Handle<T>& handle, bool shown) {
    if (auto* target = handle.Get()) {
        // A scene object is switched directly, while a label or image is switched through the
        // object it sits on; the branch is chosen at compile time because the two types offer
        // different calls.
        if constexpr (std::is_same_v<T, platform::SceneObject>) target->SetActive(shown);
        else
            target->Object().SetActive(shown);
    }
}

void SetText(platform::Handle<platform::Label>& label, const std::string& text) {
    if (auto* l = label.Get()) l->SetText(text);
}

}  // namespace

// A record without a recognised language counts as English, both for the flag and for the
// browser's solo offer.
Language LobbyListEntry::LobbyLanguage(const TrackedLobby& lobby) {
    return LobbyModelsExtensions::GetLanguage(lobby).value_or(scrivora::Language::English);
}

void LobbyListEntry::Initialise(scrivora::LobbyList& container, const TrackedLobby& lobby) {
    Object().SetName(std::to_string(lobby.SkiffMatchId));
    // This gives the rows their order: the browser initialises them in list order and each goes to
    // the end.
    Object().SetAsLastSibling();
    LobbyListContainer = &container;
    // A copy, so the row can still be joined after the fetched list is gone.
    Data = lobby;
    const auto mode = static_cast<GameMode>(lobby.GameMode);
    // Peers' texts: no markup reaches the rows.
    SetText(Owner, TalvenStringExt::SanitizeNick(lobby.LobbyOwnerName));
    SetText(LobbyNameText, TalvenStringExt::SanitizeChat(lobby.LobbyTopic));
    SetText(PlayerCount, std::to_string(lobby.PlayerCountAccordingToHost) + "/" +
                             std::to_string(static_cast<int>(lobby.LobbyPlayerLimit)));
    SetText(GameModeText, services_.modeName(mode));
    SetText(ChosenWordlist, TalvenStringExt::SanitizeChat(lobby.Wordlist));
    SetText(DrawTimeText, std::to_string(lobby.DrawTime) + " " + UiTextOf(services_.uiTexts, "ShortSeconds"));
    if (auto* icon = TrustIcon.Get()) icon->SetRank(lobby.MinTrust);
    // In these two modes the modifiers and the draw time are hidden even if the record carries
    // them.
    const bool showModifiers = mode != GameMode::OnlyLobbyDrawing && mode != GameMode::AIBattleRoyal;
    Show(ModifierGravity, showModifiers && HasModifier(lobby, GameSpecialMode::Weight));
    Show(ModifierInvis, showModifiers && HasModifier(lobby, GameSpecialMode::Invisible));
    Show(ModifierPixelArt, showModifiers && HasModifier(lobby, GameSpecialMode::PixelArt));
    Show(DrawTimeText, showModifiers);
    if (auto* flag = Language.Get()) {
        auto sprite = services_.flagFor(LobbyLanguage(lobby));
        // The null test has to come before the move below, which empties the pointer.
        flag->Object().SetActive(sprite != nullptr);
        flag->SetSprite(std::move(sprite));
    }
}

void LobbyListEntry::OnClick() {
    if (auto* list = LobbyListContainer.Get()) list->SetCurrent(*this);
}

void LobbyListEntry::Confirm() {
    if (auto* list = LobbyListContainer.Get()) list->Ok();
}

// True once another row is selected or the row has no browser.
bool LobbyListEntry::ExitCondition() {
    auto* list = LobbyListContainer.Get();
    return !list || list->Current.Get() != this;
}

void LobbyListEntry_M::Initialise(scrivora::LobbyList& container, const TrackedLobby& lobby) {
    LobbyListEntry::Initialise(container, lobby);
    const auto mode = static_cast<GameMode>(lobby.GameMode);
    const bool lobbyDrawing = mode == GameMode::OnlyLobbyDrawing;
    // The details leave out modifiers only for OnlyLobbyDrawing, whereas the row itself also hides
    // them for AIBattleRoyal.
    Show(Det_ModifierGravity, !lobbyDrawing && HasModifier(lobby, GameSpecialMode::Weight));
    Show(Det_ModifierInvis, !lobbyDrawing && HasModifier(lobby, GameSpecialMode::Invisible));
    Show(Det_ModifierPixelArt, !lobbyDrawing && HasModifier(lobby, GameSpecialMode::PixelArt));
    // Lobby drawing shows the lobby's topic in place of a word list.
    SetText(Det_Wordlist, TalvenStringExt::SanitizeChat(lobbyDrawing ? lobby.LobbyTopic : lobby.Wordlist));
    SetText(Det_Rounds, std::to_string(static_cast<int>(lobby.RoundCount)));
    SetText(Det_Time, std::to_string(lobby.DrawTime));
    // Hides the label's parent, so whatever sits beside the number under it disappears as well.
    for (auto* label : {Det_Rounds.Get(), Det_Time.Get()})
        if (label && label->Object().Parent()) label->Object().Parent()->SetActive(!lobbyDrawing);
    SetText(Det_Name, TalvenStringExt::SanitizeChat(lobby.LobbyTopic));
}

void LobbyListEntry_M::OnClick() {
    // Selects first, so that the browser's OK already refers to this row when the details open.
    LobbyListEntry::OnClick();
    OpenDetails();
}

void LobbyListEntry_M::OpenDetails() {
    if (auto* window = DetailsWindow.Get()) window->SetActive(true);
    if (clickSound) clickSound();
}

void LobbyListEntry_M::CloseDetails() {
    if (auto* window = DetailsWindow.Get()) window->SetActive(false);
    if (backSound) backSound();
}

}  // namespace scrivora
