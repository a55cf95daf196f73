// Two whole clients composed by the real root in one process, each on a thread of its own
// with its own runtime and data folder, against the local services and relay (in-process
// on 127.0.0.1): one hosts a lobby, the other joins its relay match by the room code the
// host's lobby shows, each sees the other connected there and in its lobby's player list,
// and both get ready for a short Chain match and reach its first turn. Then their UI
// registries (and every live UI object in them), client contexts, match contexts (with
// their moderation panels), streaming hubs and streamer options, drawing stores (the one
// its match uses too) and relay logs are each their own. Frames run on the real clock
// (sped up for the countdown); every wait is bounded.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <future>
#include <latch>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "client/tests/ComposedClient.h"
#include "client/tests/ComposedClientLogin.h"
#include "client/tests/ComposedOnlineRig.h"
#include "app/reports/LogMatchState.h"
#include "lobby/RoomCodeGenerator.h"
#include "lobby/settings/LobbyMatchSettings.h"
#include "match/chatui/IngameChat.h"
#include "match/moderation/ContentModerationManager.h"
#include "menus/filters/FilterControl.h"
#include "match/playerlist/PlayerListRegistry.h"
#include "lobby/screen/LobbyScreen.h"
#include "modes/chain/ChainRoundManager.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiRegistry.h"
#include "streaming/StreamerOptions.h"
#include "streaming/StreamingBridge.h"
#include "testsupport/TempDir.h"
#include "ui/helpers/GameModeConditionalHide.h"

namespace scrivora {
namespace {

using namespace std::chrono_literals;

// What one client holds of its own, recorded on its thread while it waits in the lobby.
struct ClientObjects {
    platform::Runtime* runtime = nullptr;
    platform::UiRegistry* ui = nullptr;
    ClientContext* client = nullptr;
    MatchContext* match = nullptr;
    DrawingContainerLookup* drawings = nullptr;
    DrawingContainerLookup* matchDrawings = nullptr;  // the running match's round manager's
    ClientMatchState* matchState = nullptr;           // its match context's, the client context's
    const MatchSyncController* controller = nullptr;  // its running match's, at the first turn
    const IngameChat* chat = nullptr;                 // its active chat panel, at the first turn
    ContentModerationManager* moderation = nullptr;
    BoxManager* boxes = nullptr;  // also holds the client's open first-nickname dialog
    StreamingBridge* streaming = nullptr;
    StreamerOptions* streamerOptions = nullptr;          // over its own preference store
    const SkiffLogger* relayLogger = nullptr;            // the relay connection's, named after the client
    const SkiffStatLogger* relayStats = nullptr;         // the relay connection's statistics per match
    const WordListSelection* words = nullptr;            // the word-list choice the lobby's settings use
    const PlatformIntegration* storePlatform = nullptr;  // handed to its lobby and menu
    const IUrlOpener* urlOpener = nullptr;               // handed to its links and sign-ins
    const LinkServices* links = nullptr;                 // handed to its link buttons and creator page
    const ZoScreenshot* screenshots = nullptr;           // its screen capture's
    const ZoIO* files = nullptr;                         // its file layout over its profile folder
    std::filesystem::path filesFolder;
    const PlayerListRegistry* playerLists = nullptr;           // its match's player lists
    int ownLists = 0, othersLists = 0;                         // lists up in it: of its runtime, of another
    const PersistentHashSet<std::string>* muted = nullptr;     // its muted account ids
    bool mutedHandedOn = false;                                // its match lists were handed that set
    KeyboardShortcuts* shortcuts = nullptr;                    // the keyboard configuration installed for it
    const platform::KeyValueStore* menuFilterStore = nullptr;  // where its main menu's lobby filters store
    bool matchHasClientShortcuts = false;                      // its match objects listen on the client's shortcuts
    const platform::KeyValueStore* preferences = nullptr;
    bool drawingOverClientPreferences = false;           // its drawing's settings read that store
    bool safetyInOwnPreferences = false;                 // its safety options write to its preference store
    bool preferencesOfItsCore = false;                   // that store is its core services' own
    std::set<const platform::RuntimeObject*> uiObjects;  // its live canvases, graphics, ...
    int othersObjects = 0;                               // of those, ones of another runtime
    bool metTheOther = false;
    bool firstTurn = false;    // reached the Chain match's first turn
    std::string matchSummary;  // the log's per-frame match summary at that turn
};

constexpr int kShortTurnSeconds = 15;  // the shortest turn the settings take

LobbyScreen* ShownLobbyScreen(platform::Runtime& runtime) {
    for (platform::SceneObject* root : runtime.Scenes().ActiveScene()->RootObjects())
        if (auto* screen = root->GetComponentInChildren<LobbyScreen>(true)) return screen;
    return nullptr;
}

// The store of the first lobby filter in the main menu scene; none without one.
const platform::KeyValueStore* MenuFilterStore(platform::Runtime& runtime) {
    for (platform::SceneObject* root : runtime.Scenes().ActiveScene()->RootObjects())
        if (auto* filter = root->GetComponentInChildren<FilterControl>(true)) return &filter->Services().Store();
    return nullptr;
}

// The code in the lobby's "Room code: ABCD" label; empty while it shows none (the
// placeholder "----" before the lobby has its code).
std::string ShownRoomCode(const LobbyScreen& screen) {
    if (screen.RoomCodeLabel == nullptr) return {};
    const std::string& label = screen.RoomCodeLabel->Text();
    const auto space = label.find_last_of(' ');
    std::string code = space == std::string::npos ? label : label.substr(space + 1);
    return RoomCodeGenerator::RoomCodeToLong(code).has_value() ? code : std::string();
}

void RecordOwnObjects(testing::ComposedClient& composed, ClientObjects& out) {
    platform::Runtime& runtime = composed.root->Runtime();
    out.runtime = &runtime;
    out.ui = &platform::UiRegistry::Of(runtime);
    out.client = &composed.root->Client();
    out.match = &composed.composition->Match();
    out.drawings = &composed.root->Client().Drawings();
    if (RoundManager* running = composed.composition->Match().Round().activeRoundManager)
        out.matchDrawings = &running->Drawings();
    out.matchState = &composed.composition->Match().ClientMatch();
    out.controller = out.matchState->running;
    out.chat = composed.composition->Match().Panels().Active();
    out.storePlatform = &composed.root->Client().Core().StoreIntegration();
    out.urlOpener = composed.root->Client().Core().urlOpener.get();
    ClientServices& core = composed.root->Client().Core();
    out.links = &core.Links();
    out.screenshots = &core.Screenshots();
    out.files = &composed.root->Client().Files();
    out.filesFolder = out.files->DefaultRootPath();
    out.boxes = &composed.App().Boxes();
    out.moderation = composed.composition->Match().Moderation().Manager();
    out.words = &composed.composition->Match().WordSelection();
    if (StreamingRoot* streaming = composed.composition->Streaming()) {
        out.streaming = &streaming->Hub();
        out.streamerOptions = &streaming->Options();
    }
    if (LobbyFlow* lobby = composed.composition->Lobby()) {
        out.relayLogger = lobby->Connection().Logger().get();
        if (out.relayLogger != composed.root->Client().RelayLogger().get()) out.relayLogger = nullptr;
        out.relayStats = &lobby->Connection().Stats();
        if (out.relayStats != composed.root->Client().RelayStats().get()) out.relayStats = nullptr;
    }
    out.shortcuts = composed.root->Client().Shortcuts().Installed();
    out.preferences = &composed.root->Client().Preferences();
    out.drawingOverClientPreferences = &composed.App().Drawing().Preferences() == out.preferences;
    PlayerListRegistry& lists = composed.composition->Match().PlayerLists();
    out.playerLists = &lists;
    for (const PlayerListScreen* list : lists.Instances())
        ++(&list->GetRuntime() == &runtime ? out.ownLists : out.othersLists);
    out.muted = &composed.root->Client().MutedPlayers();
    out.mutedHandedOn = lists.Services().mutedPlayers == out.muted;
    out.matchHasClientShortcuts = &composed.composition->Match().Shortcuts() == &composed.root->Client().Shortcuts();
    platform::KeyValueStore& preferences = composed.root->Client().Preferences();
    out.preferences = &preferences;
    out.preferencesOfItsCore = &core.Preferences() == &preferences;
    preferences.SetString("two_clients_mark", out.filesFolder.string());
    PersistentBool& mature = composed.composition->Match().Safety().HideMatureWordlistLobbies;
    const bool wasHidden = mature.Value();
    mature.SetValue(!wasHidden);
    out.safetyInOwnPreferences = preferences.GetInt(mature.Key()) == (wasHidden ? 0 : 1);
    mature.SetValue(wasHidden);
    auto note = [&](const platform::Component* component) {
        out.uiObjects.insert(component);
        if (&component->GetRuntime() != &runtime) ++out.othersObjects;
    };
    for (const auto* c : out.ui->canvases) note(c);
    for (const auto* c : out.ui->cameraCanvases) note(c);
    for (const auto* e : out.ui->eventSystems) note(e);
    for (const auto* g : out.ui->graphics) note(g);
}

class TwoClientsInOneProcessTest : public ::testing::Test, protected testing::ComposedOnlineRig {
protected:
    void SetUp() override { StartOnline(); }
    void TearDown() override { StopOnline(); }

    // One client's life on its own thread: composed (one at a time: the data home is read
    // from the process environment while composing), to the main menu, then `play`, then
    // its objects recorded; it stays, running no frames, until the test has compared both.
    std::thread Run(const std::string& name, ClientObjects& out,
                    const std::function<void(testing::ComposedClient&, ClientObjects&)>& play) {
        return std::thread([this, name, &out, play] {
            testsupport::TempDir home;
            std::unique_ptr<testing::ComposedClient> composed;
            {
                std::lock_guard composing(composeMutex_);
                composed = std::make_unique<testing::ComposedClient>(home.Path(), [&](Bootstrap& root) {
                    const auto account = testing::MakeReturningPlayer(root, *services);
                    if (account) services->Backend().SetDisplayName(account->masterId, name);
                });
            }
            platform::Runtime& runtime = composed->root->Runtime();
            OnlineServices& online = *composed->composition->Online();
            runtime.Scenes().LoadScene(ClientStartup::SplashSceneName());
            if (testing::RunFramesUntil(runtime, [&] {
                    return online.network.Initialized() && online.lobby.relays.RelayForNewGames().has_value() &&
                           composed->App().Scenes().IsInMainMenuScene();
                })) {
                out.menuFilterStore = MenuFilterStore(runtime);
                play(*composed, out);
            }
            RecordOwnObjects(*composed, out);
            recorded_.count_down();
            compared_.wait();
        });
    }

    // True when the client sees itself and the other connected in the relay match `matchId`.
    static bool UntilBothInMatch(testing::ComposedClient& composed, std::int32_t matchId) {
        SkiffMatch& match = composed.composition->Lobby()->Match();
        return testing::RunFramesUntil(composed.root->Runtime(), [&] {
            return match.MatchId() == matchId && match.AllConnectedPlayers().size() == 2;
        });
    }

    // True when the client's lobby screen shows both players in its player list.
    static bool UntilLobbyShowsBoth(testing::ComposedClient& composed) {
        platform::Runtime& runtime = composed.root->Runtime();
        return testing::RunFramesUntil(runtime, [&] {
            LobbyScreen* screen = composed.App().Scenes().IsInLobbyScene() ? ShownLobbyScreen(runtime) : nullptr;
            return screen != nullptr && screen->PlayerList != nullptr &&
                   screen->PlayerList->DisplayedSlots().size() == 2;
        });
    }

    // The Chain round phase this client's match shows; Invalid outside a Chain match.
    static ChainModeRoundPhase ShownChainPhase(testing::ComposedClient& composed) {
        auto* chain = dynamic_cast<ChainRoundManager*>(composed.composition->Match().Round().activeRoundManager);
        return chain != nullptr && chain->SyncedState ? chain->SyncedState->RoundPhase : ChainModeRoundPhase::Invalid;
    }

    // Gets ready in the lobby, then plays until the Chain match's first turn (choosing or
    // typing a word) shows. The clock runs fast from here: the lobby's countdown and the
    // match's get-ready take game time, not real time.
    static bool UntilFirstChainTurn(testing::ComposedClient& composed) {
        platform::Runtime& runtime = composed.root->Runtime();
        runtime.SetTimeScale(kFastClock);
        bool pressedReady = false;
        return testing::RunFramesUntil(runtime, [&] {
            LobbyScreen* screen = composed.App().Scenes().IsInLobbyScene() ? ShownLobbyScreen(runtime) : nullptr;
            if (!pressedReady && screen != nullptr && screen->Manager != nullptr &&
                screen->Manager->ReadyButtonsInteractable()) {
                screen->Manager->TogglePlayerReady();
                pressedReady = true;
            }
            const ChainModeRoundPhase phase = ShownChainPhase(composed);
            return composed.App().Scenes().IsInMatchScene() && phase != ChainModeRoundPhase::Invalid &&
                   phase != ChainModeRoundPhase::WaitForConnect;
        });
    }
    static constexpr double kFastClock = 8.0;

    std::mutex composeMutex_;
    std::latch recorded_{2};
    std::latch compared_{1};
};

TEST_F(TwoClientsInOneProcessTest, AHostAndAJoinerMeetInALobbyReachAChainTurnAndShareNoClientObject) {
    std::promise<std::string> roomCode;
    auto code = roomCode.get_future();
    ClientObjects host, joiner;
    std::int32_t hostMatchId = -1;  // written before the code is given, read after

    std::thread hostThread = Run("InkFox", host, [&](testing::ComposedClient& composed, ClientObjects& out) {
        platform::Runtime& runtime = composed.root->Runtime();
        // A short one-round Chain; two players may start it (as the debug keys allow).
        LobbyMatchSettings settings(composed.root->Client().Preferences());
        settings.PGameMode(GameMode::Chain);
        settings.PGameTime(kShortTurnSeconds);
        settings.PGuessTime(kShortTurnSeconds);
        settings.PFastMode(true);
        settings.PRoundCount(1);
        settings.PChainLength(1);
        composed.composition->Lobby()->Handler().allowLessThanFour = true;
        composed.composition->Lobby()->Handler().TryCreatePublicMatch();
        std::string shown;
        UiKitContext& kit = composed.composition->UiKit();
        testing::RunFramesUntil(runtime, [&] {
            LobbyScreen* screen = composed.App().Scenes().IsInLobbyScene() ? ShownLobbyScreen(runtime) : nullptr;
            shown = screen != nullptr ? ShownRoomCode(*screen) : std::string();
            return !shown.empty() && kit.lobby != nullptr && kit.lobby->HasSyncController() && kit.lobby->IsHost();
        });
        hostMatchId = composed.composition->Lobby()->Match().MatchId();
        roomCode.set_value(shown);
        out.metTheOther = !shown.empty() && UntilBothInMatch(composed, hostMatchId) && UntilLobbyShowsBoth(composed);
        out.firstTurn = out.metTheOther && UntilFirstChainTurn(composed);
        if (const auto* log = composed.App().Persistent()->GetComponent<LogMatchState>())
            out.matchSummary = log->Summary();
    });
    std::thread joinerThread = Run("QuillOwl", joiner, [&](testing::ComposedClient& composed, ClientObjects& out) {
        if (code.wait_for(60s) != std::future_status::ready) return;
        const std::string shown = code.get();
        if (shown.empty()) return;
        composed.composition->Lobby()->JoinInvitation(shown);
        out.metTheOther = UntilBothInMatch(composed, hostMatchId) && UntilLobbyShowsBoth(composed);
        out.firstTurn = out.metTheOther && UntilFirstChainTurn(composed);
    });

    recorded_.wait();
    EXPECT_TRUE(host.metTheOther);
    EXPECT_TRUE(joiner.metTheOther);
    EXPECT_TRUE(host.firstTurn);
    EXPECT_TRUE(joiner.firstTurn);
    // The host's summary of its relay match: both players, the other's presence, and itself
    // as the host the match settings name.
    EXPECT_THAT(host.matchSummary, ::testing::StartsWith("PlayersCount at start of game: 2\n"
                                                         "Currently connected Skiff Client RemotePresences Count: 1\n"
                                                         "Host Player: "));
    EXPECT_THAT(host.matchSummary, ::testing::HasSubstr("IsLocalPlayer: True\nDumped State: "));
    EXPECT_NE(host.runtime, joiner.runtime);
    EXPECT_NE(host.ui, joiner.ui);
    EXPECT_NE(host.client, joiner.client);
    EXPECT_NE(host.match, joiner.match);
    EXPECT_NE(host.drawings, joiner.drawings);
    // Each match's objects reach their own client's store.
    EXPECT_EQ(host.matchDrawings, host.drawings);
    EXPECT_EQ(joiner.matchDrawings, joiner.drawings);
    EXPECT_EQ(host.matchState, &host.client->Match());
    EXPECT_EQ(joiner.matchState, &joiner.client->Match());
    ASSERT_NE(host.controller, nullptr);
    EXPECT_NE(host.controller, joiner.controller);
    ASSERT_NE(host.chat, nullptr);
    EXPECT_NE(host.chat, joiner.chat);
    EXPECT_NE(host.boxes, joiner.boxes);
    ASSERT_NE(host.moderation, nullptr);
    EXPECT_NE(host.moderation, joiner.moderation);
    ASSERT_NE(host.streaming, nullptr);
    EXPECT_NE(host.streaming, joiner.streaming);
    ASSERT_NE(host.streamerOptions, nullptr);
    EXPECT_NE(host.streamerOptions, joiner.streamerOptions);
    ASSERT_NE(host.relayLogger, nullptr);  // also: the connection's logger is its client's
    ASSERT_NE(joiner.relayLogger, nullptr);
    EXPECT_NE(host.relayLogger, joiner.relayLogger);
    ASSERT_NE(host.relayStats, nullptr);  // also: the connection's statistics are its client's
    ASSERT_NE(joiner.relayStats, nullptr);
    EXPECT_NE(host.relayStats, joiner.relayStats);
    EXPECT_NE(host.words, joiner.words);
    EXPECT_NE(host.storePlatform, joiner.storePlatform);
    EXPECT_NE(host.urlOpener, joiner.urlOpener);
    EXPECT_NE(host.links, joiner.links);
    EXPECT_NE(host.screenshots, joiner.screenshots);
    ASSERT_NE(host.menuFilterStore, nullptr);
    EXPECT_EQ(host.menuFilterStore, &host.client->Preferences());
    EXPECT_EQ(joiner.menuFilterStore, &joiner.client->Preferences());
    EXPECT_NE(host.menuFilterStore, joiner.menuFilterStore);
    EXPECT_NE(host.files, joiner.files);
    EXPECT_NE(host.filesFolder, joiner.filesFolder);
    ASSERT_NE(host.shortcuts, nullptr);
    EXPECT_NE(host.shortcuts, joiner.shortcuts);
    EXPECT_NE(host.playerLists, joiner.playerLists);
    EXPECT_GT(host.ownLists, 0);  // the Chain scene's tab menu and wait screen
    EXPECT_GT(joiner.ownLists, 0);
    EXPECT_EQ(host.othersLists, 0);
    EXPECT_EQ(joiner.othersLists, 0);
    EXPECT_NE(host.muted, joiner.muted);
    EXPECT_TRUE(host.mutedHandedOn);
    EXPECT_TRUE(joiner.mutedHandedOn);
    EXPECT_TRUE(host.matchHasClientShortcuts);
    EXPECT_TRUE(joiner.matchHasClientShortcuts);
    EXPECT_NE(host.preferences, joiner.preferences);
    EXPECT_TRUE(host.preferencesOfItsCore);
    EXPECT_TRUE(joiner.preferencesOfItsCore);
    // What one client writes, the other never reads back.
    EXPECT_EQ(host.preferences->GetString("two_clients_mark"), host.filesFolder.string());
    EXPECT_EQ(joiner.preferences->GetString("two_clients_mark"), joiner.filesFolder.string());
    EXPECT_TRUE(host.safetyInOwnPreferences);
    EXPECT_TRUE(joiner.safetyInOwnPreferences);
    EXPECT_TRUE(host.drawingOverClientPreferences);
    EXPECT_TRUE(joiner.drawingOverClientPreferences);
    EXPECT_FALSE(host.uiObjects.empty());
    EXPECT_FALSE(joiner.uiObjects.empty());
    EXPECT_EQ(host.othersObjects, 0);
    EXPECT_EQ(joiner.othersObjects, 0);
    for (const platform::RuntimeObject* object : host.uiObjects) EXPECT_EQ(joiner.uiObjects.count(object), 0u);
    compared_.count_down();
    hostThread.join();
    joinerThread.join();
}

}  // namespace
}  // namespace scrivora
