// The battle royale's lobby side of one whole client against the local services on
// 127.0.0.1: the join card on the lobby screen hears from the local battle-royale service
// with the account's session ticket and shows its countdown line in the battle-royale mode,
// and its leaderboard button opens the box, which fills its rows and pedestals from the
// service's month; the lobby browser's card counts the joined players and shows a
// character equipped in the menu. Requests are real and bounded in time.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "account/PlayfabData.h"
#include "client/BattleRoyaleLobbyRoot.h"
#include "client/CatalogueCharacterViews.h"
#include "client/tests/ClientRig.h"
#include "catalogue/CharacterDictionary.h"
#include "cosmetics/pickers/AvatarSelection.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "lobby/screen/LobbyScreen.h"
#include "lobby/sync/LobbyPartyContext.h"
#include "match/chatui/LobbyChatLogAdapter.h"
#include "modes/ai/royale/screens/BattleRoyaleLeaderboardBox.h"
#include "modes/ai/royale/screens/BattleRoyaleLegacyJoinCard.h"
#include "modes/ai/royale/screens/BattleRoyaleLobbyJoinCard.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/SceneObject.h"
#include "testsupport/BoundedWait.h"
#include "testsupport/TempDir.h"
#include "testsupport/core/LogCapture.h"
#include "tools/services/BackendStore.h"
#include "tools/services/BattleRoyaleStore.h"
#include "tools/services/tests/integration/ServicesTestSupport.h"

namespace scrivora {
namespace {

// The leaderboard box wherever the client's boxes put it.
BRLeaderboardScreen* FindLeaderboard(platform::Runtime& runtime) {
    platform::SceneManager& scenes = runtime.Scenes();
    std::vector<platform::Scene*> all{&scenes.KeepAcrossLoadsScene()};
    for (std::size_t i = 0; scenes.GetSceneAt(i) != nullptr; ++i) all.push_back(scenes.GetSceneAt(i));
    for (platform::Scene* scene : all)
        for (platform::SceneObject* object : scene->RootObjects())
            if (auto* box = object->GetComponentInChildren<BRLeaderboardScreen>(true)) return box;
    return nullptr;
}

class BattleRoyaleLobbyLoopbackTest : public ::testing::Test, protected testing::ServicesRig {
protected:
    void SetUp() override {
        DrawingSortingLayers::RegisterAll();
        testing::DeclareOnce();
        StartServices();
        BackendAccount account;
        ASSERT_EQ(services->Backend().SignUp("ann@example.org", "a long password", account),
                  BackendStore::SignUpResult::Created);
        services->Backend().SetDisplayName(account.masterId, "Ann");
        const auto ticket = services->Backend().IssueTicket(account.masterId);
        ASSERT_TRUE(ticket);
        user.SessionTicket = *ticket;
        user.PlayfabTitleUserId = account.titleId;
        user.MasterPlayerUserId = account.masterId;
        user.PlayfabUserName = "Ann";
        user.PlayfabUserNameAvailable = true;
    }
    bool Pump(testing::SyncClient& client, const std::function<bool()>& done) {
        return testsupport::PumpUntil(done, [&] {
            client.Frame();
            std::this_thread::yield();
        });
    }
    testsupport::ScopedLogCapture log;
    testsupport::TempDir root;
    PlayfabData user;
    platform::MemoryKeyValueStore preferences;
};

TEST_F(BattleRoyaleLobbyLoopbackTest, TheLobbyShowsTheCardAndItsLeaderboardOpensWithRows) {
    const std::string base = services->BaseUrl();
    testing::SyncClient client(root / "ann", "http://127.0.0.1:9", {});
    BattleRoyaleRoot royale({*client.app, [] { return true; }, [this] { return &user; }, preferences},
                            [&base](const char* name) -> const char* {
                                return std::string_view(name) == "SCRIVORA_BR_URL" ? base.c_str() : nullptr;
                            });
    FileContentLoader content(testing::kAssets, client.runtime.Queue());
    CharacterDictionary characters(client.catalogue, content);
    CatalogueCharacterViews views(characters, testing::kAssets, [] { return false; });
    BattleRoyaleLobbyRoot lobbyRoot(royale, *client.app, views, preferences, &characters);
    lobbyRoot.OnEquipChange("no card yet");  // nothing to show it: nothing happens

    LobbyPartyContext party;
    LobbyChatLogAdapter chat(client.match);
    LobbyScreenContext context(preferences, chat, client.app->Client().Shortcuts());
    LobbyScreenDependencies deps(client.runtime, nullptr, party, preferences, context);
    LobbyScreen& screen = BuildLobbyScene(std::move(deps));
    GameMode mode = GameMode::AIBattleRoyal;
    BRLobbyJoinCardScreen& card = lobbyRoot.BuildJoinCard({screen, chat, [&mode] { return mode; }});

    ASSERT_TRUE(Pump(client, [&] { return royale.Available() && card.StateText->Object().ActiveSelf(); }))
        << "the card reached the local service";
    EXPECT_NE(card.StateText->Text().find("The battle royale starts in "), std::string::npos) << card.StateText->Text();
    EXPECT_EQ(card.Card.Get(), royale.State().instance.Get());
    ASSERT_TRUE(Pump(client, [&] {
        return services->BattleRoyale().ReportedMaster(user.PlayfabTitleUserId).has_value();
    })) << "the card reported the player's ids with the account's ticket";
    EXPECT_EQ(*services->BattleRoyale().ReportedMaster(user.PlayfabTitleUserId), user.MasterPlayerUserId);

    // This month's results at the service: two others and the player, who is second.
    const auto [year, month] = royale.LeaderboardHooks().localYearMonth();
    BattleRoyaleStore& store = services->BattleRoyale();
    ASSERT_TRUE(store.AddResult("bob-id", "<i>Bob</i>", "", year, month, 900, true));
    ASSERT_TRUE(store.AddResult(user.PlayfabTitleUserId, "Ann", "", year, month, 500, false));
    ASSERT_TRUE(store.AddResult("cat-id", "Cat", "", year, month, 200, false));

    card.LeaderboardButton->Press();
    BRLeaderboardScreen* box = nullptr;
    ASSERT_TRUE(Pump(client, [&] {
        box = FindLeaderboard(client.runtime);
        return box != nullptr && box->Board && box->Board->View().loadedShown;
    })) << "the box opened and the month arrived";
    client.Frame();
    ASSERT_TRUE(box->Rows[2].Root->ActiveInHierarchy());
    EXPECT_FALSE(box->Rows[3].Root->ActiveInHierarchy());
    EXPECT_EQ(box->Rows[0].Nick->Text(), "Bob");
    EXPECT_EQ(box->Rows[1].Nick->Text(), "You");
    EXPECT_EQ(box->Rows[1].Rank->Text(), "2");
    EXPECT_EQ(box->RankText->Text(), "Rank 2");
    EXPECT_EQ(box->PercentageText->Text(), "Top 66.7% of 3 players");
    EXPECT_TRUE(box->Pedestals[2].Root->ActiveInHierarchy());
    EXPECT_FALSE(box->OwnBottomRow.Root->ActiveInHierarchy());

    // The lobby browser's card asks the same service for its counts.
    platform::SceneObject* browser = platform::SceneObject::Create(client.runtime, "LobbyList", &screen.Object());
    BRLegacyJoinCardScreen& older = lobbyRoot.BuildBrowserCard(*browser);
    ASSERT_TRUE(Pump(client, [&] { return older.Card->Available() && older.PlayerCountText->Text() == "0/63"; }))
        << older.PlayerCountText->Text();
    EXPECT_EQ(older.Card->RequiredMinPlayerCount, config.battleRoyale.minPlayers);

    // An equip in the menu's wardrobe: the card's join dialogue shows the new character; an
    // id the catalogue does not know resets the stored character instead.
    const std::string equipped = client.catalogue->BaseCharacterObjectsList().at(1)->PlayfabCatalogID;
    preferences.SetString("LAST_USED_AVATAR_ID", equipped);
    lobbyRoot.OnEquipChange(equipped);
    client.Frame();
    EXPECT_EQ(older.Card->View().shownCharacterId, equipped);
    EXPECT_EQ(older.JoinDialogueInv->CharacterId(), equipped);
    lobbyRoot.OnEquipChange("no-such-character");
    client.Frame();
    EXPECT_EQ(older.Card->View().shownCharacterId, equipped);
    EXPECT_EQ(AvatarSelectionManager::LastUsedCharacterId(preferences), AvatarSelectionManager::kDefaultCharacterId);

    // The leaderboard's own opener hands back a close action that closes once.
    const platform::Handle<BRLeaderboard> first(box->Board.Get());
    const std::function<void()> close = lobbyRoot.ShowLeaderboard();
    client.Frame();
    close();
    close();
    client.Frame();
    EXPECT_NE(first.Get(), nullptr) << "closing the second box leaves the first";
    EXPECT_EQ(FindLeaderboard(client.runtime), box);
}

}  // namespace
}  // namespace scrivora
