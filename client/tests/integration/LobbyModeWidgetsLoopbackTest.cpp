// A whole client composed by the real root hosts a lobby on the local services and relay
// (both in-process on 127.0.0.1): the match settings' word source rows and topic follow the
// mode the host confirms, and the lobby's word-list button stops being usable once the
// host lets the players bring their own words; the host's stored draw time and rounds are
// what the lobby service lists for the browser. Frames run on the real clock; every wait is
// bounded.
#include <gtest/gtest.h>

#include <cstdlib>

#include "client/tests/ComposedClient.h"
#include "client/tests/ComposedClientLogin.h"
#include "client/tests/ComposedOnlineRig.h"
#include "lobby/screen/LobbyScreen.h"
#include "lobby/settings/GameModeSwitcher.h"
#include "platform/runtime/Scene.h"
#include "lobby/settings/LobbyMatchSettings.h"
#include "testsupport/TempDir.h"
#include "tools/services/LobbyStore.h"
#include "ui/helpers/GameModeConditionalHide.h"

namespace scrivora {
namespace {

class LobbyModeWidgetsLoopbackTest : public ::testing::Test, protected testing::ComposedOnlineRig {
protected:
    void SetUp() override { StartOnline(); }
    void TearDown() override { StopOnline(); }
    static bool RunUntil(platform::Runtime& runtime, const std::function<bool()>& done) {
        return testing::RunFramesUntil(runtime, done);
    }

    testsupport::TempDir home;
};

platform::SceneObject* FindNamed(platform::SceneObject& object, const std::string& name) {
    if (object.Name() == name) return &object;
    for (platform::SceneObject* child : object.Children())
        if (platform::SceneObject* found = FindNamed(*child, name)) return found;
    return nullptr;
}

LobbyScreen* FindScreen(platform::Runtime& runtime) {
    for (platform::SceneObject* root : runtime.Scenes().ActiveScene()->RootObjects())
        if (auto* screen = root->GetComponentInChildren<LobbyScreen>(true)) return screen;
    return nullptr;
}

TEST_F(LobbyModeWidgetsLoopbackTest, TheHostsSettingsRowsAndWordlistButtonFollowTheLobby) {
    testing::ComposedClient client(home.Path(), [this](Bootstrap& root) {
        const auto account = testing::MakeReturningPlayer(root, *services);
        ASSERT_TRUE(account.has_value());
        ASSERT_TRUE(services->Backend().SetDisplayName(account->masterId, "InkFox"));
    });
    OnlineServices& online = *client.composition->Online();
    platform::Runtime& runtime = client.root->Runtime();
    runtime.Scenes().LoadScene(ClientStartup::SplashSceneName());
    ASSERT_TRUE(RunUntil(runtime,
                         [&] {
                             return online.network.Initialized() &&
                                    online.lobby.relays.RelayForNewGames().has_value() &&
                                    client.App().Scenes().IsInMainMenuScene();
                         }))
        << online.network.Initialized() << online.lobby.relays.RelayForNewGames().has_value()
        << client.App().Scenes().IsInMainMenuScene();

    client.composition->Lobby()->Handler().TryCreatePublicMatch();
    LobbyScreen* screen = nullptr;
    UiKitContext& kit = client.composition->UiKit();
    ASSERT_TRUE(RunUntil(runtime, [&] {
        screen = client.App().Scenes().IsInLobbyScene() ? FindScreen(runtime) : nullptr;
        return screen != nullptr && kit.lobby->HasSyncController() && kit.lobby->CurrentSpec() != nullptr &&
               kit.lobby->IsHost();
    }));
    platform::SceneObject* words = FindNamed(*screen->Settings.options->SettingsWindow, "Words");
    ASSERT_NE(words, nullptr);
    auto shown = [words](const char* name) { return words->FindChild(name)->ActiveSelf(); };
    ASSERT_TRUE(RunUntil(runtime, [&] { return shown("UseWordlist") && !shown("Topic"); })) << "a Chain lobby";

    // The host picks the lobby drawing and confirms: the topic instead of the word source.
    screen->Settings.options->OpenMatchOptions();
    runtime.RunFrame();
    screen->Settings.modes->ChangeModeAsHost(GameMode::OnlyLobbyDrawing, false);
    screen->Settings.options->Ok();
    ASSERT_TRUE(RunUntil(runtime, [&] { return !shown("UseWordlist") && shown("Topic") && shown("TopicCaption"); }));

    // Back to Chain with the players' own words: no list to choose in the lobby.
    screen->Settings.options->OpenMatchOptions();
    runtime.RunFrame();
    screen->Settings.modes->ChangeModeAsHost(GameMode::Chain, false);
    EXPECT_TRUE(screen->WordlistButton->IsInteractable());
    screen->Settings.modes->UseOwnWords->SetIsOn(true);
    EXPECT_FALSE(screen->WordlistButton->IsInteractable());
    screen->Settings.options->Ok();
    ASSERT_TRUE(RunUntil(runtime, [&] { return shown("UseWordlist") && !shown("Topic"); }));
    EXPECT_FALSE(screen->WordlistButton->IsInteractable());
}

TEST_F(LobbyModeWidgetsLoopbackTest, TheHostsStoredDrawAndRoundsReachTheLobbyList) {
    testing::ComposedClient client(home.Path(), [this](Bootstrap& root) {
        const auto account = testing::MakeReturningPlayer(root, *services);
        ASSERT_TRUE(account.has_value());
        ASSERT_TRUE(services->Backend().SetDisplayName(account->masterId, "InkFox"));
    });
    LobbyMatchSettings stored(client.root->Client().Preferences());
    stored.PGameTime(75);
    stored.PRoundCount(4);
    OnlineServices& online = *client.composition->Online();
    platform::Runtime& runtime = client.root->Runtime();
    runtime.Scenes().LoadScene(ClientStartup::SplashSceneName());
    ASSERT_TRUE(RunUntil(runtime, [&] {
        return online.network.Initialized() && online.lobby.relays.RelayForNewGames().has_value() &&
               client.App().Scenes().IsInMainMenuScene();
    }));

    // The lobby service lists what the browser's rows show: the host's own draw time, not 0 s.
    client.composition->Lobby()->Handler().TryCreatePublicMatch();
    std::vector<TrackedLobby> listed;
    ASSERT_TRUE(RunUntil(runtime, [&] {
        listed = services->Lobbies().ListPublic({}, {});
        return listed.size() == 1 && listed[0].DrawTime == 75;
    })) << (listed.empty() ? -1 : listed[0].DrawTime);
    EXPECT_EQ(listed[0].RoundCount, 4);
    EXPECT_EQ(listed[0].LobbyOwnerName, "InkFox");
}

}  // namespace
}  // namespace scrivora
