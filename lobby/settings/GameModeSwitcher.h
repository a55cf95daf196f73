#pragma once
// The mode section of the match settings page: a row of mode buttons (the current mode on
// the active button, the other selectable modes on the rest, in order), the choice between
// the players' own words and a word list, and the lobby-drawing topic. Every choice is a
// pending change until OK. The lobby-drawing topic becomes the record's word-list name and
// id; peers treat it as text (sanitised when shown) and as an id only when it passes the
// word-list id check.
#include <optional>
#include <string>
#include <vector>

#include "lobby/settings/GameModeButton.h"
#include "lobby/settings/GameModeDescMover.h"
#include "lobby/settings/GameModifierSettings.h"
#include "lobby/settings/MatchOptionSegment.h"
#include "lobby/settings/SettingsDialogueGameModeAdjust.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"
#include "ui/helpers/IDisabledInitialise.h"

namespace scrivora {

struct MatchSettingsServices;

class GameModeSwitcher final : public MatchOptionSegment, public IDisabledInitialise {
public:
    explicit GameModeSwitcher(const MatchSettingsServices& services) : services_(services) {}

    std::vector<GameMode> SelectableModes{GameMode::Chain, GameMode::Sync, GameMode::ML, GameMode::AIBattleRoyal,
                                          GameMode::OnlyLobbyDrawing};
    platform::Handle<SettingsDialogueGameModeAdjust> BoxAdjust;
    platform::Handle<GameModeDescMover> DescMover;
    platform::Handle<GameModeButton> ActiveButton;
    std::vector<platform::Handle<GameModeButton>> InactiveButtons;
    platform::Handle<platform::Label> LobbyModeName;
    platform::Handle<platform::Toggle> UseOwnWords, UseWordlist;
    platform::Handle<platform::Button> WordlistButton;
    platform::Handle<platform::InputField> LobbyTopicInputField;
    platform::Handle<scrivora::GameModifierSettings> ModifierSettings;
    // The page this section sits on (set when the page is built).
    MatchOptions* Page = nullptr;

    void ChangeModeAsHost(GameMode mode, bool withSound);
    void ConfigureUIForMode(GameMode mode, std::optional<int> minPlayersOverride);
    using MatchOptionSegment::SetValues;
    void SetValues(MatchOptions& matchOptions) override;
    void SetValues(const GameSpec* spec) override;
    void Discard() override;
    void ToggleOwnPlayerWords();
    void ChangeLobbyTopic();
    void SetWordlistButtonState();
    void InformBRMLAvailable(bool serverAvailable);
    // Scene start-up of the still hidden page: the mode's texts follow the UI language.
    void InitialiseDisabled() override;

    static bool SupportsStream(GameMode mode) { return mode == GameMode::Chain || mode == GameMode::Sync; }
    // The localised name of a mode (its UI text).
    static std::string ModeNameKey(GameMode mode);
    static std::string ModeDescriptionKey(GameMode mode);

    bool ButtonsSet() const { return buttonsSet_; }
    GameMode LastMode() const { return lastMode_; }
    bool LocalUserIsHost() const;
    const MatchSettingsServices& Services() const { return services_; }

protected:
    void SetUpSection() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnCreated() override { InitialiseDisabled(); }
    void OnDestroyed() override { languageListener_.Reset(); }

private:
    void RecordTopicChange();
    std::string TopicText() const;

    const MatchSettingsServices& services_;
    bool buttonsSet_ = false;
    bool host_ = false;
    GameMode lastMode_ = GameMode::Chain;
    std::vector<platform::Event<bool>::Scoped> toggleListeners_;
    platform::Event<const std::string&>::Scoped topicListener_;
    platform::Event<>::Scoped languageListener_;
};

}  // namespace scrivora
