// The composition root's battle royale on one whole client: the join card sits on the
// client's lobby scene, asks the battle-royale service (a fake on 127.0.0.1) with the
// player's session ticket, makes the mode available to the settings page and posts its
// lines in the lobby chat; the lobby's start goes to that card; the leaderboard box opens
// from the client's boxes with the client's culture; the scene's clips play on the
// client's sound pool.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <thread>

#include "account/PlayfabData.h"
#include "app/dialogs/BoxManager.h"
#include "app/dialogs/DefaultKeyDistributor.h"
#include "app/dialogs/QuitOrLobbyBox.h"
#include "app/audio/SoundProvider.h"
#include "client/BattleRoyaleRoot.h"
#include "client/CatalogueCharacterViews.h"
#include "catalogue/CharacterDictionary.h"
#include "client/tests/ClientRig.h"
#include "core/GlobalVars.h"
#include "platform/codec/ProtoCodec.h"
#include "platform/runtime/SceneManager.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "lobby/screen/LobbyScreen.h"
#include "lobby/sync/LobbyPartyContext.h"
#include "match/chatui/LobbyChatLogAdapter.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/web/FakeHttpServer.h"
#include "testsupport/BoundedWait.h"
#include "testsupport/TempDir.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora {
namespace {

using testing::SyncClient;

// Common ground for the tests: a player named Ann, a fake service, and an environment made of a
// plain map. The client and the BattleRoyaleRoot are locals of each test, so they are destroyed
// before these members, whose addresses they hold (user, preferences, and env through Lookup).
class BattleRoyaleRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        DrawingSortingLayers::RegisterAll();
        testing::DeclareOnce();
        user.SessionTicket = "T-ann";
        user.PlayfabTitleUserId = "ann";
        user.MasterPlayerUserId = "M-ann";
        user.PlayfabUserName = "Ann";
        user.PlayfabUserNameAvailable = true;
    }
    // Stands in for the process environment, so a test sets variables without touching the real
    // one. A name that is not in the map gives null, as getenv does. The returned text points into
    // env, so it stays valid only until that entry changes.
    BattleRoyaleRoot::EnvironmentLookup Lookup() {
        return [this](const char* name) -> const char* {
            const auto found = env.find(name);
            return found != env.end() ? found->second.c_str() : nullptr;
        };
    }
    // Runs one client frame per check of done, since the client's work moves on only with its
    // frames. The yield gives other threads a turn between frames. Callers wrap the result in
    // ASSERT_TRUE, so a condition that never comes true ends the test there.
    bool Pump(SyncClient& client, const std::function<bool()>& done) {
        return testsupport::PumpUntil(done, [&] {
            client.Frame();
            std::this_thread::yield();
        });
    }
    testsupport::ScopedLogCapture log;
    testsupport::TempDir root;
    platform::FakeHttpServer service;
    PlayfabData user;
    std::map<std::string, std::string> env;
    platform::MemoryKeyValueStore preferences;
};

TEST_F(BattleRoyaleRootTest, TheLobbyCardReachesTheServiceAndTheSettingsPage) {
    service.On("GET", "/stats/seconds", platform::FakeHttpReply::Text("45"));
    service.On("*", "/pf/ids/*", platform::FakeHttpReply::Text("ok"));
    env["SCRIVORA_SERVICES_URL"] = "http://127.0.0.1:9";
    // Both addresses are set to show which one wins. The added slash checks the trimming: the
    // service's address followed by "/" must come back from BaseUrl without it.
    env["SCRIVORA_BR_URL"] = service.BaseUrl() + "/";
    SyncClient client(root / "ann", "http://127.0.0.1:9", {});
    bool loggedIn = false;
    // The login flag is captured by reference and flipped in the middle of the test. The user is
    // handed out from the start, ticket included, so the flag alone holds the first request back.
    BattleRoyaleRoot royale({*client.app, [&loggedIn] { return loggedIn; }, [this] { return &user; }, preferences},
                            Lookup());
    EXPECT_EQ(royale.BaseUrl(), service.BaseUrl()) << "its own address wins, without the trailing slash";

    LobbyPartyContext party;
    LobbyChatLogAdapter chat(client.match);
    LobbyScreenContext context(preferences, chat, client.app->Client().Shortcuts());
    LobbyScreenDependencies deps(client.runtime, nullptr, party, preferences, context);
    deps.extendSettingsServices = [&royale](MatchSettingsServices& services) {
        // The settings page gets a question instead of a stored value, so the mode can become
        // available after the page's services were filled.
        services.battleRoyaleAvailable = [&royale] { return royale.Available(); };
    };
    LobbyScreen& screen = BuildLobbyScene(std::move(deps));
    royale.BuildJoinCard({screen, chat, [] { return GameMode::AIBattleRoyal; }});
    // These frames give the card its chance to ask too early; without them a request count of zero
    // would prove nothing.
    for (int i = 0; i < 5; ++i) client.Frame();
    EXPECT_EQ(service.RequestCount("/stats/seconds"), 0U) << "nothing is asked before the login ends";
    EXPECT_FALSE(royale.Available());

    loggedIn = true;
    // The mode becomes available only once the service has been heard, so the request list read
    // next already holds the card's question.
    ASSERT_TRUE(Pump(client, [&] { return royale.Available(); }));
    const auto asked = service.RequestsTo("/stats/seconds");
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0].FindHeader("SessionTicket"), "T-ann");
    ASSERT_NE(royale.State().instance.Get(), nullptr) << "the card lives on the lobby scene";
    EXPECT_EQ(royale.State().instance->Object().Parent(), &screen.Object());

    // The lobby's start without a card is ignored; with the card, the card joins.
    bool left = false;
    royale.JoinFromLobby([&left] { left = true; });
    // The join may still be running or may already have called back, depending on timing, so
    // either state passes.
    EXPECT_TRUE(royale.State().instance->IsJoining() || left);
}

TEST_F(BattleRoyaleRootTest, TheLeaderboardBoxOpensWithTheClientsCulture) {
    SyncClient client(root / "ann", "http://127.0.0.1:9", {});
    BattleRoyaleRoot royale({*client.app, [] { return true; }, [this] { return &user; }, preferences}, Lookup());
    const BRLeaderboardHooks hooks = royale.LeaderboardHooks();
    ASSERT_TRUE(hooks.formatNumber && hooks.monthName && hooks.localYearMonth && hooks.ownTitleUserId);
    // The second argument is the number of decimals: 33.333 with 1 gives "33.3", and the separator
    // is the one of the client's culture.
    EXPECT_EQ(hooks.formatNumber(7.5f, 1), "7.5");
    EXPECT_EQ(hooks.formatNumber(33.333f, 1), "33.3");
    EXPECT_EQ(hooks.ownTitleUserId(), "ann");
    EXPECT_EQ(hooks.monthName(7), client.app->Loc().GetMonth(7));
    // These come from the machine's real clock, so only their ranges can be checked: a year from
    // 2024 on and a month from 1 to 12.
    const auto [year, month] = hooks.localYearMonth();
    EXPECT_GE(year, 2024);
    EXPECT_TRUE(month >= 1 && month <= 12);

    platform::SceneObject* box = client.app->Boxes().ShowBRMLLeaderboard();
    ASSERT_NE(box, nullptr) << "the client registered the leaderboard box";
    BRLeaderboard* board = box->GetComponent<BRLeaderboard>();
    ASSERT_NE(board, nullptr);
    // The board fills in its month after being shown, so it gets one frame before current_year is
    // read.
    client.Frame();
    EXPECT_GT(board->current_year, 0) << "the board opened on the current month";
}

TEST_F(BattleRoyaleRootTest, TheSceneShowsTheMatchListensToEscapeAndPlaysItsClips) {
    // The service answers the waiter's first ping: the match starts in a minute.
    service.On("GET", "/ping/*", [] {
        // This lambda is called on the spot, so the reply is encoded once and the same bytes
        // answer each ping. RemainingSec does not count down between pings.
        BRLobbyInfo info;
        info.RemainingSec = 60;
        info.JoinedPlayers = {{"ann", "Ann", "", 1}, {"bo", "Bo", "", 1}};
        info.PlayerShipNum = 1;
        const platform::Bytes bytes = platform::proto::Encode(info);
        // The encoded message is binary, so the body is built from a begin and end pair; a zero
        // byte inside does not cut it short.
        return platform::FakeHttpReply::Bytes(std::string(bytes.begin(), bytes.end()));
    }());
    env["SCRIVORA_BR_URL"] = service.BaseUrl();
    SyncClient client(root / "ann", "http://127.0.0.1:9", {});
    BattleRoyaleRoot royale({*client.app, [] { return true; }, [this] { return &user; }, preferences}, Lookup());
    royale.RegisterScene(client.runtime);
    // Takes the place of a join through the lobby card. It must be set before the scene loads,
    // because the scene works on the match found here; its id "m1" is checked again below as
    // LastMatchID.
    royale.State().JoinedMatch = BattleRoyalMatch{"ann", "key-1", "m1", 2, 0};
    ASSERT_NE(client.runtime.Scenes().LoadScene(GlobalVars::SCENE_ACTIVE_PLATFORM_BATTLEROYALE()), nullptr);
    // The ship number comes with the ping's reply, so its arrival shows that the scene has reached
    // the service and read the answer.
    ASSERT_TRUE(Pump(client, [&] { return royale.MatchStatics().LastShipNumber.isAvailable; }));
    for (int i = 0; i < 5; ++i) client.Frame();
    EXPECT_EQ(royale.MatchStatics().LastMatchID, "m1");

    // Escape opens the client's leave box.
    auto* keys = dynamic_cast<DefaultKeyDistributor*>(&client.app->Boxes().Keys());
    ASSERT_NE(keys, nullptr);
    ASSERT_NE(client.app->Boxes().CachedLeaveGameBox, nullptr);
    // The leave box already exists while hidden, so the check for its presence is not enough.
    // Seeing it hidden first makes the later check prove that Escape opened it.
    EXPECT_FALSE(BoxManager::IsShown(*client.app->Boxes().CachedLeaveGameBox));
    keys->Dispatch(platform::KeyCode::Escape);
    client.Frame();
    EXPECT_TRUE(BoxManager::IsShown(*client.app->Boxes().CachedLeaveGameBox));

    // The scene's clips come from the client's assets and play on its sound pool; an
    // unknown one plays nothing.
    royale.UseClassifier(nullptr, testing::kAssets);
    SoundProvider* sounds = client.app->Audio().Sounds();
    ASSERT_NE(sounds, nullptr);
    const BattleRoyalMatchHooks hooks = royale.MatchHooks();
    ASSERT_TRUE(hooks.playSound);
    const BattleRoyaleScenerySources sources = royale.ScenerySources();
    ASSERT_TRUE(sources.scenery && sources.scenery->playSound);
    // The pool's next index moves when a clip takes a slot, which makes playing visible without
    // hearing anything. The index is read anew for each clip, so every clip has to move it by
    // itself.
    for (const char* clip : {"DataTransfer", "CountDownBeep", "WarningClip"}) {
        const int before = sounds->NextIndex();
        hooks.playSound(clip, 0.6f);
        EXPECT_NE(sounds->NextIndex(), before) << clip;
    }
    // The same check through the scenery's own hook, which takes a third argument and is filled
    // separately from the match hooks.
    for (const char* clip : {"br_eval_win", "gu_boot", "br_pod_laser"}) {
        const int before = sounds->NextIndex();
        sources.scenery->playSound(clip, 0.5f, 1.0f);
        EXPECT_NE(sounds->NextIndex(), before) << clip;
    }
    // Taken after the known clips have played, so the unchanged index below can only be due to the
    // unknown name.
    const int known = sounds->NextIndex();
    hooks.playSound("NoSuchClip", 0.6f);
    EXPECT_EQ(sounds->NextIndex(), known);
}

// The scenery's tabs and board take the heads of the client's views; without views they
// stay tinted discs (no head picture at all).
TEST_F(BattleRoyaleRootTest, TheSceneryShowsTheHeadsOfTheClientsViews) {
    SyncClient client(root / "ann", "http://127.0.0.1:9", {});
    BattleRoyaleRoot royale({*client.app, [] { return true; }, [this] { return &user; }, preferences}, Lookup());
    EXPECT_FALSE(royale.ScenerySources().scenery->headSprite);
    FileContentLoader content(testing::kAssets, client.runtime.Queue());
    CharacterDictionary characters(client.catalogue, content);
    CatalogueCharacterViews views(characters, testing::kAssets, [] { return false; });
    royale.UseCharacterViews(&views);
    // The sources are asked for again because the ones read above were made before the views were
    // set and carry no head hook.
    const auto scenery = royale.ScenerySources().scenery;
    ASSERT_TRUE(scenery->headSprite);
    // The second base character is used; at() throws if the catalogue has fewer than two, instead
    // of reading past the end.
    const std::string id = client.catalogue->BaseCharacterObjectsList().at(1)->PlayfabCatalogID;
    const auto head = scenery->headSprite(id);
    ASSERT_NE(head, nullptr);
    // Compares the pictures by identity, not by content: the hook must hand on the head the views
    // hold, not load another copy.
    EXPECT_EQ(head, views.HeadSprite(id));
}

}  // namespace
}  // namespace scrivora
