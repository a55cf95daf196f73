// The main menu of a whole client composed by the real root, logged in against the local
// services on 127.0.0.1: the nickname area shows the player's nickname and the trust rank
// the services give (3, a new player's) with its explanation, and its Profile button opens
// the profile page with the same and the last used character. The software renderer's screenshots are compared with
// client/tests/data; SCRIVORA_UPDATE_SCREENSHOTS=1 rewrites them. A row of its lobby
// browser names the mode in the UI language, with the host's flag, the draw time and the
// lobby's minimum trust.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "client/tests/ComposedClient.h"
#include "client/tests/ComposedClientLogin.h"
#include "lobby/trust/TrustIcon.h"
#include "menus/lobbies/LobbyList.h"
#include "menus/profile/MenuUsername.h"
#include "menus/profile/PlayerProfilePage.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScreenSettings.h"
#include "testsupport/TempDir.h"
#include "testsupport/account/PlayerLogin.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "testsupport/ui/ScreenRig.h"
#include "tools/services/BackendStore.h"
#include "tools/services/tests/integration/ServicesTestSupport.h"

namespace scrivora {
namespace {

constexpr int kProfileWidth = 960, kProfileHeight = 540;

template <class T>
T* FindInScene(platform::Runtime& runtime) {
    std::function<T*(platform::SceneObject&)> find = [&](platform::SceneObject& object) -> T* {
        if (auto* found = object.GetComponent<T>()) return found;
        for (platform::SceneObject* child : object.Children())
            if (T* found = find(*child)) return found;
        return nullptr;
    };
    for (platform::SceneObject* root : runtime.Scenes().ActiveScene()->RootObjects())
        if (T* found = find(*root)) return found;
    return nullptr;
}

class MainMenuProfileScreenTest : public ::testing::Test, protected testing::ServicesRig {
protected:
    void SetUp() override {
        config.relays = {{"127.0.0.1", 1, 2}};  // listed, so the menu is ready; never reached
        StartServices();
        setenv("SCRIVORA_SERVICES_URL", services->BaseUrl().c_str(), 1);
        platform::ScreenSettings::Main().SetSizePixels({kProfileWidth, kProfileHeight});
    }
    void TearDown() override { unsetenv("SCRIVORA_SERVICES_URL"); }
    static void RunUntil(platform::Runtime& runtime, const std::function<bool()>& done) {
        testing::RunFramesUntil(runtime, done);
    }
    // The profile's device is linked to an account named InkFox whose mail is confirmed.
    void MakeReturningPlayer(Bootstrap& root) {
        const auto account = testing::MakeReturningPlayer(root, *services);
        ASSERT_TRUE(account.has_value());
        ASSERT_TRUE(services->Backend().SetDisplayName(account->masterId, "InkFox"));
        ASSERT_TRUE(services->Backend().SetContactEmail(account->masterId, account->email));
        ASSERT_TRUE(services->Backend().MarkContactConfirmed(account->masterId, account->email));
    }
    static void ExpectScreen(const std::string& name) {
        testsupport::ExpectScreenIn("client/tests/data", testsupport::RenderScreen(kProfileWidth, kProfileHeight),
                                    name);
    }

    testsupport::TempDir home;
};

TEST_F(MainMenuProfileScreenTest, TheNicknameAreaAndTheProfilePageShowThePlayerAndTheTrustRank) {
    testing::ComposedClient client(home.Path(), [this](Bootstrap& root) { MakeReturningPlayer(root); });
    platform::Runtime& runtime = client.root->Runtime();
    runtime.Scenes().LoadScene(ClientStartup::SplashSceneName());
    OnlineServices& online = *client.composition->Online();
    RunUntil(runtime, [&] { return online.network.Initialized() && client.App().Scenes().IsInMainMenuScene(); });
    MenuUsername* area = nullptr;
    RunUntil(runtime, [&] {
        area = FindInScene<MenuUsername>(runtime);
        return area != nullptr && area->NameChangePrevNick->Text() == "InkFox" && area->TrustIcon->ActiveSelf();
    });
    auto* rank = area->TrustIcon->GetComponent<TrustIcon>();
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(rank->RankNum->Text(), "3");
    EXPECT_FALSE(area->Explanation->Text().empty());
    for (int i = 0; i < 5; ++i) runtime.RunFrame();
    ExpectScreen("main-menu-nickname-area.png");

    platform::SceneObject* open = area->Object().FindChild("Profile");
    ASSERT_NE(open, nullptr);
    open->GetComponent<platform::Button>()->onClick.Invoke();
    auto* page = FindInScene<PlayerProfilePage>(runtime);
    ASSERT_NE(page, nullptr);
    RunUntil(runtime, [&] {
        return page->Object().ActiveSelf() && page->CurrentNameRichText->Text() == "InkFox" &&
               !page->TrustExplanation->Text().empty();
    });
    EXPECT_EQ(page->TrustScoreIcon->GetComponent<TrustIcon>()->RankNum->Text(), "3");
    EXPECT_EQ(page->TrustExplanation->Text(), area->Explanation->Text());
    EXPECT_FALSE(page->TrustExplanationContainer->ActiveSelf()) << "hidden when the page opens";
    page->TrustScoreIcon->GetComponent<platform::Button>()->onClick.Invoke();
    EXPECT_TRUE(page->TrustExplanationContainer->ActiveSelf());
    // The last used character (the catalogue's default for a new profile) stands on the page.
    ASSERT_TRUE(page->CharacterObject->ActiveSelf());
    const platform::SceneObject* placed = page->CharacterObject->FindChild("AnimatedCharacter");
    ASSERT_NE(placed, nullptr);
    EXPECT_TRUE(placed->ActiveSelf());
    for (int i = 0; i < 5; ++i) runtime.RunFrame();
    ExpectScreen("main-menu-profile-page.png");
}

TEST_F(MainMenuProfileScreenTest, ABrowserRowShowsTheModeInTheLanguageTheFlagAndTheMinimumTrust) {
    testing::ComposedClient client(home.Path(), [this](Bootstrap& root) { MakeReturningPlayer(root); });
    platform::Runtime& runtime = client.root->Runtime();
    runtime.Scenes().LoadScene(ClientStartup::SplashSceneName());
    OnlineServices& online = *client.composition->Online();
    RunUntil(runtime, [&] { return online.network.Initialized() && client.App().Scenes().IsInMainMenuScene(); });
    LobbyList* browser = nullptr;
    RunUntil(runtime, [&] { return (browser = FindInScene<LobbyList>(runtime)) != nullptr; });
    ASSERT_NE(browser, nullptr);
    client.App().Loc().SetLanguage(Language::German);
    // Opened, the browser asks the lobby service (none listed); a German host's lobby then.
    browser->SetActive();
    RunUntil(runtime, [&] { return browser->RecentLobbyListings.has_value(); });
    TrackedLobby lobby;
    lobby.SkiffMatchId = 41;
    lobby.RelayHostIP = "127.0.0.1";
    lobby.LobbyOwnerName = "Pinsel";
    lobby.LobbyTopic = "Abendrunde";
    lobby.Wordlist = "Tiere";
    lobby.GameMode = static_cast<std::uint8_t>(GameMode::ML);
    lobby.HostLanguageAtStart = HostLanguages::Language::ge;
    lobby.MinTrust = 4;
    lobby.DrawTime = 90;
    lobby.PlayerCountAccordingToHost = 3;
    lobby.LobbyPlayerLimit = 8;
    browser->CreateLobbyEntries({lobby});
    ASSERT_EQ(browser->SpawnedEntries().size(), 1u);
    LobbyListEntry* row = browser->SpawnedEntries().begin()->second.Get();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GameModeText->Text(), "KI-Modus");
    EXPECT_EQ(row->DrawTimeText->Text(), "90 s");
    ASSERT_NE(row->TrustIcon.Get(), nullptr);
    EXPECT_TRUE(row->TrustIcon->Object().ActiveSelf());
    EXPECT_EQ(row->TrustIcon->RankNum->Text(), "4");
    ASSERT_NE(row->Language.Get(), nullptr);
    EXPECT_NE(row->Language->GetSprite(), nullptr) << "the German flag";
    EXPECT_TRUE(row->Language->Object().ActiveSelf());
    for (int i = 0; i < 5; ++i) runtime.RunFrame();
    ExpectScreen("main-menu-browser-row.png");
}

}  // namespace
}  // namespace scrivora
