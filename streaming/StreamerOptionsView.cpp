// Builds the streamer options' section in code on the settings window, following its mode and
// read-only state.
#include "streaming/StreamerOptionsView.h"

#include <algorithm>

#include "app/dialogs/BoxWidgets.h"
#include "lobby/settings/TimeToolSectionsBuilder.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace scrivora {
namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vector2;

constexpr Color kBox{0.93f, 0.90f, 0.82f, 1};
constexpr Color kCheck{0.20f, 0.55f, 0.35f, 1};
constexpr Color kIdle{0.62f, 0.66f, 0.72f, 1};
// One notch per value of the table and a typed one that carries a value outside it.
constexpr int kTimeNotches =
    static_cast<int>(LobbyStreamGamemodeSettings::AvailableInteractionTimeSecondsForDropdown.size()) + 1;

// Tells the section the mode and the read-only state the page shows whenever they change
// (the mode switcher and the page have no event for it).
class StreamerOptionsFollower final : public platform::Component {
public:
    StreamerOptionsFollower(MatchSettingsPage page, LobbyStreamGamemodeSettings& section)
        : page_(page), section_(&section) {}

protected:
    void OnUpdate() override {
        LobbyStreamGamemodeSettings* section = section_.Get();
        if (section == nullptr || page_.modes == nullptr) return;
        const ReadOnlyHub* hub = page_.options != nullptr ? page_.options->ReadOnlyHub.Get() : nullptr;
        const bool readOnly = hub != nullptr && hub->LastReadonlySetting();
        const GameMode mode = page_.modes->LastMode();
        if (shown_ && mode == mode_ && readOnly == readOnly_) return;
        shown_ = true;
        mode_ = mode;
        readOnly_ = readOnly;
        section->LobbySettingsReadOnly = readOnly;
        if (readOnly) {
            section->ClickNormalSettings();
        } else {
            section->InformGameModeChange(mode);
        }
    }

private:
    MatchSettingsPage page_;
    platform::Handle<LobbyStreamGamemodeSettings> section_;
    bool shown_ = false;
    GameMode mode_ = GameMode::Chain;
    bool readOnly_ = false;
};

// A control that cannot be used while its page is read-only: it keeps showing its value,
// and its row is dimmed.
class ReadOnlySelectable final : public ReadOnlyBehaviour {
public:
    platform::Handle<platform::CanvasGroup> Row;

    void SetReadOnly(bool readOnly) override {
        if (auto* control = Object().GetComponent<platform::Selectable>()) control->SetInteractable(!readOnly);
        if (auto* row = Row.Get()) row->alpha = readOnly ? 0.5f : 1.0f;
    }
};

platform::Toggle* ToggleRow(SceneObject& parent, const std::string& name, Vector2 centre, const std::string& text) {
    auto& place = boxwidgets::Place(parent, name, centre, {500, 44});
    auto* box = boxwidgets::Panel(place.Object(), "Box", {-230, 0}, {36, 36}, kBox);
    auto* check = boxwidgets::Panel(box->Object(), "Check", {0, 0}, {22, 22}, kCheck);
    check->raycastTarget = false;
    auto* label = boxwidgets::Text(place.Object(), "Label", {30, 0}, {440, 40}, text, 22);
    label->EditSettings().horizontal = platform::HorizontalAlignment::Left;
    auto* toggle = box->Object().AddComponent<platform::Toggle>();
    toggle->graphic = check;
    box->Object().AddComponent<ReadOnlySelectable>()->Row = place.Object().AddComponent<platform::CanvasGroup>();
    return toggle;
}

// A page that covers the window's own rows while it is shown.
SceneObject& Page(SceneObject& window, const std::string& name) {
    auto* cover = boxwidgets::Panel(window, name, {0, -30}, {1200, 540}, boxwidgets::PanelColour());
    cover->Object().SetActive(false);
    return cover->Object();
}

// The window's own rows (the lobby's first and second tab), built before the section, move
// into one group: a streaming page hides them instead of only covering them. The title,
// the tab buttons, OK and Cancel and the objects that only carry controllers stay.
SceneObject& NormalContent(SceneObject& window) {
    static constexpr const char* kRows[] = {"Modes", "ModeCard", "Words", "Modifiers", "MorePage"};
    auto& group = boxwidgets::Place(window, "NormalContent", {0, 0}, platform::RectTransform::Of(window).SizeDelta());
    std::size_t at = window.ChildCount();
    for (const char* name : kRows) {
        SceneObject* row = window.FindChild(name);
        if (row == nullptr) continue;
        for (std::size_t i = 0; i < window.ChildCount(); ++i)
            if (window.Child(i) == row) at = std::min(at, i);
        row->SetParent(&group.Object());
    }
    // Drawn where the first row was, under whatever came after it.
    if (at < window.ChildCount()) group.Object().SetSiblingIndex(at);
    return group.Object();
}

platform::Button* SideButton(SceneObject& group, const std::string& name, Vector2 centre, const std::string& text,
                             std::function<void()> onClick) {
    platform::Label* caption = nullptr;
    auto* button = boxwidgets::TextButton(group, name, centre, {160, 44}, text, std::move(onClick), &caption);
    if (caption) caption->EditSettings().fontSize = 22;
    return button;
}

}  // namespace

LobbyStreamGamemodeSettings& BuildStreamerOptionsSection(MatchSettingsPage& page, SceneObject& window,
                                                         const MatchSettingsServices& services, StreamingBridge& hub,
                                                         StreamerOptions& options) {
    auto* object = SceneObject::Create("StreamerOptions", &window);
    object->SetActive(false);  // enabled once its controls are there
    auto* section = object->AddComponent<LobbyStreamGamemodeSettings>(hub, options);
    section->SideButtonActive = boxwidgets::ButtonColour();
    section->SideButtonInactive = kIdle;
    const auto text = [&services](const char* key) { return services.Text(key); };
    section->NormalContent = &NormalContent(window);

    // The Chain page.
    SceneObject& whisper = Page(window, "WhisperStreamingContent");
    auto& whisperArea = boxwidgets::Place(whisper, "Options", {-280, 40}, {560, 420});
    auto* whisperHub = whisperArea.Object().AddComponent<ReadOnlyHub>();
    section->WhisperVoteGameModeToggle =
        ToggleRow(whisperArea.Object(), "VoteModifier", {0, 150}, text("StreamOptVoteModifier"));
    section->WhisperSuggestWordToggle =
        ToggleRow(whisperArea.Object(), "SuggestWords", {0, 95}, text("StreamOptSuggestWords"));
    section->WhisperVoteMatchToggle = ToggleRow(whisperArea.Object(), "VoteMatch", {0, 40}, text("StreamOptVoteMatch"));
    section->WhisperAccoladeToggle = ToggleRow(whisperArea.Object(), "Accolades", {0, -15}, text("StreamOptAccolades"));
    section->WhisperInteractionTimePicker = BuildNotchedPicker(
        whisperArea.Object(), "InteractionTime", {-60, -100}, kTimeNotches, true, services, "StreamOptInteractionTime");
    section->WhisperReadOnlyHub = whisperHub;
    section->WhisperStreamingContent = &whisper;

    // The Sync page.
    SceneObject& stage = Page(window, "SyncStreamingContent");
    auto& stageArea = boxwidgets::Place(stage, "Options", {-280, 40}, {560, 420});
    auto* stageHub = stageArea.Object().AddComponent<ReadOnlyHub>();
    section->StageVoteGameModeToggle =
        ToggleRow(stageArea.Object(), "VoteModifier", {0, 150}, text("StreamOptVoteModifier"));
    section->StageCanGuessToggle = ToggleRow(stageArea.Object(), "CanGuess", {0, 95}, text("TwitchSyncSettingDesc"));
    section->StageAccoladeToggle = ToggleRow(stageArea.Object(), "Accolades", {0, 40}, text("StreamOptAccolades"));
    section->StageInteractionTimePicker = BuildNotchedPicker(stageArea.Object(), "InteractionTime", {-60, -45},
                                                             kTimeNotches, true, services, "StreamOptInteractionTime");
    // The maximum has its own hub: it is editable only while the audience may guess.
    auto& maxArea = boxwidgets::Place(stageArea.Object(), "MaxGuesses", {0, -150}, {500, 50});
    auto* maxHub = maxArea.Object().AddComponent<ReadOnlyHub>();
    boxwidgets::Text(maxArea.Object(), "Caption", {-110, 0}, {260, 40}, text("TwitchMaxGuesses"), 22);
    auto* input = boxwidgets::TextInput(maxArea.Object(), "Input", {110, 0}, {140, 40});
    input->characterLimit = 4;
    input->Object().AddComponent<ReadOnlySelectable>()->Row = maxArea.Object().AddComponent<platform::CanvasGroup>();
    section->MaxGuessesInput = input;
    section->MaxGuessesReadOnlyHub = maxHub;
    section->StageReadOnlyHub = stageHub;
    section->SyncStreamingContent = &stage;

    // The chats' sign-in panels go into this area, shown with either streaming page.
    auto& login = boxwidgets::Place(window, "LoginContent", {300, 10}, {520, 420});
    boxwidgets::Text(login.Object(), "Caption", {0, 190}, {500, 36}, text("StreamOptChats"), 24);
    boxwidgets::Place(login.Object(), "TwitchLoginContent", {0, 80}, {500, 160});
    boxwidgets::Place(login.Object(), "YoutubeLoginContent", {0, -100}, {500, 160});
    login.Object().SetActive(false);
    section->LoginContent = &login.Object();

    // The side buttons beside the window's tabs.
    auto& stageButtons = boxwidgets::Place(window, "SidebarButtonsStage", {420, 292}, {340, 44});
    section->SyncClickNormal = SideButton(stageButtons.Object(), "Normal", {-85, 0}, text("SettingsNormal"),
                                          [section] { section->ClickNormalSettings(); });
    section->SyncClickStream = SideButton(stageButtons.Object(), "Stream", {85, 0}, text("SettingsStream"),
                                          [section] { section->ClickSyncStreaming(); });
    auto& whisperButtons = boxwidgets::Place(window, "SidebarButtonsWhisper", {420, 292}, {340, 44});
    section->WhisperClickNormal = SideButton(whisperButtons.Object(), "Normal", {-85, 0}, text("SettingsNormal"),
                                             [section] { section->ClickNormalSettings(); });
    section->WhisperClickStream = SideButton(whisperButtons.Object(), "Stream", {85, 0}, text("SettingsStream"),
                                             [section] { section->ClickWhisperStreaming(); });
    stageButtons.Object().SetActive(false);
    whisperButtons.Object().SetActive(false);
    section->SidebarButtonsStage = &stageButtons.Object();
    section->SidebarButtonsWhisper = &whisperButtons.Object();

    object->AddComponent<StreamerOptionsFollower>(page, *section);
    object->SetActive(true);
    if (page.options != nullptr) page.options->LobbyStreamGamemodeSettings = section;
    return *section;
}

}  // namespace scrivora
