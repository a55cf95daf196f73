// The seating registry on the real ships, headless, its invariants checked after every
// ConfigureShips: groups by first appearance, a vanishing number that goes dark and keeps
// its number, the same list twice, the local player arriving late, front seat 0 releasing
// its holder, more numbers than back ships, a group larger than a ship, an id listed
// twice; RemovePlayers with its freed-seat check, and the eliminated back-seat player who
// must not come back at the next sync.
#include <gtest/gtest.h>

#include "modes/ai/royale/ships/tests/ShipsRig.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora {
namespace {

using ships_test::ExpectInvariants;
using ships_test::P;
using ships_test::ShipsRig;
using Ids = std::vector<std::string>;

TEST(ShipManager, GroupsTakeBackShipsInOrderOfFirstAppearance) {
    ShipsRig rig;
    rig.Manager().ConfigureShips({P("a", 3), P("b", 5), P("c", 3), P("me", 1)}, 1);
    ExpectInvariants(rig.ships);
    EXPECT_EQ(rig.ships.back[0]->MyShipNum, 3);
    EXPECT_EQ(rig.ships.back[1]->MyShipNum, 5);
    EXPECT_FALSE(rig.ships.back[2]->HasShipNum);
    EXPECT_EQ(ShipsRig::Seats(*rig.ships.back[0]), (Ids{"a", "c", "", "", "", "", "", ""}));
    EXPECT_EQ(ShipsRig::Seats(*rig.ships.front), (Ids{"me", "", "", "", "", "", "", ""}));
    // The registry: the front ship first, then the back ships in scene order.
    EXPECT_EQ(rig.Manager().JoinedPlayers(), (Ids{"me", "a", "c", "b"}));
    EXPECT_FALSE(rig.ships.back[0]->IsDark);
    EXPECT_TRUE(rig.ships.back[2]->IsDark);
    // Seats take the sanitised nick and the retrieved character.
    EXPECT_EQ(rig.Back(0, 1).Nick, "nick-c");
    EXPECT_EQ(rig.Back(0, 1).Character, "char-c");
}

TEST(ShipManager, AVanishingNumberGoesDarkAndKeepsItsShip) {
    ShipsRig rig;
    rig.Manager().ConfigureShips({P("me", 1), P("a", 3), P("b", 5)}, 1);
    rig.Seconds(0.6);
    EXPECT_EQ(rig.ships.back[0]->DarkAlpha, 0.0f);
    // Number 3 is gone and the local player left the list: their seats are freed.
    rig.Manager().ConfigureShips({P("b", 5), P("d", 7)}, 1);
    ExpectInvariants(rig.ships);
    EXPECT_EQ(ShipsRig::Seats(*rig.ships.back[0]), Ids(8, ""));
    EXPECT_EQ(ShipsRig::Seats(*rig.ships.front), Ids(8, ""));
    EXPECT_TRUE(rig.ships.back[0]->IsDark);
    EXPECT_EQ(rig.ships.back[0]->MyShipNum, 3);
    EXPECT_EQ(rig.ships.back[2]->MyShipNum, 7);  // a new number takes the next free ship
    EXPECT_EQ(rig.Manager().JoinedPlayers(), (Ids{"b", "d"}));
    // The dark overlay fades in over half a second.
    rig.Seconds(0.25);
    EXPECT_NEAR(rig.ships.back[0]->DarkAlpha, 0.5f, 0.05f);
    rig.Seconds(0.3);
    EXPECT_EQ(rig.ships.back[0]->DarkAlpha, 1.0f);
}

TEST(ShipManager, TheSameListTwiceChangesNothing) {
    ShipsRig rig;
    const std::vector<BRLobbyPlayerInfo> joined{P("me", 0), P("f", 0), P("a", 2)};
    rig.Manager().ConfigureShips(joined, 0);
    const auto placements = rig.placements;
    const Ids front = ShipsRig::Seats(*rig.ships.front), back = ShipsRig::Seats(*rig.ships.back[0]);
    rig.Frames(2);
    rig.Manager().ConfigureShips(joined, 0);
    ExpectInvariants(rig.ships);
    EXPECT_EQ(rig.placements, placements);  // no character reloaded
    EXPECT_EQ(ShipsRig::Seats(*rig.ships.front), front);
    EXPECT_EQ(ShipsRig::Seats(*rig.ships.back[0]), back);
    EXPECT_EQ(placements, (Ids{"char-me:Idle", "char-f:Idle"}));
}

TEST(ShipManager, TheLocalPlayerAlwaysSitsOnFrontSeatZero) {
    ShipsRig rig;
    rig.Manager().ConfigureShips({P("x", 4)}, 4);
    EXPECT_EQ(ShipsRig::Seats(*rig.ships.front), (Ids{"", "x", "", "", "", "", "", ""}));
    rig.Manager().ConfigureShips({P("x", 4), P("y", 4), P("me", 4)}, 4);
    ExpectInvariants(rig.ships);
    EXPECT_EQ(ShipsRig::Seats(*rig.ships.front), (Ids{"me", "x", "y", "", "", "", "", ""}));
    EXPECT_FALSE(rig.ships.front->HasShipNum);
}

TEST(ShipManager, FrontSeatZeroReleasesItsHolderBeforeTheLocalPlayerSits) {
    testsupport::ScopedLogCapture log;
    ShipsRig rig;
    std::string own = "x";
    rig.services->ownTitleUserId = [&own] { return own; };
    rig.Manager().ConfigureShips({P("x", 0)}, 0);
    EXPECT_EQ(rig.Front(0).PlayerID(), "x");
    own = "me";  // another account on this client
    rig.Manager().ConfigureShips({P("x", 0), P("me", 0)}, 0);
    ExpectInvariants(rig.ships);  // never two ids on seat 0
    EXPECT_EQ(rig.Front(0).PlayerID(), "me");
    rig.Manager().ConfigureShips({P("x", 0), P("me", 0)}, 0);
    ExpectInvariants(rig.ships);
    EXPECT_EQ(ShipsRig::Seats(*rig.ships.front), (Ids{"me", "x", "", "", "", "", "", ""}));
}

TEST(ShipManager, MoreNumbersThanBackShipsLeavesTheRestUnseated) {
    testsupport::ScopedLogCapture log;
    RoyaleShipsLayout layout = ShipsRig::NoMotion();
    layout.backShips = 2;
    ShipsRig rig(layout);
    rig.Manager().ConfigureShips({P("me", 0), P("a", 2), P("b", 3), P("c", 4)}, 0);
    ExpectInvariants(rig.ships);
    EXPECT_EQ(rig.Manager().RegisteredPlayerCount(), 3u);
    EXPECT_EQ(rig.reasons, (Ids{"BRML: no more ships available"}));
    const std::string text = log.Text();
    EXPECT_NE(text.find("Tried to retrieve new ship for idx 4 but all ships already have a number: 2,3"),
              std::string::npos);
    EXPECT_NE(text.find("We now have 3/4 players registered locally! That's not right!"), std::string::npos);
}

TEST(ShipManager, AGroupLargerThanItsShipSeatsWhoFits) {
    testsupport::ScopedLogCapture log;
    RoyaleShipsLayout layout = ShipsRig::NoMotion();
    layout.seatsPerShip = 4;
    ShipsRig rig(layout);
    std::vector<BRLobbyPlayerInfo> joined;
    for (int i = 0; i < 6; ++i) joined.push_back(P("p" + std::to_string(i), 2));
    joined.push_back(P("q", 3));
    rig.Manager().ConfigureShips(joined, 9);
    ExpectInvariants(rig.ships);
    EXPECT_EQ(ShipsRig::Seats(*rig.ships.back[0]), (Ids{"p0", "p1", "p2", "p3"}));
    EXPECT_EQ(ShipsRig::Seats(*rig.ships.back[1]), (Ids{"q", "", "", ""}));
    EXPECT_EQ(rig.reasons, (Ids{"BRML: too many people for a ship!"}));
    EXPECT_NE(log.Text().find("Failed to upsert nick-p4 [p4] into a backship: Not yet there and all slots are taken!"),
              std::string::npos);
}

TEST(ShipManager, AnIdListedTwiceTakesOneSeat) {
    ShipsRig rig;
    rig.Manager().ConfigureShips({P("a", 2), P("a", 3), P("me", 0)}, 0);
    ExpectInvariants(rig.ships);
    EXPECT_EQ(rig.Manager().JoinedPlayers(), (Ids{"me", "a"}));
    EXPECT_FALSE(rig.ships.back[1]->HasShipNum);
}

TEST(ShipManager, MarkupInNicksNeverReachesASeat) {
    ShipsRig rig;
    rig.Manager().ConfigureShips({{"a", "<b>Bold</b>", "c", 2}}, 0);
    EXPECT_EQ(rig.Back(0, 0).Nick, "Bold");
    EXPECT_EQ(rig.Manager().GetPodInfo(), (std::vector<BRPodInfo>{{"a", "Bold", "c"}}));
}

TEST(ShipManager, RemovePlayersResultsAndTheFreedSeatCheck) {
    testsupport::ScopedLogCapture log;
    ShipsRig rig;
    rig.Manager().ConfigureShips({P("me", 1), P("f", 1), P("a", 2), P("b", 2), P("c", 3)}, 1);
    EXPECT_EQ(rig.Manager().GetBackShipsWithPlayers({"c", "me", "b"}),
              (std::vector<BackShip*>{rig.ships.back[0], rig.ships.back[1]}));
    log.Clear();
    rig.Manager().RemovePlayers({"f", "c"});
    EXPECT_EQ(rig.Manager().JoinedPlayers(), (Ids{"me", "a", "b"}));
    // The eliminated stay seated while their ejections play.
    EXPECT_TRUE(rig.Front(1).Assigned);
    EXPECT_TRUE(rig.Back(1, 0).Assigned);
    EXPECT_TRUE(rig.reasons.empty());
    EXPECT_NE(log.Text().find("We're now going from 5 filled slots to 3 => Slots freed: 2"), std::string::npos);

    // An id that is not registered: a warning and a log reason each, nothing shown.
    log.Clear();
    rig.Manager().RemovePlayers({"zz"});
    EXPECT_EQ(rig.reasons, (Ids{"BRML: Failed to highlight missing player!",
                                "BRML: Failed to free the correct number of player slots"}));
    EXPECT_NE(log.Text().find("Unable to highlight round result on playerId 'zz' : They are not registered!"),
              std::string::npos);
    EXPECT_NE(log.Text().find("We were supposed to remove 1 players but we only removed 0!"), std::string::npos);
    EXPECT_EQ(rig.Manager().RegisteredPlayerCount(), 3u);
}

TEST(ShipManager, AnEjectedBackSeatPlayerDoesNotReturnAtTheNextSync) {
    testsupport::ScopedLogCapture log;
    ShipsRig rig;
    rig.Manager().ConfigureShips({P("me", 1), P("a", 2), P("c", 3), P("d", 3)}, 1);
    rig.Manager().RemovePlayers({"c"});
    rig.Seconds(6.2);  // glow 0.5 + hold 3 + sink 1 + 1.5
    EXPECT_FALSE(rig.Back(1, 0).Assigned);
    // The emptied seat also left its ship's map: the next sync does not register c again.
    rig.Manager().ConfigureShips({P("me", 1), P("a", 2), P("d", 3)}, 1);
    ExpectInvariants(rig.ships);
    EXPECT_EQ(rig.Manager().JoinedPlayers(), (Ids{"me", "a", "d"}));
    EXPECT_EQ(log.Text().find("That's not right"), std::string::npos);
    // Two players left: the two escape pods.
    rig.Manager().RemovePlayers({"a"});
    rig.Seconds(6.2);
    rig.Manager().ConfigureShips({P("me", 1), P("d", 3)}, 1);
    EXPECT_EQ(rig.Manager().GetPodInfo(),
              (std::vector<BRPodInfo>{{"me", "nick-me", "char-me"}, {"d", "nick-d", "char-d"}}));
}

}  // namespace
}  // namespace scrivora
