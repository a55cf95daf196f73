// The streamer options' page in the match options window, over the client's options and hub.
#include "streaming/LobbyStreamGamemodeSettings.h"

#include <algorithm>
#include <charconv>

#include "platform/runtime/SceneObject.h"
#include "platform/ui/Image.h"
#include "streaming/StreamingBridge.h"

namespace scrivora {

// Copies the stored streamer options into the page's own state, shows that state on whichever
// controls exist, and turns later control changes into pending edits of the options. Enabling runs
// in a fixed order: read the options, fill the controls silently, bind the handlers, then apply
// page and read-only flags. The hub's connection status decides whether the two streaming sections
// can be edited, while the lobby's mode and the side buttons decide which page is visible. A small
// companion component at the end switches one scene object from the same connection event.
std::optional<std::size_t> LobbyStreamGamemodeSettings::DropdownIndexOf(std::int32_t seconds) {
    const auto& table = AvailableInteractionTimeSecondsForDropdown;
    // The index is the position in the table: 90 gives 3, while 45 is not listed and gives no
    // index, which the page treats as a custom time.
    const auto found = std::find(table.begin(), table.end(), seconds);
    if (found == table.end()) return std::nullopt;
    return static_cast<std::size_t>(found - table.begin());
}

LobbyStreamGamemodeSettings::LobbyStreamGamemodeSettings(StreamingBridge& hub, StreamerOptions& options)
    : hub_(hub), options_(options) {}

// Joins number and unit with one space, so 30 becomes "30 " followed by the localised unit.
std::string LobbyStreamGamemodeSettings::SecondString(std::int32_t seconds) const {
    return std::to_string(seconds) + " " + hub_.Localise(TranslateKey::ShortSeconds);
}

// Reloads everything from the options on each enable, so edits that were never stored vanish from
// the controls when the page opens again.
void LobbyStreamGamemodeSettings::OnEnabled() {
    controls_.whisperVoteGameMode = options_.WhisperVoteGameModifiers.Value();
    controls_.whisperSuggestWord = options_.WhisperViewerSuggestWords.Value();
    controls_.whisperVoteMatch = options_.WhisperViewerVoteIfMatch.Value();
    controls_.whisperAccolade = options_.WhisperViewerInAccolades.Value();
    controls_.whisperInteractionTime = options_.WhisperInteractionTime.Value();
    controls_.whisperTimeCustom = !DropdownIndexOf(controls_.whisperInteractionTime).has_value();
    controls_.stageVoteGameMode = options_.StageVoteGameModifiers.Value();
    controls_.stageCanGuess = options_.StageViewersCanGuess.Value();
    controls_.stageAccolade = options_.StageViewerInAccolades.Value();
    controls_.stageInteractionTime = options_.StageInteractionTime.Value();
    controls_.stageTimeCustom = !DropdownIndexOf(controls_.stageInteractionTime).has_value();
    controls_.maxGuessesText = std::to_string(options_.StageMaxGuesses.Value());
    // Must be set before CheckStreamingActive below, which pushes the read-only flags to the hubs.
    MaxGuessesReadOnly = !controls_.stageCanGuess;
    // Filled without change events, then the handlers are bound again.
    toggleListeners_.clear();
    // Dropping the old listeners keeps a second enable from leaving two handlers on one control,
    // which would record each change twice.
    pickerListeners_.clear();
    maxGuessesListener_ = {};
    ShowOnControls();
    BindControls();
    ApplyPage();
    // Applies the current status at once; the subscription alone would leave the flags as they
    // were until the event next fires.
    CheckStreamingActive(hub_.AnyConnected());
    statusSubscription_ =
        hub_.OnStreamingConnectionStatusChange().SubscribeScoped([this](bool any) { CheckStreamingActive(any); });
}

// While disabled the page ignores connection changes; OnEnabled asks the hub again, so none is
// missed.
void LobbyStreamGamemodeSettings::OnDisabled() { statusSubscription_.Reset(); }

void LobbyStreamGamemodeSettings::CheckStreamingActive(bool anyConnected) {
    WhisperReadOnly = !anyConnected;
    StageReadOnly = !anyConnected;
    ApplyReadOnly();
}

// Uses the setters that do not notify, because a normal set would run the change handlers and
// record edits the host never made.
void LobbyStreamGamemodeSettings::ShowOnControls() {
    const auto show = [](const platform::Handle<platform::Toggle>& toggle, bool on) {
        if (auto* t = toggle.Get()) t->SetIsOnWithoutNotify(on);
    };
    show(WhisperVoteGameModeToggle, controls_.whisperVoteGameMode);
    show(WhisperSuggestWordToggle, controls_.whisperSuggestWord);
    show(WhisperVoteMatchToggle, controls_.whisperVoteMatch);
    show(WhisperAccoladeToggle, controls_.whisperAccolade);
    show(StageVoteGameModeToggle, controls_.stageVoteGameMode);
    show(StageCanGuessToggle, controls_.stageCanGuess);
    show(StageAccoladeToggle, controls_.stageAccolade);
    const std::vector<int> seconds(AvailableInteractionTimeSecondsForDropdown.begin(),
                                   AvailableInteractionTimeSecondsForDropdown.end());
    const auto fill = [this, &seconds](const platform::Handle<DropdownSlider>& handle, std::int32_t value) {
        DropdownSlider* picker = handle.Get();
        if (picker == nullptr) return;
        // The slots' labels are the seconds themselves; a stored value outside the table
        // sits on the typed slot after them as a custom value.
        std::vector<int> slots = seconds;
        // Makes nine slots from eight table values. The extra one repeats the last value, 600, as
        // its starting number, and a stored 45 would be shown there.
        slots.push_back(seconds.back());
        picker->SetOptionsWithMapping(
            std::move(slots), [this](int s) { return SecondString(s); }, seconds,
            hub_.Localise(TranslateKey::ShortSeconds));
        picker->SetSelectedValueWithoutNotify(value, true);
    };
    fill(WhisperInteractionTimePicker, controls_.whisperInteractionTime);
    fill(StageInteractionTimePicker, controls_.stageInteractionTime);
    if (auto* input = MaxGuessesInput.Get()) input->SetTextWithoutNotify(controls_.maxGuessesText);
}

// Expects the listener lists to be empty and the controls already filled, as OnEnabled arranges.
// Controls that do not exist are skipped, so their handlers run only when called directly.
void LobbyStreamGamemodeSettings::BindControls() {
    const auto bind = [this](const platform::Handle<platform::Toggle>& toggle,
                             void (LobbyStreamGamemodeSettings::*handler)(bool)) {
        if (auto* t = toggle.Get())
            toggleListeners_.emplace_back(t->onValueChanged, [this, handler](bool on) { (this->*handler)(on); });
    };
    bind(WhisperVoteGameModeToggle, &LobbyStreamGamemodeSettings::OnWhisperVoteGameModeChanged);
    bind(WhisperSuggestWordToggle, &LobbyStreamGamemodeSettings::OnWhisperSuggestWordChanged);
    bind(WhisperVoteMatchToggle, &LobbyStreamGamemodeSettings::OnWhisperVoteMatchChanged);
    bind(WhisperAccoladeToggle, &LobbyStreamGamemodeSettings::OnWhisperAccoladeChanged);
    bind(StageVoteGameModeToggle, &LobbyStreamGamemodeSettings::OnStageVoteGameModeChanged);
    bind(StageCanGuessToggle, &LobbyStreamGamemodeSettings::OnStageCanGuessChanged);
    bind(StageAccoladeToggle, &LobbyStreamGamemodeSettings::OnStageAccoladeChanged);
    // A picker announces its slot; the stored value is what the slot maps to.
    if (auto* picker = WhisperInteractionTimePicker.Get())
        pickerListeners_.emplace_back(
            picker->OnValueChanged, [this, picker](int) { OnWhisperInteractionTimeChanged(picker->SelectedValue()); });
    if (auto* picker = StageInteractionTimePicker.Get())
        pickerListeners_.emplace_back(picker->OnValueChanged,
                                      [this, picker](int) { OnStageInteractionTimeChanged(picker->SelectedValue()); });
    if (auto* input = MaxGuessesInput.Get())
        maxGuessesListener_ = {input->onValueChanged, [this](const std::string& text) { OnMaxGuessesChanged(text); }};
}

void LobbyStreamGamemodeSettings::ApplyReadOnly() {
    if (auto* hub = WhisperReadOnlyHub.Get()) hub->SetReadOnly(WhisperReadOnly);
    if (auto* hub = StageReadOnlyHub.Get()) hub->SetReadOnly(StageReadOnly);
    // The guess limit has two locks: it can be edited only with a chat connected and audience
    // guessing switched on. With a connection but guessing off, the rest of the stage section is
    // open and this field stays locked.
    if (auto* hub = MaxGuessesReadOnlyHub.Get()) hub->SetReadOnly(StageReadOnly || MaxGuessesReadOnly);
}

// Pushes the page flags to the scene; callers change the flags first and then call this once.
void LobbyStreamGamemodeSettings::ApplyPage() {
    const auto show = [](const platform::Handle<platform::SceneObject>& object, bool shown) {
        if (auto* o = object.Get()) o->SetActive(shown);
    };
    show(NormalContent, ShownPage == Page::Normal);
    show(SyncStreamingContent, ShownPage == Page::SyncStreaming);
    show(WhisperStreamingContent, ShownPage == Page::WhisperStreaming);
    show(LoginContent, LoginContentShown);
    show(SidebarButtonsStage, SidebarButtonsStageShown);
    show(SidebarButtonsWhisper, SidebarButtonsWhisperShown);
    const auto paint = [this](const platform::Handle<platform::Button>& button, bool active) {
        if (auto* b = button.Get())
            if (auto* image = b->Object().GetComponent<platform::Image>())
                image->color = active ? SideButtonActive : SideButtonInactive;
    };
    // Each pair of side buttons compares against its own streaming page only, so on the Sync
    // streaming page the Whisper pair still paints its normal button active.
    paint(SyncClickNormal, ShownPage != Page::SyncStreaming);
    paint(SyncClickStream, ShownPage == Page::SyncStreaming);
    paint(WhisperClickNormal, ShownPage != Page::WhisperStreaming);
    paint(WhisperClickStream, ShownPage == Page::WhisperStreaming);
}

// Shared path of the toggle handlers. The pending change holds the option by reference and the
// value by copy, so it writes the value chosen at the click even if it runs much later.
void LobbyStreamGamemodeSettings::Toggle(const std::string& kind, PersistentBool& option, bool value) {
    AddMatchSettingChange(kind, [&option, value](MatchOptions&) { option.SetValue(value); });
    if (PlayToggleSound) PlayToggleSound();
}

void LobbyStreamGamemodeSettings::OnWhisperVoteGameModeChanged(bool value) {
    controls_.whisperVoteGameMode = value;
    Toggle("whisperVoteGameMode", options_.WhisperVoteGameModifiers, value);
}
void LobbyStreamGamemodeSettings::OnWhisperSuggestWordChanged(bool value) {
    controls_.whisperSuggestWord = value;
    Toggle("whisperSuggestWord", options_.WhisperViewerSuggestWords, value);
}
void LobbyStreamGamemodeSettings::OnWhisperVoteMatchChanged(bool value) {
    controls_.whisperVoteMatch = value;
    Toggle("whisperVoteMatch", options_.WhisperViewerVoteIfMatch, value);
}
void LobbyStreamGamemodeSettings::OnWhisperAccoladeChanged(bool value) {
    controls_.whisperAccolade = value;
    Toggle("whisperAccolade", options_.WhisperViewerInAccolades, value);
}
// Records the change directly instead of through Toggle, so picking a time plays no toggle sound.
void LobbyStreamGamemodeSettings::OnWhisperInteractionTimeChanged(std::int32_t seconds) {
    controls_.whisperInteractionTime = seconds;
    AddMatchSettingChange("whisperInteractionTime", [&options = options_, seconds](MatchOptions&) {
        options.WhisperInteractionTime.SetValue(seconds);
    });
}
void LobbyStreamGamemodeSettings::OnStageVoteGameModeChanged(bool value) {
    controls_.stageVoteGameMode = value;
    Toggle("stageVoteGameMode", options_.StageVoteGameModifiers, value);
}
void LobbyStreamGamemodeSettings::OnStageCanGuessChanged(bool value) {
    controls_.stageCanGuess = value;
    // The limit field locks or unlocks right away, although the option itself is still only a
    // pending change.
    MaxGuessesReadOnly = !value;
    ApplyReadOnly();
    Toggle("stageCanGuess", options_.StageViewersCanGuess, value);
}
void LobbyStreamGamemodeSettings::OnStageAccoladeChanged(bool value) {
    controls_.stageAccolade = value;
    Toggle("stageAccolade", options_.StageViewerInAccolades, value);
}
void LobbyStreamGamemodeSettings::OnStageInteractionTimeChanged(std::int32_t seconds) {
    controls_.stageInteractionTime = seconds;
    AddMatchSettingChange("stageInteractionTime", [&options = options_, seconds](MatchOptions&) {
        options.StageInteractionTime.SetValue(seconds);
    });
}
void LobbyStreamGamemodeSettings::OnMaxGuessesChanged(const std::string& text) {
    controls_.maxGuessesText = text;
    // The text is copied into the change and parsed only when the change runs, so half-typed input
    // is harmless while the host is still editing.
    AddMatchSettingChange("stageMaxGuess", [&options = options_, text](MatchOptions&) {
        std::int32_t value = 0;
        const auto* end = text.data() + text.size();
        // Parsing must use up the whole text: "12" stores 12, "12a" stops before the end, and
        // "99999999999" reports a range error because it does not fit 32 bits.
        const auto [ptr, error] = std::from_chars(text.data(), end, value);
        // Text that is not a whole decimal number leaves the option as it was.
        if (error == std::errc{} && ptr == end && !text.empty()) options.StageMaxGuesses.SetValue(value);
    });
}

// Does nothing when the settings page is absent or read-only, so sidebar and page stay as they
// were.
void LobbyStreamGamemodeSettings::InformGameModeChange(GameMode mode) {
    if (!LobbySettingsPagePresent || LobbySettingsReadOnly) return;
    SidebarButtonsStageShown = mode == GameMode::Sync;
    SidebarButtonsWhisperShown = mode == GameMode::Chain;
    const bool streams = mode == GameMode::Chain || mode == GameMode::Sync;
    // A streaming page carries over between Chain and Sync if one was open last. Passing through
    // any other mode lands on the normal page and clears that memory, so returning to Chain then
    // opens the normal page.
    if (!streams || !lastStreaming) {
        ClickNormalSettings();
    } else if (mode == GameMode::Chain) {
        ClickWhisperStreaming();
    } else {
        ClickSyncStreaming();
    }
}

void LobbyStreamGamemodeSettings::ClickNormalSettings() {
    // With read-only settings the sidebar buttons are hidden too, leaving no way from here to the
    // streaming pages.
    if (LobbySettingsReadOnly) {
        SidebarButtonsStageShown = false;
        SidebarButtonsWhisperShown = false;
    }
    ShownPage = Page::Normal;
    LoginContentShown = false;
    lastStreaming = false;
    ApplyPage();
}

// Sets lastStreaming, which lets a later switch to Chain open its streaming page directly.
void LobbyStreamGamemodeSettings::ClickSyncStreaming() {
    ShownPage = Page::SyncStreaming;
    LoginContentShown = true;
    lastStreaming = true;
    ApplyPage();
}

void LobbyStreamGamemodeSettings::ClickWhisperStreaming() {
    ShownPage = Page::WhisperStreaming;
    LoginContentShown = true;
    lastStreaming = true;
    ApplyPage();
}

void EnableOnStreamActive::Apply(bool anyConnected) {
    // The object is active when the two flags differ: connected with the default setting shows it,
    // connected with DisableInsteadOfEnable hides it, and without a connection both results swap.
    if (Target != nullptr) Target->SetActive(anyConnected != DisableInsteadOfEnable);
}

EnableOnStreamActive::EnableOnStreamActive(StreamingBridge& hub) : hub_(hub) {}

void EnableOnStreamActive::OnEnabled() {
    // Sets the object from the present status first, since the event may not fire for a long time.
    Apply(hub_.AnyConnected());
    subscription_ = hub_.OnStreamingConnectionStatusChange().SubscribeScoped([this](bool any) { Apply(any); });
}

// Ends the updates while disabled; the target keeps its last state until the next enable.
void EnableOnStreamActive::OnDisabled() { subscription_.Reset(); }

}  // namespace scrivora
