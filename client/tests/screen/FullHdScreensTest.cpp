// The client's main screens at 1920 x 1080 as the real root composes them, in the software
// renderer: a returning player on the local services and relay (both in-process on
// 127.0.0.1) sees the main menu, the profile page, the settings over the menu, the
// sketchbook, the word lists and a lobby it hosts. Each shot passes the layout check (no
// clipped, overlapping or off-screen text) and matches its whole-screen reference in
// client/tests/data; SCRIVORA_UPDATE_SCREENSHOTS=1 rewrites them (look before committing).
// One client walks through every screen, so the run costs a few seconds; every wait is
// bounded.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "app/scenes/ModeScenes.h"
#include "client/tests/ComposedClient.h"
#include "client/tests/ComposedClientLogin.h"
#include "client/tests/ComposedOnlineRig.h"
#include "core/GlobalVars.h"
#include "lobby/screen/LobbyScreen.h"
#include "menus/profile/MenuUsername.h"
#include "menus/profile/PlayerProfilePage.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScreenSettings.h"
#include "testsupport/TempDir.h"
#include "testsupport/ui/ScreenRig.h"
#include "ui/helpers/GameModeConditionalHide.h"

namespace scrivora {
namespace {

constexpr int kHdWidth = 1920, kHdHeight = 1080;

// The first object named `name` in the active scene; null when there is none.
platform::SceneObject* FindInActiveScene(platform::Runtime& runtime, const std::string& name) {
    for (platform::SceneObject* root : runtime.Scenes().ActiveScene()->RootObjects())
        if (platform::SceneObject* found = testing::FindNamed(*root, name)) return found;
    return nullptr;
}

template <class T>
T* ComponentInActiveScene(platform::Runtime& runtime) {
    for (platform::SceneObject* root : runtime.Scenes().ActiveScene()->RootObjects())
        if (T* found = root->GetComponentInChildren<T>(true)) return found;
    return nullptr;
}

class FullHdScreensTest : public ::testing::Test, protected testing::ComposedOnlineRig {
protected:
    void SetUp() override {
        StartOnline();
        platform::ScreenSettings::Main().SetSizePixels({kHdWidth, kHdHeight});
    }
    void TearDown() override { StopOnline(); }
    static bool RunUntil(platform::Runtime& runtime, const std::function<bool()>& done) {
        return testing::RunFramesUntil(runtime, done);
    }
    // A few frames for the layout and the slide-ins to settle, then the whole screen.
    static void ExpectHdScreen(platform::Runtime& runtime, const std::string& name) {
        for (int i = 0; i < 8; ++i) runtime.RunFrame();
        testsupport::ExpectScreenIn("client/tests/data", testsupport::RenderScreen(kHdWidth, kHdHeight), name);
    }
    static bool Press(platform::Runtime& runtime, const std::string& name) {
        platform::SceneObject* object = FindInActiveScene(runtime, name);
        auto* button = object != nullptr ? object->GetComponent<platform::Button>() : nullptr;
        EXPECT_NE(button, nullptr) << "no button " << name;
        if (button == nullptr) return false;
        button->onClick.Invoke();
        return true;
    }

    testsupport::TempDir home;
};

TEST_F(FullHdScreensTest, EveryMainScreenIsReadableAtFullHd) {
    testing::ComposedClient client(home.Path(), [this](Bootstrap& root) {
        const auto account = testing::MakeReturningPlayer(root, *services);
        ASSERT_TRUE(account.has_value());
        ASSERT_TRUE(services->Backend().SetDisplayName(account->masterId, "InkFox"));
        // A confirmed mail: no reminder box over the screens.
        ASSERT_TRUE(services->Backend().SetContactEmail(account->masterId, account->email));
        ASSERT_TRUE(services->Backend().MarkContactConfirmed(account->masterId, account->email));
    });
    OnlineServices& online = *client.composition->Online();
    platform::Runtime& runtime = client.root->Runtime();
    ModeScenes& scenes = client.App().Scenes();
    auto backToMenu = [&] {
        scenes.LoadMenu();
        return RunUntil(runtime, [&] { return scenes.IsInMainMenuScene() && !scenes.IsChangingScene(); });
    };
    runtime.Scenes().LoadScene(ClientStartup::SplashSceneName());
    ASSERT_TRUE(RunUntil(runtime, [&] {
        return online.network.Initialized() && online.lobby.relays.RelayForNewGames().has_value() &&
               scenes.IsInMainMenuScene();
    }));
    MenuUsername* area = nullptr;
    ASSERT_TRUE(RunUntil(runtime, [&] {
        area = ComponentInActiveScene<MenuUsername>(runtime);
        return area != nullptr && area->NameChangePrevNick->Text() == "InkFox" && area->TrustIcon->ActiveSelf();
    }));
    ExpectHdScreen(runtime, "hd-main-menu.png");

    {
        SCOPED_TRACE("the profile page");
        platform::SceneObject* open = area->Object().FindChild("Profile");
        ASSERT_NE(open, nullptr);
        open->GetComponent<platform::Button>()->onClick.Invoke();
        auto* page = ComponentInActiveScene<PlayerProfilePage>(runtime);
        ASSERT_NE(page, nullptr);
        RunUntil(runtime, [&] { return page->Object().ActiveSelf() && page->CurrentNameRichText->Text() == "InkFox"; });
        ExpectHdScreen(runtime, "hd-profile.png");
        ASSERT_TRUE(backToMenu());
    }
    {
        SCOPED_TRACE("the settings over the menu");
        ASSERT_TRUE(Press(runtime, "Settings"));
        ExpectHdScreen(runtime, "hd-settings.png");
    }
    {
        SCOPED_TRACE("the sketchbook");
        scenes.LoadSketchbook();
        ASSERT_TRUE(RunUntil(runtime, [&] {
            return scenes.CurrentSceneName() == GlobalVars::SCENE_ACTIVE_PLATFORM_SKETCHBOOK() &&
                   !scenes.IsChangingScene();
        }));
        ExpectHdScreen(runtime, "hd-sketchbook.png");
    }
    {
        SCOPED_TRACE("the word lists");
        scenes.LoadWordEditor();
        ASSERT_TRUE(RunUntil(runtime, [&] { return scenes.IsInWordEditorScene() && !scenes.IsChangingScene(); }));
        ExpectHdScreen(runtime, "hd-word-lists.png");
    }
    {
        SCOPED_TRACE("a hosted lobby");
        ASSERT_TRUE(backToMenu());
        client.composition->Lobby()->Handler().TryCreatePublicMatch();
        UiKitContext& kit = client.composition->UiKit();
        ASSERT_TRUE(RunUntil(runtime, [&] {
            return scenes.IsInLobbyScene() && ComponentInActiveScene<LobbyScreen>(runtime) != nullptr &&
                   kit.lobby->HasSyncController() && kit.lobby->CurrentSpec() != nullptr && kit.lobby->IsHost();
        }));
        // A host from the menu starts on the match settings; their OK shows the lobby.
        ExpectHdScreen(runtime, "hd-lobby-match-settings.png");
        platform::SceneObject* window = FindInActiveScene(runtime, "MatchSettingsWindow");
        ASSERT_NE(window, nullptr);
        platform::SceneObject* ok = window->FindChild("Ok");
        ASSERT_NE(ok, nullptr);
        ok->GetComponent<platform::Button>()->onClick.Invoke();
        ASSERT_FALSE(window->ActiveSelf());
        // Ready opens once the lobby's sync settles, which a loaded machine reaches later.
        ASSERT_TRUE(RunUntil(runtime, [&] {
            const LobbyScreen* screen = ComponentInActiveScene<LobbyScreen>(runtime);
            return screen != nullptr && screen->ReadyButton != nullptr && screen->ReadyButton->IsInteractable();
        }));
        ExpectHdScreen(runtime, "hd-lobby.png");
    }
}

}  // namespace
}  // namespace scrivora
