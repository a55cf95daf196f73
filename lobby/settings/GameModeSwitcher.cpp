// The settings page's mode row: the current mode on the active button, the others beside it.
#include "lobby/settings/GameModeSwitcher.h"

#include "core/text/TalvenStringExt.h"
#include "lobby/settings/MatchOptions.h"
#include "net/party/WordListSelection.h"

namespace scrivora {
namespace {

// Keeps the mode row, the word choice and the lobby topic in step with the match record, and turns
// the host's choices into pending changes. SetValues loads a record and ends in
// ConfigureUIForMode, which lays out the buttons; a click comes back through ChangeModeAsHost,
// which records the change and lays them out again. lastMode_ links these paths: it is the mode
// now shown, and it tells a change which mode is being left.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    // For " cats " first is 1 and last is 4, so four characters are kept.
    return text.substr(first, last - first + 1);
}

}  // namespace

std::string GameModeSwitcher::ModeNameKey(GameMode mode) {
    switch (mode) {
        case GameMode::Chain: return "ChainModeName";
        case GameMode::Sync: return "SyncModeName";
        case GameMode::ML: return "MLModeName";
        case GameMode::OnlyLobbyDrawing: return "LobbyDrawingModeName";
        case GameMode::AIBattleRoyal: return "AIBattleRoyalModeName";
    }
    // Reached only by a value outside the enum, which is then named as Chain.
    return "ChainModeName";
}

std::string GameModeSwitcher::ModeDescriptionKey(GameMode mode) {
    switch (mode) {
        case GameMode::Chain: return "ChainModeDesc";
        case GameMode::Sync: return "SyncModeDesc";
        case GameMode::ML: return "MLModeDesc";
        case GameMode::OnlyLobbyDrawing: return "LobbyDrawingModeDesc";
        case GameMode::AIBattleRoyal: return "AIBattleRoyalModeDesc";
    }
    return "ChainModeDesc";
}

// The page is asked live when there is one; host_ is the answer stored at the last SetValues with
// a page.
bool GameModeSwitcher::LocalUserIsHost() const { return Page != nullptr ? Page->LocalUserIsHost() : host_; }

void GameModeSwitcher::SetUpSection() {
    // Dropping the old listeners first keeps a repeated set-up from handling each toggle twice.
    toggleListeners_.clear();
    for (auto* toggle : {UseOwnWords.Get(), UseWordlist.Get()})
        if (toggle) toggleListeners_.emplace_back(toggle->onValueChanged, [this](bool) { ToggleOwnPlayerWords(); });
    if (auto* field = LobbyTopicInputField.Get())
        topicListener_ = {field->onEndEdit, [this](const std::string&) { ChangeLobbyTopic(); }};
    // Chain is only a placeholder: if SetValues has already laid out the buttons, its mode must
    // not be overwritten.
    if (!buttonsSet_) ConfigureUIForMode(GameMode::Chain, std::nullopt);
    ReadyToApplyUpdateOnStartup = true;
}

// Reapplying the shown mode fetches its texts again in the new language.
void GameModeSwitcher::InitialiseDisabled() {
    if (services_.languageChanged)
        languageListener_ = {*services_.languageChanged, [this] { ConfigureUIForMode(lastMode_, std::nullopt); }};
}

void GameModeSwitcher::OnEnabled() {
    if (services_.state) services_.state->LobbySettingsOpen = true;
}

void GameModeSwitcher::OnDisabled() {
    if (services_.state) services_.state->LobbySettingsOpen = false;
}

std::string GameModeSwitcher::TopicText() const {
    auto* field = LobbyTopicInputField.Get();
    return field ? Trimmed(field->Text()) : std::string();
}

// The topic is written to both name and id because SetValues recognises a topic by the two being
// equal. Writing only one would leave the topic field empty for other players.
void GameModeSwitcher::RecordTopicChange() {
    AddMatchSettingChange("wordlist", [this](MatchOptions& options) {
        const std::string topic = TopicText();  // read when OK runs
        if (auto spec = options.GameSpec()) {
            spec->WordListName = topic;
            spec->WordListAssetId = topic;
        }
    });
}

// Records the mode for OK but updates the row at once, so the host sees the choice before it is
// applied. Pass false for withSound when no click caused the change, as InformBRMLAvailable does.
void GameModeSwitcher::ChangeModeAsHost(GameMode mode, bool withSound) {
    if (withSound) services_.Click();
    AddMatchSettingChange("mode", [mode](MatchOptions& options) {
        options.Settings().PGameMode(mode);
        if (auto spec = options.GameSpec()) spec->Mode = mode;
    });
    if (mode == GameMode::OnlyLobbyDrawing) {
        RecordTopicChange();
    } else {
        // A topic still pending would otherwise replace the word list's name and id on OK,
        // although the new mode does not use a topic.
        CleanTypeOfMatchSettingChange("wordlist");
        // This relies on lastMode_ still holding the mode being left, so ConfigureUIForMode, which
        // overwrites it, has to come last. The active word list then takes the place of the topic
        // in the record.
        if (lastMode_ == GameMode::OnlyLobbyDrawing && Page != nullptr) {
            if (auto spec = Page->GameSpec()) {
                const WordListSelection& words = services_.Words();
                spec->WordListName = words.ActiveWordlistName();
                spec->WordListAssetId = words.ActiveWordlistId();
            }
        }
    }
    ConfigureUIForMode(mode, std::nullopt);
}

// Lays out the whole section for a mode without recording a change. Without an override the player
// limit uses the mode's own minimum; SetValues passes the record's minimum instead.
void GameModeSwitcher::ConfigureUIForMode(GameMode mode, std::optional<int> minPlayersOverride) {
    lastMode_ = mode;
    services_.setPlayerLimitMin(minPlayersOverride.value_or(GlobalVars::MinPlayers(static_cast<std::uint8_t>(mode))));
    if (mode == GameMode::ML) {
        if (auto* modifiers = ModifierSettings.Get()) modifiers->DisablePixelArtIfNeeded();
    }
    buttonsSet_ = true;
    if (auto* adjust = BoxAdjust.Get()) adjust->Apply(mode);
    if (services_.state) services_.state->SelectedMode = mode;
    if (auto* name = LobbyModeName.Get()) name->SetText(services_.Text(ModeNameKey(mode)));
    if (auto* active = ActiveButton.Get())
        active->Reassign(*this, mode, services_.Text(ModeNameKey(mode)), SupportsStream(mode));
    // The remaining modes fill the inactive buttons in list order, skipping empty handles. With
    // Sync active and the default list, they are Chain, ML, AIBattleRoyal and OnlyLobbyDrawing. If
    // there are too few buttons, the last modes get none; surplus buttons keep what they had.
    std::size_t next = 0;
    for (GameMode other : SelectableModes) {
        if (other == mode) continue;
        while (next < InactiveButtons.size() && !InactiveButtons[next]) ++next;
        if (next >= InactiveButtons.size()) break;
        InactiveButtons[next++]->Reassign(*this, other, services_.Text(ModeNameKey(other)), SupportsStream(other));
    }
    // With show false this only resets the card's index; it neither opens nor hides the card.
    if (auto* card = DescMover.Get()) card->AssignToMe(static_cast<int>(mode), false);
}

void GameModeSwitcher::SetValues(MatchOptions& matchOptions) {
    MatchOptionSegment::SetValues(matchOptions);
    // Page and host_ must be set before the record is applied, because each button's Reassign asks
    // LocalUserIsHost to decide whether it is read-only.
    Page = &matchOptions;
    host_ = matchOptions.LocalUserIsHost();
    const auto spec = matchOptions.GameSpec();
    SetValues(spec.get());
}

void GameModeSwitcher::SetValues(const GameSpec* spec) {
    if (!spec) return;
    // Setting the toggles silently matters: a notification would run ToggleOwnPlayerWords, which
    // clicks and records a change nobody made.
    if (auto* own = UseOwnWords.Get()) own->SetIsOnWithoutNotify(spec->ProvideOwnWords);
    if (auto* list = UseWordlist.Get()) list->SetIsOnWithoutNotify(!spec->ProvideOwnWords);
    SetWordlistButtonState();
    ConfigureUIForMode(spec->Mode, spec->MinPlayers());
    if (host_) return;  // the host's topic field keeps its text
    if (auto* field = LobbyTopicInputField.Get()) {
        // Name "cats" with id "cats" counts as a topic and is shown; a name that differs from its
        // id is a word list and leaves the field empty.
        const bool topic = spec->Mode == GameMode::OnlyLobbyDrawing && spec->WordListName == spec->WordListAssetId;
        field->SetTextWithoutNotify(topic ? TalvenStringExt::SanitizeChat(spec->WordListName) : std::string());
    }
}

void GameModeSwitcher::Discard() {
    MatchOptionSegment::Discard();
    // ToggleOwnPlayerWords updates the shared state before OK, so discarding has to restore the
    // saved setting and tell the listeners.
    if (services_.state) {
        services_.state->LocalPlayerWords = services_.settings->PAllowPlayerWords();
        services_.state->OnLocalPlayerWordsChanged.Invoke();
    }
}

void GameModeSwitcher::SetWordlistButtonState() {
    auto* own = UseOwnWords.Get();
    // The word list button stays usable when there is no own-words toggle.
    if (auto* button = WordlistButton.Get()) button->SetInteractable(!(own && own->IsOn()));
}

void GameModeSwitcher::ToggleOwnPlayerWords() {
    services_.Click();
    const bool own = UseOwnWords && UseOwnWords->IsOn();
    // The value is stored before the event below fires, so listeners that read the state see the
    // new choice.
    if (services_.state) services_.state->LocalPlayerWords = own;
    SetWordlistButtonState();
    if (services_.state) services_.state->OnLocalPlayerWordsChanged.Invoke();
    AddMatchSettingChange("playerWords", [this](MatchOptions& options) {
        // The toggle is read again when the change is applied, so switching back and forth before
        // OK ends with the final position.
        const bool on = UseOwnWords && UseOwnWords->IsOn();
        options.Settings().PAllowPlayerWords(on);
        if (auto spec = options.GameSpec()) spec->ProvideOwnWords = on;
    });
}

void GameModeSwitcher::ChangeLobbyTopic() {
    // The earlier topic entry is removed first so that it does not stay beside the new one.
    CleanTypeOfMatchSettingChange("wordlist");
    RecordTopicChange();
}

void GameModeSwitcher::InformBRMLAvailable(bool serverAvailable) {
    if (!host_) return;
    // Falling back to Chain lays the row out again and moves the battle royale to an inactive
    // button, if there is one for it. The loop has to run afterwards to find it there and grey it.
    if (lastMode_ == GameMode::AIBattleRoyal && !serverAvailable) ChangeModeAsHost(GameMode::Chain, false);
    for (auto& button : InactiveButtons) {
        if (button && button->AssignedGameMode() == GameMode::AIBattleRoyal) {
            button->SetReadOnly(!serverAvailable);
            // The default mode list holds each mode once, so no second button can match.
            break;
        }
    }
}

}  // namespace scrivora
