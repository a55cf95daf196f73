#pragma once
// The streaming page of the lobby's match-options window over the client's streamer options
// (StreamerOptions). The page records each control change as a pending change that is stored
// only when the host confirms the window; cancel drops them. Main thread only.
#include <array>
#include <functional>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "core/persistence/PersistentSettings.h"
#include "lobby/settings/MatchOptionSegment.h"
#include "net/party/MatchEnums.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Toggle.h"
#include "streaming/StreamerOptions.h"
#include "streaming/StreamingBridge.h"
#include "ui/forms/pickers/DropdownSlider.h"
#include "ui/forms/readonly/ReadOnlyHub.h"

namespace scrivora {

class LobbyStreamGamemodeSettings : public MatchOptionSegment {
public:
    // `hub` (its connection and texts) and `options` are the client's; both outlive the page.
    LobbyStreamGamemodeSettings(StreamingBridge& hub, StreamerOptions& options);

    static constexpr std::array<std::int32_t, 8> AvailableInteractionTimeSecondsForDropdown{15,  30,  60,  90,
                                                                                            120, 180, 300, 600};
    // The picker entry of a value; none for a value outside the table (shown as custom).
    static std::optional<std::size_t> DropdownIndexOf(std::int32_t seconds);

    // "{0} {1}": the number and the localised short seconds.
    std::string SecondString(std::int32_t seconds) const;

    // ---- the page
    enum class Page : std::int32_t { Normal = 0, SyncStreaming = 1, WhisperStreaming = 2 };

    // What the controls show, set from the options when the segment is enabled.
    struct Controls {
        bool whisperVoteGameMode = false;
        bool whisperSuggestWord = false;
        bool whisperVoteMatch = false;
        bool whisperAccolade = false;
        std::int32_t whisperInteractionTime = 30;
        bool whisperTimeCustom = false;
        bool stageVoteGameMode = false;
        bool stageCanGuess = false;
        bool stageAccolade = false;
        std::int32_t stageInteractionTime = 30;
        bool stageTimeCustom = false;
        std::string maxGuessesText;
    };
    const Controls& Shown() const { return controls_; }

    // Change handlers of the controls.
    void OnWhisperVoteGameModeChanged(bool value);
    void OnWhisperSuggestWordChanged(bool value);
    void OnWhisperVoteMatchChanged(bool value);
    void OnWhisperAccoladeChanged(bool value);
    void OnWhisperInteractionTimeChanged(std::int32_t seconds);
    void OnStageVoteGameModeChanged(bool value);
    void OnStageCanGuessChanged(bool value);
    void OnStageAccoladeChanged(bool value);
    void OnStageInteractionTimeChanged(std::int32_t seconds);
    void OnMaxGuessesChanged(const std::string& text);

    void CheckStreamingActive(bool anyConnected);
    // Called by the lobby's mode switcher.
    void InformGameModeChange(GameMode mode);
    void ClickNormalSettings();
    void ClickSyncStreaming();
    void ClickWhisperStreaming();

    void SetValues(const GameSpec* /*spec*/) override {}
    using MatchOptionSegment::SetValues;

    // Scene-bound state: the lobby settings page (absent or read-only for non-hosts).
    bool LobbySettingsPagePresent = true;
    bool LobbySettingsReadOnly = false;
    bool WhisperReadOnly = true;
    bool StageReadOnly = true;
    bool MaxGuessesReadOnly = true;
    bool SidebarButtonsStageShown = false;
    bool SidebarButtonsWhisperShown = false;
    Page ShownPage = Page::Normal;
    bool LoginContentShown = false;
    bool lastStreaming = false;
    // Played on every toggle change. Optional: a client without interface sounds (the
    // streaming root fills it when it has them) toggles silently.
    OptionalHook<void()> PlayToggleSound;

    // The controls on screen. Each may be missing; the segment then only keeps the state
    // above (what the controls would show, and the read-only and page flags).
    platform::Handle<platform::Toggle> WhisperVoteGameModeToggle, WhisperSuggestWordToggle, WhisperVoteMatchToggle,
        WhisperAccoladeToggle, StageVoteGameModeToggle, StageCanGuessToggle, StageAccoladeToggle;
    platform::Handle<DropdownSlider> WhisperInteractionTimePicker, StageInteractionTimePicker;
    platform::Handle<platform::InputField> MaxGuessesInput;
    platform::Handle<ReadOnlyHub> WhisperReadOnlyHub, StageReadOnlyHub, MaxGuessesReadOnlyHub;
    platform::Handle<platform::SceneObject> NormalContent, SyncStreamingContent, WhisperStreamingContent, LoginContent;
    platform::Handle<platform::SceneObject> SidebarButtonsStage, SidebarButtonsWhisper;
    // The side buttons; the shown page's button is painted active, its neighbour inactive.
    platform::Handle<platform::Button> SyncClickNormal, SyncClickStream, WhisperClickNormal, WhisperClickStream;
    platform::Color SideButtonActive = platform::Color::White();
    platform::Color SideButtonInactive = platform::Color::White();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Toggle(const std::string& kind, PersistentBool& option, bool value);
    // The state above onto the controls that exist.
    void ShowOnControls();
    void BindControls();
    void ApplyReadOnly();
    void ApplyPage();

    StreamingBridge& hub_;
    StreamerOptions& options_;
    Controls controls_;
    std::vector<platform::Event<bool>::Scoped> toggleListeners_;
    std::vector<platform::Event<int>::Scoped> pickerListeners_;
    platform::Event<const std::string&>::Scoped maxGuessesListener_;
    platform::Event<bool>::Scoped statusSubscription_;
};

// Shows or hides a scene object whenever any chat connection comes or goes.
class EnableOnStreamActive : public platform::Component {
public:
    explicit EnableOnStreamActive(StreamingBridge& hub);

    platform::SceneObject* Target = nullptr;
    bool DisableInsteadOfEnable = false;

    void Apply(bool anyConnected);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    StreamingBridge& hub_;
    platform::Event<bool>::Scoped subscription_;
};

}  // namespace scrivora
