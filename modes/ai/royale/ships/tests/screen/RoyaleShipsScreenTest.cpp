// The battle-royale ships on screen in the software renderer, the clock stepped: the
// players seated from a ping answered by a scripted service on 127.0.0.1, the Tab
// overlay, the wires connected, then a round end with two ejections (one on the own ship,
// the last player of a back ship) before and after they play out. References in
// modes/ai/royale/ships/tests/data (SCRIVORA_UPDATE_SCREENSHOTS=1 rewrites them).
#include <gtest/gtest.h>

#include <thread>

#include "match/tests/screen/MatchScreenRig.h"
#include "modes/ai/royale/BattleRoyaleConnector.h"
#include "modes/ai/royale/ships/tests/ShipsRig.h"
#include "platform/codec/ProtoCodec.h"
#include "platform/web/FakeHttpServer.h"
#include "testsupport/BoundedWait.h"
#include "testsupport/royale/BattleRoyaleTestDeps.h"

namespace scrivora {
namespace {

using ships_test::P;

void ExpectScreen(const platform::RgbaImage& actual, const std::string& name) {
    testsupport::ExpectScreenIn("modes/ai/royale/ships/tests/data", actual, name);
}

// Everything that could make two renders differ is pinned here: the own id, the random source at
// 0.5, and the layout with hover off. The hooks capture this rig by address, so it has to stay in
// place for as long as the ships use the scenery.
struct ShipsScreenRig : match_test::MatchScreenRig {
    std::shared_ptr<BRSceneryServices> scenery = std::make_shared<BRSceneryServices>();
    RoyaleShips ships;
    ShipsScreenRig() {
        scenery->ownTitleUserId = [] { return std::string("me"); };
        scenery->random01 = [] { return 0.5f; };
        scenery->placeCharacter = ships_test::PaintStandInFigure;
        scenery->playSound = [this](const std::string& clip, float volume, float) {
            sounds.push_back(clip + "@" + std::to_string(volume).substr(0, 3));
        };
        RoyaleShipsLayout layout;
        layout.hover = false;
        ships = BuildRoyaleShips(*root, scenery, layout);
        Run(1);
    }
};

TEST(RoyaleShipsScreen, SeatedFromAPingThenARoundEndWithTwoEjections) {
    ShipsScreenRig rig;
    BRLobbyInfo lobby;
    lobby.RemainingSec = 20;
    lobby.PlayerShipNum = 2;
    const char* front[] = {"me", "ann", "bob", "cat", "dan"};
    // The last field is the ship number. These five carry 2, the same as PlayerShipNum, so they
    // take the front ship in this order, which puts ann in slot 1 and bob in slot 2.
    for (const char* id : front) lobby.JoinedPlayers.push_back({id, id, std::string("c-") + id, 2});
    // Eve is alone on ship 0, so her ejection empties a whole back ship. The tags in her nick have
    // to be gone by the time the Tab overlay shows it.
    lobby.JoinedPlayers.push_back({"eve", "<b>Eve</b>", "c-eve", 0});
    for (const char* id : {"fay", "gus", "hal"}) lobby.JoinedPlayers.push_back({id, id, std::string("c-") + id, 1});
    for (const char* id : {"ivy", "jon", "kim", "lea", "max", "ned"})
        lobby.JoinedPlayers.push_back({id, id, std::string("c-") + id, 3});

    platform::FakeHttpServer server;
    const platform::Bytes body = platform::proto::Encode(lobby);
    server.On("GET", "/ping/*", platform::FakeHttpReply::Bytes(std::string(body.begin(), body.end())));
    platform::HttpClient http{rig.scene.runtime.Queue()};
    BattleRoyalConnector connector{testsupport::BattleRoyalTestDeps(
        http, [&server] { return server.BaseUrl(); }, [] { return std::string(); }, {})};
    ShipManager& manager = *rig.ships.manager;
    bool answered = false;
    connector.Ping(
        manager, "match-1", "me",
        [&](const BRLobbyInfo& info) {
            manager.ConfigureShips(info.JoinedPlayers, info.PlayerShipNum);
            // Set after the seating, so the wait below ends only when the ships have their
            // players.
            answered = true;
        },
        [] { FAIL() << "the ping failed"; });
    ASSERT_TRUE(testsupport::PumpUntil([&] { return answered; },
                                       [&] {
                                           rig.scene.Frame(0);
                                           std::this_thread::yield();
                                       }));
    EXPECT_EQ(server.Requests()[0].target, "/ping/match-1/me");
    rig.RunSeconds(0.6);
    // 5 on the own ship, then 1, 3 and 6 on the others.
    EXPECT_EQ(manager.RegisteredPlayerCount(), 15u);
    EXPECT_EQ(rig.ships.back[0]->MyShipNum, 0);  // first appearance: 0, then 1, then 3
    EXPECT_EQ(rig.ships.back[1]->MyShipNum, 1);
    EXPECT_EQ(rig.ships.back[2]->MyShipNum, 3);
    // Three ship numbers besides the own one fill three back ships; the fourth gets no players and
    // stays dark.
    EXPECT_TRUE(rig.ships.back[3]->IsDark);
    ExpectScreen(rig.Render(), "ships-seated.png");

    rig.ships.tab->ToggleOn();
    rig.RunSeconds(0.4);
    EXPECT_EQ(rig.ships.back[0]->Slots[0]->TabEntry->Nicks[0]->Text(), "Eve");
    ExpectScreen(rig.Render(), "ships-tab.png");
    rig.ships.tab->ToggleOff();

    for (BackShip* back : rig.ships.back) back->Connect();
    rig.RunSeconds(2.6);
    for (BackShip* back : rig.ships.back) back->PulseGreen();
    rig.RunSeconds(1.5);

    // Round end: bob (own ship) and eve (alone on her ship) are out.
    const std::vector<std::string> booted{"bob", "eve"};
    // The lookup runs while both players are still registered. Bob sits on the front ship, so the
    // one back ship returned is eve's.
    const std::vector<BackShip*> red = manager.GetBackShipsWithPlayers(booted);
    EXPECT_EQ(red, (std::vector<BackShip*>{rig.ships.back[0]}));
    for (BackShip* back : red) back->PulseRed();
    manager.RemovePlayers(booted);
    rig.RunSeconds(3.0);
    // Three seconds in, the ejection is still playing: bob's ejector is active and his thumb is
    // down, while ann in the slot before him has hers up.
    FrontShipSlot& bob = *rig.ships.front->Slots[2].Get();
    EXPECT_EQ(bob.PlayerID(), "bob");
    EXPECT_TRUE(bob.ThumbsDown->ActiveSelf());
    EXPECT_TRUE(bob.Ejector->Object().ActiveSelf());
    EXPECT_TRUE(rig.ships.front->Slots[1]->ThumbsUp->ActiveSelf());
    ExpectScreen(rig.Render(), "ships-round-end.png");

    rig.RunSeconds(5.0);
    EXPECT_FALSE(bob.CharacterPlacer->Object().ActiveSelf());
    EXPECT_TRUE(bob.Assigned);  // until the next sync
    EXPECT_TRUE(rig.ships.back[0]->IsDark);
    EXPECT_EQ(rig.ships.back[0]->DataWireEffect.Get(), nullptr);
    // 15 less the two ejected.
    EXPECT_EQ(manager.RegisteredPlayerCount(), 13u);
    // The list covers the whole test, so seating, overlay, wires and pulses played nothing through
    // this hook, and two ejections gave a single steam sound.
    EXPECT_EQ(rig.sounds, (std::vector<std::string>{"br_steam_release@0.4"}));
    ExpectScreen(rig.Render(), "ships-ejected.png");
}

}  // namespace
}  // namespace scrivora
