// The lobby screen end to end over the local relay and the local services: three clients'
// scenes in the software renderer, driven by scripted clicks. One hosts from the
// test menu, two join by the room code the host's screen shows, a second program
// (`scrivora --headless --profile NAME +connect_lobby CODE`) joins too and gets its slot,
// the host picks Sync and OK, everyone clicks ready, the countdown shows in every chat and
// every client gets the start message.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/text/Localisation.h"
#include "app/text/LocalisationTextLookup.h"
#include "app/text/SmartFormatter.h"
#include "lobby/screen/LobbyScreen.h"
#include "tests/e2e/TestMenuScene.h"
#include "lobby/sync/LobbyReadyMessages.h"
#include "lobby/tests/MemoryLobbyChatLog.h"
#include "net/party/PartyMessageCatalog.h"
#include "net/sync/SyncMessageCatalog.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/SqliteKeyValueStore.h"
#include "platform/runtime/ThreadBound.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScreenSettings.h"
#include "tests/e2e/LobbyFlowRig.h"
#include "tests/e2e/LobbyServicesTest.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/TempDir.h"
#include "testsupport/ui/ScreenRig.h"
#include "tools/services/BackendStore.h"
#include "tools/services/ServicesServer.h"

namespace scrivora::e2e {
namespace {

constexpr int kWidth = 640, kHeight = 360;
constexpr double kRealRequests = 120.0;

// One client's lobby screen and test menu over its lobby flow, with scripted input.
struct ScreenPeer {
    ScreenPeer(LobbyFlowPeer& p, StringTableDatabase& tables) : peer(p) {
        loc = std::make_unique<Localisation>(languageStore, tables);
        uiTexts = std::make_unique<LocalisationTextLookup>(*loc);
        chatLog.colourOf = MemoryLobbyChatLog::ColoursOf(context.colours);
        peer.buildMenu = [this](platform::Scene&) {
            TestMenuActions actions;
            actions.host = [this] { peer.handler->TryCreatePublicMatch(); };
            actions.joinByCode = [this](const std::string& code) { peer.handler->TryJoinByRoomCodeWWaitBox(code); };
            actions.input = &input;
            actions.inputSource = &script;
            menu = BuildTestMenu(peer.client.runtime, std::move(actions));
            screen = nullptr;
        };
        peer.buildLobby = [this](platform::Scene&) { BuildLobby(); };
        peer.client.runtime.Scenes().LoadScene("Menu");
    }

    // The screen goes before the context it shows.
    ~ScreenPeer() {
        peer.buildMenu = {};
        peer.buildLobby = {};
        peer.party.SetLobbySync(nullptr);
        peer.client.runtime.Scenes().LoadScene("Menu");
    }

    void BuildLobby() {
        LobbyScreenDependencies d(peer.client.runtime, peer.handler, peer.party, peer.client.store, context);
        LobbyManagerHooks& hooks = d.managerHooks;
        hooks.developmentBuild = false;
        hooks.hostPlayerLimit = [this] { return peer.hostPlayerLimit; };
        hooks.forceHeartbeat = [this] { peer.heartbeat->Force(); };
        hooks.cameFromMainMenu = [] { return true; };
        d.uiTexts = uiTexts.get();
        d.localiseSmart = testsupport::SmartTexts(*loc);
        d.ownUserName = [this] { return peer.client.identity.PlayfabUserName; };
        d.input = &input;
        d.inputSource = &script;
        screen = &BuildLobbyScene(std::move(d));
        menu = {};
    }

    std::vector<std::string> SlotIds() const {
        std::vector<std::string> ids;
        if (screen)
            for (auto* slot : screen->PlayerList->DisplayedSlots()) ids.push_back(slot->Player().PlayfabUserId);
        return ids;
    }
    bool ChatShows(const std::string& text) const {
        if (!screen) return false;
        const auto& lines = screen->Chat->Lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    LobbyFlowPeer& peer;
    platform::MemoryKeyValueStore languageStore;
    std::unique_ptr<Localisation> loc;
    std::unique_ptr<LocalisationTextLookup> uiTexts;
    MemoryLobbyChatLog chatLog;
    NoKeyboardShortcuts shortcuts;
    LobbyScreenContext context{peer.client.store, chatLog, shortcuts};
    platform::Input input;
    platform::ScriptedInputSource script;
    LobbyScreen* screen = nullptr;
    TestMenu menu;
};

class LobbyScreenLoopbackTest : public LobbyServicesTest {
protected:
    void SetUp() override {
        LobbyServicesTest::SetUp();
        platform::ScreenSettings::Main().SetSizePixels({kWidth, kHeight});
        tables.Start(std::string(SCRIVORA_SOURCE_DIR) + "/assets/texts");
    }
    // The screens go before their peers.
    void TearDown() override {
        screens.clear();
        LobbyServicesTest::TearDown();
    }

    ScreenPeer& Peer(const std::string& id) {
        screens.push_back(std::make_unique<ScreenPeer>(LobbyServicesTest::Peer(id, kRealRequests), tables));
        return *screens.back();
    }

    // The clients share one process, and with it the UI's event systems and canvases: while
    // one client is clicked or drawn, the others' screens are put away.
    void Focus(ScreenPeer* focused) {
        for (auto& s : screens) {
            platform::Scene* scene = s->peer.client.runtime.Scenes().ActiveScene();
            if (!scene) continue;
            for (platform::SceneObject* root : scene->RootObjects())
                if (root->GetComponent<platform::Canvas>() || root->GetComponent<platform::EventSystem>())
                    root->SetActive(focused == nullptr || s.get() == focused);
        }
    }
    void Click(ScreenPeer& who, const platform::SceneObject& object) {
        Focus(&who);
        const auto corners = platform::RectTransform::Of(const_cast<platform::SceneObject&>(object)).WorldCorners();
        who.script.Click({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
        while (who.script.FramesLeft() > 0) Frame();
        Frame();
        Focus(nullptr);
    }
    void Type(ScreenPeer& who, const platform::SceneObject& field, const std::string& text) {
        Click(who, field);
        Focus(&who);
        who.script.Type(text).NextFrame();
        while (who.script.FramesLeft() > 0) Frame();
        Focus(nullptr);
    }
    platform::RgbaImage Render(ScreenPeer& who) {
        Focus(&who);
        // The renderer shows the UI of the runtime bound here: this peer's.
        platform::ThreadBound<platform::Runtime>::Scope shown(who.peer.client.runtime);
        platform::RgbaImage image = testsupport::RenderScreen(kWidth, kHeight);
        Focus(nullptr);
        return image;
    }

    StringTableDatabase tables{Localisation::LocaleCodes()};
    std::vector<std::unique_ptr<ScreenPeer>> screens;
};

// Pixels that differ from the lobby's backdrop colour: something was drawn.
std::size_t DrawnPixels(const platform::RgbaImage& image) {
    std::size_t drawn = 0;
    for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4)
        if (image.pixels[i] < 230 || image.pixels[i + 2] < 200) ++drawn;
    return drawn;
}

TEST_F(LobbyScreenLoopbackTest, ThreeScreensAndAnInvitedProgramMeetReadyAndStart) {
    ScreenPeer& ann = Peer("ann");
    ScreenPeer& bob = Peer("bob");
    ScreenPeer& cat = Peer("cat");

    // ann hosts from the test menu; the settings box opens with Cancel disabled.
    ASSERT_NE(ann.menu.host, nullptr);
    Click(ann, ann.menu.host->Object());
    ASSERT_TRUE(RunUntil([&] { return ann.screen && ann.peer.Sync() && !ann.peer.Sync()->GameSpec->RoomCode.empty(); },
                         kRealRequests));
    Frame();
    const std::string code = ann.peer.Sync()->GameSpec->RoomCode;
    const std::string shown = ann.screen->RoomCodeLabel->Text();
    ASSERT_GE(shown.size(), code.size());
    EXPECT_EQ(shown.substr(shown.size() - code.size()), code);
    EXPECT_TRUE(ann.screen->Settings.options->WindowOpen());
    EXPECT_FALSE(ann.screen->Settings.cancel->Interactable());

    // bob and cat type the shown code into their menus and join.
    for (ScreenPeer* p : {&bob, &cat}) {
        Type(*p, p->menu.code->Object(), code);
        Click(*p, p->menu.join->Object());
        ASSERT_TRUE(
            RunUntil([&] { return p->screen && p->peer.Sync() && p->peer.Sync()->GotFirstSpecMsg; }, kRealRequests))
            << p->peer.client.Id();
    }
    ASSERT_TRUE(RunUntil([&] {
        return std::all_of(screens.begin(), screens.end(), [](const auto& s) {
            return s->SlotIds() == std::vector<std::string>{"ann", "bob", "cat"};
        });
    }));
    EXPECT_TRUE(ann.ChatShows("joined the lobby."));

    // A second program joins by the invitation on its command line and gets its slot.
    testsupport::TempDir dataHome;
    const std::string guestId = SignUpGuestProfile(ann.peer.client, dataHome.Path());
    ASSERT_FALSE(guestId.empty());
    testsupport::ChildProcess guest;
    ASSERT_TRUE(StartGuestProgram(guest, dataHome.Path(), code));
    const auto guestShown = [&] {
        return std::all_of(screens.begin(), screens.end(), [&](const auto& s) {
            const auto ids = s->SlotIds();
            return std::find(ids.begin(), ids.end(), guestId) != ids.end();
        });
    };
    bool joined = false;
    for (int wait = 0; wait < 3 && !joined; ++wait) joined = RunUntil(guestShown, 2000.0);
    EXPECT_TRUE(joined) << "the invited program never got a slot";
    EXPECT_EQ(ann.SlotIds().size(), 4u);
    // It leaves again (it cannot click ready): its slot goes.
    ASSERT_TRUE(guest.Signal(SIGTERM));
    EXPECT_EQ(guest.WaitForExit(std::chrono::seconds(20)), 0);
    ExpectGuestWiringAsPending(dataHome.Path());
    ASSERT_TRUE(RunUntil(
        [&] {
            return std::all_of(screens.begin(), screens.end(),
                               [](const auto& s) { return s->SlotIds().size() == 3; }) &&
                   ann.peer.Sync()->GameSpec->PlayersAtStartOfGame.size() == 3;
        },
        kRealRequests));

    // The host picks Sync and OK.
    GameModeButton& sync = *ann.screen->Settings.modes->InactiveButtons[0];
    ASSERT_EQ(sync.AssignedGameMode(), GameMode::Sync);
    Click(ann, sync.Object());
    Click(ann, ann.screen->Settings.ok->Object());
    ASSERT_TRUE(RunUntil([&] {
        return std::all_of(screens.begin(), screens.end(),
                           [](const auto& s) { return s->peer.Sync()->GameSpec->Mode == GameMode::Sync; });
    }));
    EXPECT_FALSE(ann.screen->Settings.options->WindowOpen());

    // Everyone clicks ready: the countdown shows in every chat, then everyone starts.
    for (ScreenPeer* p : {&ann, &bob, &cat}) {
        ASSERT_TRUE(RunUntil([&] { return p->peer.Lobby()->ReadyButtonsInteractable(); }));
        Click(*p, p->screen->ReadyButton->Object());
        EXPECT_TRUE(p->screen->UnreadyButton->Object().ActiveSelf()) << p->peer.client.Id();
    }
    ASSERT_TRUE(RunUntil([&] {
        return std::all_of(screens.begin(), screens.end(),
                           [](const auto& s) { return s->ChatShows("Game starting in"); });
    }));
    for (ScreenPeer* p : {&ann, &bob, &cat}) EXPECT_GT(DrawnPixels(Render(*p)), 1000u) << p->peer.client.Id();
    ASSERT_TRUE(RunUntil([&] {
        return std::all_of(peers.begin(), peers.end(), [](const auto& p) { return !p->startMessages.empty(); });
    }));
    for (const auto& p : peers) {
        ASSERT_TRUE(p->startMessages.back()->Spec);
        EXPECT_EQ(p->startMessages.back()->Spec->Mode, GameMode::Sync);
    }
}

}  // namespace
}  // namespace scrivora::e2e
