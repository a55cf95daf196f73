// The streamer options' section on the settings window: the controls show the stored
// options (a time outside the table as the picker's custom value), are editable only while
// a chat is connected, record pending changes that the section stores on confirm, and the
// side buttons switch between the normal settings and the mode's streaming page.
#include <gtest/gtest.h>

#include <memory>

#include "lobby/settings/MatchOptions.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "streaming/StreamerOptionsView.h"
#include "streaming/tests/StreamingTestSupport.h"

namespace scrivora::testing {
namespace {

using Options = LobbyStreamGamemodeSettings;

class StreamerOptionsViewTest : public StreamingTest {
protected:
    Options& Build() {
        window = platform::SceneObject::Create("MatchSettingsWindow");
        page.options = platform::SceneObject::Create("MatchOptions")->AddComponent<MatchOptions>(services);
        return BuildStreamerOptionsSection(page, *window, services, hub, options);
    }
    platform::SceneObject& Find(const char* path1, const char* path2 = nullptr) {
        platform::SceneObject* found = window->FindChild(path1);
        if (found != nullptr && path2 != nullptr) found = found->FindChild(path2);
        EXPECT_NE(found, nullptr) << path1;
        return *found;
    }
    static bool Editable(platform::Selectable* control) { return control->IsInteractable(); }

    std::shared_ptr<platform::MemoryKeyValueStore> store = std::make_shared<platform::MemoryKeyValueStore>();
    StreamerOptions options{*store};
    testsupport::SteppedRuntime rt;
    MatchSettingsServices services;
    MatchSettingsPage page;
    platform::SceneObject* window = nullptr;
};

TEST_F(StreamerOptionsViewTest, ControlsShowTheStoredOptionsAndFollowTheConnection) {
    options.WhisperVoteGameModifiers.SetValue(true);
    options.WhisperInteractionTime.SetValue(45);
    options.StageInteractionTime.SetValue(90);
    options.StageMaxGuesses.SetValue(20000);
    options.StageViewersCanGuess.SetValue(false);
    Options& section = Build();
    EXPECT_EQ(page.options->LobbyStreamGamemodeSettings.Get(), &section);

    EXPECT_TRUE(section.WhisperVoteGameModeToggle->IsOn());
    EXPECT_FALSE(section.WhisperSuggestWordToggle->IsOn());
    // 45 s is not in the table: the typed notch after the table carries it as a custom
    // value, also once the pickers have started, and showing it records no change.
    rt.Frames(3);
    EXPECT_TRUE(section.PendingChanges().empty());
    EXPECT_EQ(section.WhisperInteractionTimePicker->SelectedValue(), 45);
    EXPECT_TRUE(section.WhisperInteractionTimePicker->MapOrValue.CustomSet);
    EXPECT_EQ(section.WhisperInteractionTimePicker->SelectedSlot(), 8);
    EXPECT_EQ(section.StageInteractionTimePicker->SelectedSlot(), 3);
    EXPECT_EQ(section.StageInteractionTimePicker->SelectedValue(), 90);
    EXPECT_EQ(section.MaxGuessesInput->Text(), "9999");

    // Nothing connected: the audience options cannot be edited.
    EXPECT_FALSE(Editable(section.WhisperVoteGameModeToggle.Get()));
    EXPECT_FALSE(Editable(section.StageCanGuessToggle.Get()));
    EXPECT_FALSE(Editable(section.MaxGuessesInput.Get()));
    auto twitch = Connect(Platform::Twitch);
    EXPECT_TRUE(Editable(section.WhisperVoteGameModeToggle.Get()));
    EXPECT_TRUE(Editable(section.StageCanGuessToggle.Get()));
    EXPECT_FALSE(Editable(section.MaxGuessesInput.Get())) << "the audience may not guess yet";
    section.StageCanGuessToggle->SetIsOn(true);
    EXPECT_TRUE(Editable(section.MaxGuessesInput.Get()));
    twitch->Disconnect();
    EXPECT_FALSE(Editable(section.StageAccoladeToggle.Get()));
    EXPECT_FALSE(Editable(section.MaxGuessesInput.Get()));
}

TEST_F(StreamerOptionsViewTest, ControlChangesAreStoredOnConfirmOnly) {
    options.StageViewerInAccolades.SetValue(false);
    options.StageInteractionTime.SetValue(30);
    options.StageMaxGuesses.SetValue(20);
    Options& section = Build();
    auto youtube = Connect(Platform::YouTube);
    int toggleSounds = 0;
    section.PlayToggleSound = [&toggleSounds] { ++toggleSounds; };

    section.StageAccoladeToggle->SetIsOn(true);
    section.StageInteractionTimePicker->OnSlottedSliderChange(5);  // 180 s
    section.MaxGuessesInput->SetText("12");
    EXPECT_EQ(toggleSounds, 1);
    EXPECT_FALSE(options.StageViewerInAccolades.Value()) << "pending until confirmed";
    EXPECT_EQ(section.PendingChanges(),
              (std::vector<std::string>{"stageAccolade", "stageInteractionTime", "stageMaxGuess"}));
    section.Apply(*page.options);
    EXPECT_TRUE(options.StageViewerInAccolades.Value());
    EXPECT_EQ(options.StageInteractionTime.Value(), 180);
    EXPECT_EQ(options.StageMaxGuesses.Value(), 12);

    // Letters keep the stored value; a cancelled change is dropped.
    section.MaxGuessesInput->SetText("ab");
    section.Apply(*page.options);
    EXPECT_EQ(options.StageMaxGuesses.Value(), 12);
    section.WhisperSuggestWordToggle->SetIsOn(true);
    section.Discard();
    section.Apply(*page.options);
    EXPECT_FALSE(options.WhisperViewerSuggestWords.Value());

    // Shown again, the controls hold the stored values.
    section.Object().SetActive(false);
    section.Object().SetActive(true);
    EXPECT_EQ(section.StageInteractionTimePicker->SelectedValue(), 180);
    EXPECT_TRUE(section.StageAccoladeToggle->IsOn());
    EXPECT_FALSE(section.WhisperSuggestWordToggle->IsOn());
}

TEST_F(StreamerOptionsViewTest, SideButtonsSwitchPagesOfTheModeShown) {
    // The window's own rows, as the lobby builds them before the section.
    window = platform::SceneObject::Create("MatchSettingsWindow");
    for (const char* name : {"Title", "Modes", "Words", "ModifierSection", "Modifiers", "Ok"})
        platform::SceneObject::Create(name, window);
    page.options = platform::SceneObject::Create("MatchOptions")->AddComponent<MatchOptions>(services);
    Options& section = BuildStreamerOptionsSection(page, *window, services, hub, options);
    platform::SceneObject& normal = Find("NormalContent");
    EXPECT_EQ(section.NormalContent.Get(), &normal);
    EXPECT_EQ(Find("NormalContent", "Words").Parent(), &normal);
    EXPECT_EQ(window->Child(1), &normal) << "drawn where the rows were";
    for (const char* stays : {"Title", "ModifierSection", "Ok"}) EXPECT_EQ(Find(stays).Parent(), window) << stays;
    section.InformGameModeChange(GameMode::Sync);
    EXPECT_TRUE(normal.ActiveSelf());
    EXPECT_TRUE(Find("SidebarButtonsStage").ActiveSelf());
    EXPECT_FALSE(Find("SidebarButtonsWhisper").ActiveSelf());
    EXPECT_FALSE(Find("SyncStreamingContent").ActiveSelf());

    Find("SidebarButtonsStage", "Stream").GetComponent<platform::Button>()->onClick.Invoke();
    EXPECT_FALSE(normal.ActiveSelf()) << "the streaming page hides the window's rows";
    EXPECT_TRUE(Find("SyncStreamingContent").ActiveSelf());
    EXPECT_TRUE(Find("LoginContent").ActiveSelf());
    EXPECT_FALSE(Find("WhisperStreamingContent").ActiveSelf());

    // The last page was a streaming page: Chain opens its own streaming page.
    section.InformGameModeChange(GameMode::Chain);
    EXPECT_TRUE(Find("WhisperStreamingContent").ActiveSelf());
    EXPECT_FALSE(Find("SyncStreamingContent").ActiveSelf());
    EXPECT_TRUE(Find("SidebarButtonsWhisper").ActiveSelf());
    EXPECT_FALSE(Find("SidebarButtonsStage").ActiveSelf());

    // A mode without streaming returns to the normal settings.
    section.InformGameModeChange(GameMode::ML);
    EXPECT_TRUE(normal.ActiveSelf());
    EXPECT_FALSE(Find("WhisperStreamingContent").ActiveSelf());
    EXPECT_FALSE(Find("LoginContent").ActiveSelf());
    EXPECT_FALSE(Find("SidebarButtonsWhisper").ActiveSelf());
}

}  // namespace
}  // namespace scrivora::testing
