// One mode button with title, player counts and availability; an unavailable battle royale stays
// read-only.
#include "lobby/settings/GameModeButton.h"

#include "lobby/settings/GameModeDescMover.h"
#include "lobby/settings/GameModeSwitcher.h"
#include "lobby/settings/MatchSettingsServices.h"

namespace scrivora {

// Shows one game mode on a button and turns a click into a mode change. GameModeSwitcher hands the
// button its mode through Reassign, which refreshes the texts, the greying and the streaming
// label. A click goes to HandleClick, which either calls ChangeModeAsHost or first asks to end
// streaming. ChangeModeAsHost leads back to Reassign, so a button may carry a different mode once
// its own click has been handled.
void GameModeButton::OnCreated() {}

// False until the first Reassign, because the device check is reached through the switcher.
bool GameModeButton::Incompatible() const {
    return switcher_ != nullptr && mode_ == GameMode::ML && !switcher_->Services().MlCapable();
}

std::string GameModeButton::ModeTitle() const {
    return switcher_ ? switcher_->Services().Text(GameModeSwitcher::ModeNameKey(mode_)) : std::string();
}

std::string GameModeButton::ModeDesc() const {
    return switcher_ ? switcher_->Services().Text(GameModeSwitcher::ModeDescriptionKey(mode_)) : std::string();
}

void GameModeButton::Reassign(GameModeSwitcher& modeSwitcher, GameMode mode, const std::string& text,
                              bool supportsStream) {
    switcher_ = &modeSwitcher;
    mode_ = mode;
    // Reassign runs on every mode change, so the click is bound only once. The listener needs no
    // rebinding because HandleClick reads mode_ at click time. ModeButton must be filled before
    // the first Reassign, since bound_ is set either way.
    if (!bound_) {
        if (auto* button = ModeButton.Get()) click_ = {button->onClick, [this] { HandleClick(); }};
        bound_ = true;
    }
    if (auto* title = GameTitle.Get()) title->SetText(text);
    streamSupported_ = supportsStream;
    const MatchSettingsServices& services = modeSwitcher.Services();
    if (auto* counts = PlayerCountText.Get()) {
        // Lobby drawing shows a minimum of 1 whatever MinPlayers returns. Without a localiser the
        // label then reads "1-" followed by MAX_PLAYERS.
        const int min =
            mode == GameMode::OnlyLobbyDrawing ? 1 : GlobalVars::MinPlayers(static_cast<std::uint8_t>(mode));
        const std::map<std::string, std::string> values{{"min", std::to_string(min)},
                                                        {"max", std::to_string(GlobalVars::MAX_PLAYERS)}};
        counts->SetText(services.localiseSmart ? services.localiseSmart("PlayerCounts", values)
                                               : values.at("min") + "-" + values.at("max"));
    }
    const bool incompatible = Incompatible();
    const bool unavailable = mode == GameMode::AIBattleRoyal && !services.BattleRoyaleAvailable();
    const bool host = modeSwitcher.LocalUserIsHost();
    // An unavailable battle royale stays read-only on a button that also has the
    // incompatible label.
    if (auto* label = IncompatibleCPULabel.Get()) label->SetActive(incompatible);
    SetReadOnly(incompatible || unavailable || !host);
    CheckStreamingFlag(services.StreamingConnected());
}

void GameModeButton::SetReadOnly(bool readOnly) {
    // Incompatible is checked again here, so a caller passing false cannot enable ML on a device
    // that is unable to run it. Host and service checks are not repeated; the caller has to
    // include them.
    const bool flag = readOnly || Incompatible();
    readOnly_ = flag;
    if (auto* image = ButtonImage.Get()) image->color = flag ? ReadonlyColor : NormalColor;
    if (auto* button = ModeButton.Get()) button->SetInteractable(!flag);
    for (auto* label : {GameTitle.Get(), PlayerCountText.Get()})
        if (label) label->color = flag ? ReadonlyTextColor : NormalTextColor;
}

void GameModeButton::CheckStreamingFlag(bool streamActive) {
    if (auto* label = NoStreamSupportedLabel.Get()) label->SetActive(streamActive && !streamSupported_);
}

void GameModeButton::HandleClick() {
    if (!switcher_) return;
    const MatchSettingsServices& services = switcher_->Services();
    if (streamSupported_ || !services.StreamingConnected()) {
        // The card goes first because the mode change relabels the buttons under it, and
        // ConfigureUIForMode does not hide it.
        if (auto* card = DescMover.Get()) card->HideImmediately();
        switcher_->ChangeModeAsHost(mode_, true);
        return;
    }
    // Nothing changes until the prompt is confirmed; without a prompt hook the click has no
    // effect.
    if (services.showPrompt)
        services.showPrompt(services.Text("ModeDoesNotSupportStreaming"), [this] { DisconnectThenHandleClick(); });
}

void GameModeButton::DisconnectThenHandleClick() {
    if (!switcher_) return;
    if (switcher_->Services().disconnectStreaming) switcher_->Services().disconnectStreaming();
    if (auto* card = DescMover.Get()) card->HideImmediately();
    switcher_->ChangeModeAsHost(mode_, true);
}

}  // namespace scrivora
