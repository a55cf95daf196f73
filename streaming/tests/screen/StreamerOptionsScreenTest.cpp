// The streamer options' section on a settings window, drawn by the software renderer and
// compared with reference screenshots: the Sync streaming page while a chat is connected
// (editable, the maximum editable because the audience may guess) and the Chain streaming
// page with nothing connected (read-only), both in the client's English texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/dialogs/BoxWidgets.h"
#include "app/text/Localisation.h"
#include "app/text/LocalisationTextLookup.h"
#include "lobby/settings/MatchOptions.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "streaming/FakeChatService.h"
#include "streaming/StreamerOptionsView.h"
#include "streaming/StreamingBridge.h"
#include "streaming/StreamingPromptView.h"
#include "streaming/tests/screen/StreamingScreen.h"

namespace scrivora {
namespace {

using Options = LobbyStreamGamemodeSettings;

// Base members come first, so the scene and fonts exist before the members below; the constructor
// body runs last, when the lookups it wires up are built. The canvas is not there yet at that
// point: SetUp makes it.
struct StreamerOptionsScreen : testing::StreamingScreen {
    StreamerOptionsScreen() : StreamingScreen(1280, 720) {
        // The tables are loaded from the source tree. A constructor can't use the fatal ASSERT
        // macros, so each test checks the load result as its first step; without the texts the
        // screenshots would differ for a misleading reason.
        tables.Start(std::filesystem::path(SCRIVORA_SOURCE_DIR) / "assets" / "texts");
        hub.SetLocaliser([this](TranslateKey key) { return loc.GetLoc(key); });
        services.uiTexts = &uiTexts;
    }
    // Needs the canvas, so it may be called only from a test body. Options set and chats handed
    // over before the call are already in place when the section is built.
    Options& Build() {
        auto* window =
            boxwidgets::Panel(*canvas, "MatchSettingsWindow", {0, 0}, {1240, 680}, boxwidgets::PanelColour());
        // The options component sits on its own scene object, outside the window, and must be in
        // the page before the page is passed to the section builder below.
        page.options =
            platform::SceneObject::Create(scene.runtime, "MatchOptions")->AddComponent<MatchOptions>(services);
        return BuildStreamerOptionsSection(page, window->Object(), services, hub, options);
    }

    // The order of these fields matters: options takes a reference to the store, loc to locStore
    // and tables, and uiTexts to loc, so each must come after what it refers to.
    std::shared_ptr<platform::MemoryKeyValueStore> store = std::make_shared<platform::MemoryKeyValueStore>();
    StreamerOptions options{*store};
    platform::MemoryKeyValueStore locStore;
    StringTableDatabase tables{Localisation::LocaleCodes()};
    Localisation loc{locStore, tables};
    LocalisationTextLookup uiTexts{loc};
    MatchSettingsServices services;
    MatchSettingsPage page;
    StreamingBridge hub;
};

TEST_F(StreamerOptionsScreen, SyncPageWhileStreamingAndChainPageReadOnly) {
    ASSERT_EQ(tables.State(), StringTableDatabase::StartState::Succeeded);
    // Every value is stored before the section is built. The distinct numbers show which option a
    // widget reads: 25 comes back from the maximum's input and 45 from the Chain page's time
    // picker, while the Sync page's time is 60.
    options.StageVoteGameModifiers.SetValue(true);
    options.StageViewersCanGuess.SetValue(true);
    options.StageInteractionTime.SetValue(60);
    options.StageMaxGuesses.SetValue(25);
    options.WhisperViewerSuggestWords.SetValue(true);
    options.WhisperInteractionTime.SetValue(45);
    hub.HandOver(std::make_shared<FakeChatService>(Platform::Twitch));
    Options& section = Build();
    section.InformGameModeChange(GameMode::Sync);
    section.ClickSyncStreaming();
    Frames(2);
    EXPECT_EQ(section.MaxGuessesInput->Text(), "25");
    EXPECT_TRUE(section.MaxGuessesInput->IsInteractable());
    testing::ExpectStreamingScreen(Render(), "streamer-options-sync.png");

    // The same section is kept, so this also covers losing the chat while the window is open. No
    // streaming button is clicked after the mode change: the section moves from the Sync streaming
    // page to the Chain one by itself.
    hub.Disconnect();
    section.InformGameModeChange(GameMode::Chain);
    Frames(2);
    EXPECT_EQ(section.ShownPage, Options::Page::WhisperStreaming);
    EXPECT_FALSE(section.WhisperSuggestWordToggle->IsInteractable());
    // Read-only still shows the stored value.
    EXPECT_EQ(section.WhisperInteractionTimePicker->SelectedValue(), 45);
    testing::ExpectStreamingScreen(Render(), "streamer-options-chain-readonly.png");
}

// The chats' area of a streaming page with both sign-in panels signed out: each shows its
// platform, the blank name, the save-login toggle and the sign-in button; connecting waits
// for a sign-in.
TEST_F(StreamerOptionsScreen, SignInPanelsSignedOutInTheChatsArea) {
    ASSERT_EQ(tables.State(), StringTableDatabase::StartState::Succeeded);
    Options& section = Build();
    section.InformGameModeChange(GameMode::Sync);
    section.ClickSyncStreaming();
    platform::SceneObject* login = section.LoginContent.Get();
    ASSERT_NE(login, nullptr);
    std::vector<StreamingPrompt*> panels;
    for (const char* name : {"TwitchLoginContent", "YoutubeLoginContent"}) {
        platform::SceneObject* area = login->FindChild(name);
        ASSERT_NE(area, nullptr) << name;
        // The area stays inactive while the panel is added and its parts are built, so the panel
        // is never active without its labels and buttons.
        area->SetActive(false);
        StreamingPrompt* panel = nullptr;
        if (std::string(name) == "TwitchLoginContent") panel = area->AddComponent<TwitchStreamingPrompt>();
        else
            panel = area->AddComponent<YouTubeStreamingPrompt>();
        // The label is chosen by the area name's first letter, because the name can't serve as the
        // label: it spells "Youtube" where the player sees "YouTube". Text keys get the "UIKey."
        // prefix before the lookup.
        BuildStreamingPromptParts(*panel, name[0] == 'T' ? "Twitch" : "YouTube",
                                  [this](const std::string& key) { return loc.GetLoc("UIKey." + key); });
        area->SetActive(true);
        panels.push_back(panel);
    }
    Frames(2);
    for (StreamingPrompt* panel : panels) {
        EXPECT_TRUE(panel->ButtonLogin->Object().ActiveSelf());
        EXPECT_FALSE(panel->ButtonLogout->Object().ActiveSelf());
        EXPECT_FALSE(panel->ButtonConnect->Interactable());
        EXPECT_EQ(panel->NameText->Text(), " - ");
    }
    testing::ExpectStreamingScreen(Render(), "streamer-options-sign-in.png");
}

}  // namespace
}  // namespace scrivora
