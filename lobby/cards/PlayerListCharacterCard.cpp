// One player's card in the match's player list, animated by what the player does, with buttons
// wired at first use.
#include "lobby/cards/PlayerListCharacterCard.h"

#include <algorithm>
#include <cctype>

#include "core/GlobalVars.h"
#include "core/log/LogHelper.h"

namespace scrivora {
namespace {

// The card's parts are optional: a handle that is unset or whose object is gone is skipped.
void Show(const platform::Handle<platform::SceneObject>& object, bool on) {
    if (auto* o = object.Get()) o->SetActive(on);
}

void Click(UiSounds* sounds) {
    if (sounds) sounds->ButtonClick();
}

}  // namespace

// Ready, disconnected and all other states without a loop of their own fall back to "Idle".
std::string PlayerListCharacterCard::GetAnimForCurrentState(State state) {
    switch (state) {
        case State::Drawing: return "Draw";
        case State::Guessing: return "Think";
        default: return "Idle";
    }
}

// A scene matches by its base file name or by the name of its variant for the current platform.
// Any name that fits none of the three games counts as the lobby.
PlayerReportContext PlayerListCharacterCard::ContextForScene(const std::string& sceneName) {
    auto is = [&](const char* base, const std::string& active) { return sceneName == base || sceneName == active; };
    if (is(GlobalVars::SCENE_FILENAME_CHAIN, GlobalVars::SCENE_ACTIVE_PLATFORM_CHAIN()))
        return PlayerReportContext::ChainGame;
    if (is(GlobalVars::SCENE_FILENAME_SYNC, GlobalVars::SCENE_ACTIVE_PLATFORM_SYNC()))
        return PlayerReportContext::SyncGame;
    if (is(GlobalVars::SCENE_FILENAME_ML, GlobalVars::SCENE_ACTIVE_PLATFORM_ML())) return PlayerReportContext::MLGame;
    return PlayerReportContext::Lobby;
}

// Accepts 1 to 64 characters. Steam and browser ids must be digits only, so "12a" fails there but
// passes on the other platforms, which also allow '-', '_' and '.'.
bool PlayerListCharacterCard::IsCheckedPlatformId(StorePlatform platform, const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    if (platform == StorePlatform::Steam || platform == StorePlatform::Browser)
        return std::all_of(id.begin(), id.end(),
                           [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
    return std::all_of(id.begin(), id.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_' || c == '.';
    });
}

void PlayerListCharacterCard::OnStarted() { Init(); }

// Takes the card out of the shared selection only if it is the selected one, so destroying one
// card does not deselect another.
void PlayerListCharacterCard::OnDestroyed() {
    if (services_.selection && services_.selection->CurrentSelected.Get() == this)
        services_.selection->CurrentSelected = {};
}

// May be called any number of times. The setters below call it first, because a card can be filled
// with data before OnStarted has run.
void PlayerListCharacterCard::Init() {
    // Made in code, a card gets its buttons after it is added: the first use wires them.
    if (!buttonsWired_ && (ButtonContainer || MuteButton || KickButton)) {
        // Set once, so the row is hidden and the listeners are attached a single time. Without the
        // flag, every setter call would close a row the pointer has just opened. The other buttons
        // must be in place by the time this block runs.
        buttonsWired_ = true;
        Show(ButtonContainer, false);
        // Mute and unmute share one handler, since only the button that fits the current state is
        // shown.
        if (auto* b = MuteButton.Get()) b->SetOnlyListener([this] { ToggleMute(); });
        if (auto* b = UnmuteButton.Get()) b->SetOnlyListener([this] { ToggleMute(); });
        if (auto* b = KickButton.Get()) b->SetOnlyListener([this] { Kick(); });
        if (auto* b = ReportButton.Get()) b->SetOnlyListener([this] { Report(); });
        if (auto* b = ProfileButton.Get()) b->SetOnlyListener([this] { ShowProfile(); });
    }
    // Each graphic keeps the first colour recorded for it.
    for (const auto& handle : ObjectsToTintOnDisconnect)
        if (const auto* g = handle.Get(); g && !InitialColorsBeforeDisconnect.contains(g))
            InitialColorsBeforeDisconnect.emplace(g, g->color);
    IsInitialised = true;
}

// Call this before SetCharacter, which passes the nick and the self flag stored here on to the
// head.
void PlayerListCharacterCard::SetName(const std::string& playerId, std::uint8_t playerIdx, const std::string& nick,
                                      bool isSelf, std::shared_ptr<UserPlatformInfo> platformInfo) {
    Init();
    PlayerId = playerId;
    PlayerIdx = playerIdx;
    PlayerNick = nick;
    IsSelf = isSelf;
    PlatformInfo = std::move(platformInfo);
    if (auto* name = PlayerName.Get()) name->SetText(nick);
    if (auto* bg = Background.Get()) bg->SetSprite(isSelf ? SelfBG : DefaultBG);
}

void PlayerListCharacterCard::SetIsHost(bool isHost, bool localPlayerIsHost) {
    Init();
    // Stored before the kick button is updated, because UpdateKickButton reads it.
    IsHost = isHost;
    if (auto* mark = IsHostIndicator.Get()) mark->Object().SetActive(isHost);
    UpdateKickButton(localPlayerIsHost);
}

void PlayerListCharacterCard::SetStatus(State state, std::shared_ptr<KickAction> kickAction) {
    Init();
    // The kick action is compared by pointer. A new action object with an unchanged status still
    // gets through and replaces the old one.
    if (state == Status && kickAction == kickAction_) return;
    Status = state;
    kickAction_ = std::move(kickAction);
    // At most one of the four marks is on, and a status without a mark turns them all off.
    Show(IsReadyWrapper, state == State::Ready);
    Show(IsDisconnectedWrapper, state == State::Disconnected);
    Show(IsDrawingWrapper, state == State::Drawing);
    Show(IsGuessingWrapper, state == State::Guessing);
    UpdateMuteButton();
    // Without a character or a head there is nothing to animate yet. SetCharacter picks the loop
    // from the stored status later, so the two may be called in either order.
    if (!CharacterObject.empty() && CharPlacer) animation_ = GetAnimForCurrentState(state);
    // Init has already recorded the colour of each live graphic in this list, so leaving the
    // disconnected state restores it exactly.
    for (const auto& handle : ObjectsToTintOnDisconnect) {
        auto* g = handle.Get();
        if (!g) continue;
        const auto recorded = InitialColorsBeforeDisconnect.find(g);
        if (state != State::Disconnected && recorded != InitialColorsBeforeDisconnect.end())
            g->color = recorded->second;
        else
            g->color = ColorTintOnDisconnect;
    }
}

void PlayerListCharacterCard::SetCharacter(const std::string& character) {
    Init();
    CharacterObject = character;
    if (auto* placer = CharPlacer.Get()) {
        placer->Init(character, PlayerNick, HeadState::Colored, IsSelf, false);
        // Idle first, then the state's loop.
        animation_ = GetAnimForCurrentState(Status);
    }
}

// The label shows the badge's enum value as a number. For None the old text stays, unseen, in the
// hidden display.
void PlayerListCharacterCard::SetBadge(BadgeType badge) {
    Show(BadgeDisplay, badge != BadgeType::None);
    if (auto* label = BadgeLabel.Get(); label && badge != BadgeType::None)
        label->SetText(std::to_string(static_cast<std::int32_t>(badge)));
}

// Updates the flag, the mark and the buttons but does not raise MutedChanged. Use it to show a
// mute state that was decided elsewhere without reporting it back.
void PlayerListCharacterCard::SetIsMutedWithoutNotify(bool muted) {
    IsMuted = muted;
    if (auto* mark = IsMutedIndicator.Get()) mark->Object().SetActive(muted);
    UpdateMuteButton();
}

void PlayerListCharacterCard::UpdateMuteButton() {
    if (auto* b = MuteButton.Get()) b->Object().SetActive(!IsMuted);
    if (auto* b = UnmuteButton.Get()) b->Object().SetActive(IsMuted);
}

void PlayerListCharacterCard::UpdateKickButton(bool localPlayerIsHost) {
    // Only the host can kick, and neither the host's own card nor a player who has already
    // disconnected can be the target.
    if (auto* b = KickButton.Get()) b->SetInteractable(localPlayerIsHost && !IsHost && Status != State::Disconnected);
}

void PlayerListCharacterCard::ToggleMute() {
    SetIsMutedWithoutNotify(!IsMuted);
    // Raised after the flag has changed, so listeners receive the new state.
    MutedChanged(PlayerId, IsMuted);
}

void PlayerListCharacterCard::Kick() {
    Click(services_.sounds);
    // The box may be answered after the card is destroyed, so the callback holds a handle and does
    // nothing once the card is gone.
    services_.showKickBox(PlayerNick, CharacterObject, [self = platform::Handle<PlayerListCharacterCard>(this)] {
        auto* card = self.Get();
        if (!card) return;
        Click(card->services_.sounds);
        // The action is read when the box is confirmed, so one replaced while the box was open is
        // used in its latest form. Both the pointer and the function in it may be empty.
        if (card->kickAction_ && *card->kickAction_) (*card->kickAction_)(card->PlayerId);
    });
}

void PlayerListCharacterCard::Report() {
    Click(services_.sounds);
    const auto context = ContextForScene(services_.activeSceneName());
    // The callback copies the chat function instead of capturing the card, so it does not depend
    // on the card still existing when the report is sent.
    services_.showReportBox(context, PlayerNick, PlayerId, CharacterObject,
                            [chat = services_.systemChat](const std::string& text) { chat(text); });
}

void PlayerListCharacterCard::ShowProfile() {
    // An id that is empty or only white space counts as missing, since all_of is true for an empty
    // range. This gets its own warning, separate from a malformed id.
    if (!PlatformInfo || std::all_of(PlatformInfo->PlatformId.begin(), PlatformInfo->PlatformId.end(),
                                     [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; })) {
        LogHelper::Warn("Unable to open player profile: No platformID available!");
        return;
    }
    // The id is the peer's own claim: only a well-formed one reaches the browser.
    if (!IsCheckedPlatformId(PlatformInfo->Platform, PlatformInfo->PlatformId)) {
        LogHelper::Warn("Unable to open player profile: the platform id is not well-formed");
        return;
    }
    if (services_.platform) services_.platform->ShowProfile(PlatformInfo->Platform, PlatformInfo->PlatformId);
    Click(services_.sounds);
}

void PlayerListCharacterCard::ShowRow(bool show) { Show(ButtonContainer, show); }

void PlayerListCharacterCard::OnPointerEnter(platform::PointerEventData&) {
    // Without the shared selection the hover does nothing at all, because the cards could not
    // agree on which row is open.
    if (!services_.selection) return;
    auto* current = services_.selection->CurrentSelected.Get();
    // The other card's row is closed even when hovering is turned off for this card, so a row does
    // not stay open behind the pointer.
    if (current && current != this) current->ShowRow(false);
    if (!IsOnHoverEnabled) return;
    ShowRow(true);
    services_.selection->CurrentSelected = this;
}

void PlayerListCharacterCard::OnPointerExit(platform::PointerEventData&) {
    // If another card has already taken the selection, it is left alone, so the order of the enter
    // and exit events does not matter.
    if (services_.selection && services_.selection->CurrentSelected.Get() == this)
        services_.selection->CurrentSelected = {};
    if (IsOnHoverEnabled) ShowRow(false);
}

}  // namespace scrivora
