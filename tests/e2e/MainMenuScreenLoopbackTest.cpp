// The main menu built in code on a headless client against the local services: locked
// while the version check runs, ready once it ends, then its lobby browser filled from the
// local lobby service with two hosted lobbies and narrowed by the word-list filter. The
// software renderer's screenshots are compared with tests/e2e/data;
// SCRIVORA_UPDATE_SCREENSHOTS=1 rewrites them (look at them before committing).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lobby/sync/LobbyReadyMessages.h"
#include "menus/filters/FilterMultiSelectToggle.h"
#include "menus/screens/MainMenuScreen.h"
#include "net/party/PartyMessageCatalog.h"
#include "net/sync/SyncMessageCatalog.h"
#include "platform/render/Camera2D.h"
#include "platform/ui/ScreenSettings.h"
#include "tests/e2e/LobbyFlowRig.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "tests/e2e/LobbyServicesTest.h"
#include "tests/e2e/LocalRelayTest.h"
#include "testsupport/core/SharedInterfaceFakes.h"
#include "testsupport/ui/ScreenRig.h"
#include "tools/services/ServicesServer.h"
#include "ui/forms/readonly/ReadOnlyHub.h"
#include "ui/kit/UiKitContext.h"
#include "ui/text/TextChangeRouter.h"

namespace scrivora::e2e {
namespace {

constexpr int kWidth = 640, kHeight = 360;

class MainMenuScreenLoopbackTest : public LobbyServicesTest {
protected:
    static constexpr double kRealRequests = 120.0;

    void SetUp() override {
        LobbyServicesTest::SetUp();
        platform::ScreenSettings::Main().SetSizePixels({kWidth, kHeight});
    }
    LobbyFlowPeer& Peer(const std::string& id) { return LobbyServicesTest::Peer(id, kRealRequests); }
    static void ExpectScreen(const std::string& name) {
        testsupport::ExpectScreenIn("tests/e2e/data", testsupport::RenderScreen(kWidth, kHeight), name);
    }
};

TEST_F(MainMenuScreenLoopbackTest, LockedThenReadyThenTheBrowserFilledAndNarrowed) {
    auto& ann = Peer("ann");
    auto& cat = Peer("cat");
    auto& bob = Peer("bob");
    ann.handler->TryCreatePublicMatch();
    cat.handler->TryCreatePublicMatch();
    ASSERT_TRUE(RunUntil([&] { return ann.Sync() && !ann.Sync()->GameSpec->RoomCode.empty(); }, kRealRequests));
    ASSERT_TRUE(RunUntil([&] { return cat.Sync() && !cat.Sync()->GameSpec->RoomCode.empty(); }, kRealRequests));
    ann.Sync()->GameSpec->WordListName = "Animals";
    cat.Sync()->GameSpec->WordListName = "Food & drink";
    ann.heartbeat->Force();
    cat.heartbeat->Force();

    // Bob's menu: the version check is still running when it starts.
    bool versionBusy = true;
    platform::Event<> versionChanged;
    platform::Runtime& runtime = bob.client.runtime;
    platform::SceneObject::Create(runtime, "Camera")->AddComponent<platform::Camera2D>()->backgroundColor = {
        0.22f, 0.30f, 0.36f, 1};
    platform::MemoryKeyValueStore preferences;
    MainMenuScreenServices s;
    s.preferences = &preferences;
    MenuReadinessSources& state = s.menu.state;
    NetworkInit& network = bob.login->network;
    state.initialized = [&network] { return network.Initialized(); };
    state.emailVerified = [] { return true; };
    state.userNameAvailable = state.birthYearAvailable = state.acceptedToS = [] { return true; };
    state.versionCheckInProgress = [&versionBusy] { return versionBusy; };
    state.hasVersionDataCached = state.clientHasMinVersion = [&versionBusy] { return !versionBusy; };
    ZoLobbyRelaysHandler& relays = bob.services->relays;
    state.isUpdatingRelayData = [&relays] { return relays.IsUpdatingRelayData(); };
    state.hasRelaysCached = [&relays] { return relays.HasRelaysCached(); };
    auto no = [] { return false; };
    state.isBanned = state.requireRegistration = state.platformAvailable = state.platformAuthTicketAvailable = no;
    state.loginInProgress = state.initializedButNotFullyLoggedIn = no;
    state.onVersionCheckChange = &versionChanged;
    LobbyConnectionHandler* handler = bob.handler;
    s.menu.tryCreatePublicMatch = [handler] { handler->TryCreatePublicMatch(); };
    s.browser.getLobbies = [handler](const std::vector<Language>& languages, auto ok, auto failed) {
        handler->GetLobbies(
            languages, [ok](const std::vector<TrackedLobby>& l) { ok(l); }, [failed](AuthError e) { failed(e); });
    };
    s.browser.joinLobby = [handler](const TrackedLobby& l) {
        handler->JoinLobby(l, PartyJoinContext::JoinLobbyAsClient());
    };
    LobbyRegionServices region;
    region.preferences = &bob.client.store;
    region.regionTable = [] {
        return std::vector<RegionTableEntry>{{ServerRegion::Global, "Global", true},
                                             {ServerRegion::ASIA, "Asia", true}};
    };
    region.pings = &bob.services->pings;
    region.relays = &relays;
    s.region = std::move(region);
    // The rows share their width by weight through the client's text-change follower.
    TextChangeRouter texts;
    UiKitContext kit;
    kit.texts = &texts;
    s.kit = &kit;
    // The rows' mode names and texts as a client's tables give them (no flags here).
    testsupport::FakeTextLookup rowTexts;
    rowTexts.texts = {{"ShortSeconds", "s"}};
    s.rows.uiTexts = &rowTexts;
    s.rows.modeName = [](GameMode mode) { return mode == GameMode::Chain ? "Chain" : "Other"; };
    s.rows.flagFor = [](Language) { return std::shared_ptr<const platform::Sprite>(); };
    MainMenuScreen screen = BuildMainMenu(runtime, std::move(s));
    RunFor(0.5);
    EXPECT_FALSE(screen.menu->RequirementsMetToUnlock);
    EXPECT_TRUE(screen.menu->ReadOnlyHub.Get()->LastReadonlySetting());
    EXPECT_TRUE(screen.menu->Connecting.Get()->ActiveSelf());
    ExpectScreen("main-menu-locked.png");

    versionBusy = false;
    versionChanged.Invoke();
    EXPECT_TRUE(screen.menu->RequirementsMetToUnlock);
    EXPECT_FALSE(screen.menu->ReadOnlyHub.Get()->LastReadonlySetting());
    RunFor(0.2);
    ExpectScreen("main-menu-ready.png");

    // The browser: both hosted lobbies, then narrowed to Cat's by its word list.
    bool both = false;
    for (int attempt = 0; attempt < 20 && !both; ++attempt) {
        screen.menu->ClickJoinStrangerMatch();
        both = RunUntil([&] { return screen.browser->SpawnedEntries().size() == 2; }, kRealRequests / 4);
    }
    ASSERT_TRUE(both);
    RunFor(0.2);
    // Each short text takes just its width; the row's texts stay inside the row.
    for (const auto& [id, row] : screen.browser->SpawnedEntries()) {
        LobbyListEntry* entry = row.Get();
        ASSERT_NE(entry, nullptr);
        float used = 0;
        for (platform::Label* label : {entry->LobbyNameText.Get(), entry->Owner.Get(), entry->ChosenWordlist.Get(),
                                       entry->PlayerCount.Get(), entry->GameModeText.Get()}) {
            const float width = platform::RectTransform::Of(label->Object()).SizeDelta().x;
            EXPECT_LE(width, label->PreferredWidth() + 0.5f) << label->Text();
            used += width;
        }
        EXPECT_LE(used, platform::RectTransform::Of(entry->Object()).SizeDelta().x);
        EXPECT_GT(texts.ListenerCount(), 0u);
    }
    ExpectScreen("main-menu-browser.png");
    auto* wordlistFilter = screen.filters->WordlistFilter.Get();
    wordlistFilter->InputField.Get()->SetText("FOOD");
    screen.filters->ApplyFilters();
    RunFor(0.2);
    ASSERT_EQ(screen.browser->SpawnedEntries().size(), 1u);
    EXPECT_EQ(screen.browser->SpawnedEntries().begin()->second.Get()->Data.Wordlist, "Food & drink");
    ExpectScreen("main-menu-browser-narrowed.png");

    // The mode filter's panel: only Sync lobbies, of which there are none; the trust filter
    // at its first notch (rank 1) keeps every lobby.
    wordlistFilter->InputField.Get()->SetText("");
    auto* modes = screen.filters->GameModeFilter.Get();
    ASSERT_NE(modes, nullptr);
    modes->Click();
    ASSERT_TRUE(modes->Extension->ActiveSelf());
    RunFor(0.1);  // the panel's tiles join their manager when they start
    platform::SceneObject* sync = modes->Extension->FindChild("Choice1");
    ASSERT_NE(sync, nullptr);
    sync->GetComponent<FilterMultiSelectToggle>()->Click();
    modes->Click();  // closing the panel applies
    RunFor(0.2);
    EXPECT_TRUE(screen.browser->SpawnedEntries().empty());
    sync->GetComponent<FilterMultiSelectToggle>()->Click();
    screen.filters->ApplyFilters();
    RunFor(0.2);
    EXPECT_EQ(screen.browser->SpawnedEntries().size(), 2u);
    EXPECT_EQ(screen.filters->MinTrustFilter->Value, 0);

    // The region panel: the toggles with the pings of the region's relays (none in Asia).
    platform::SceneObject* regionButton = screen.browser->Object().FindChild("Region");
    ASSERT_NE(regionButton, nullptr);
    regionButton->GetComponent<platform::Button>()->onClick.Invoke();
    RunFor(0.2);
    ExpectScreen("main-menu-browser-regions.png");
}

}  // namespace
}  // namespace scrivora::e2e
