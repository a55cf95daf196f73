// The contributor rows' view of the lobby: relay players with their shown names (hashed
// when names are hidden, never the local player's), the missing flag, host and avatars.
#include <gtest/gtest.h>

#include "lobby/sync/LobbyContributorServices.h"
#include "lobby/tests/LobbySyncTestSupport.h"
#include "net/client/SkiffPresenceRecords.h"

namespace scrivora {
namespace {

using lobby_test::FakeMatchLink;

// One services object is asked in three stages: with no lobby bound, with names shown, and with
// names hidden. The hook is swapped between two calls of the same query, so the answers must
// follow its current value.
TEST(LobbyContributorServices, PlayersNamesHostAndAvatarsComeFromTheLobby) {
    LobbyPartyContext party;
    LobbyContributorServices services(party);
    services.hidePlayerNames = [] { return false; };
    EXPECT_TRUE(services.AllPlayersInclMissing().empty());
    EXPECT_FALSE(services.HasLobbyScreen());
    EXPECT_FALSE(services.SettingsAvatars().has_value());

    auto link = std::make_shared<FakeMatchLink>("me", "me", std::vector<std::string>{"me", "bob", "cat"});
    // A player flagged as missing stays in the list, so the count below is still three.
    link->Find("cat")->IsMissing = true;
    GameSpec spec;
    spec.PlayersAtStartOfGame.push_back(std::make_shared<GameSpecPlayer>("bob", "fox", true));
    LobbySyncController sync(link, nullptr, true, spec);
    party.SetLobbySync(&sync);
    EXPECT_TRUE(services.HasLobbyScreen());
    EXPECT_TRUE(services.LocalIsHost());
    EXPECT_EQ(services.LocalPlayerId(), "me");

    auto players = services.AllPlayersInclMissing();
    ASSERT_EQ(players.size(), 3u);
    EXPECT_EQ(players[1].displaySafeName, "Nick-bob");
    EXPECT_FALSE(players[1].missing);
    EXPECT_TRUE(players[2].missing);

    services.hidePlayerNames = [] { return true; };
    services.hashedName = [](const std::string& nick) { return "Hashed-" + nick; };
    players = services.AllPlayersInclMissing();
    // The local player keeps the plain nick even with hiding on; only bob's goes through
    // hashedName.
    EXPECT_EQ(players[0].displaySafeName, "Nick-me");
    EXPECT_EQ(players[1].displaySafeName, "Hashed-Nick-bob");

    const auto avatars = services.SettingsAvatars();
    ASSERT_TRUE(avatars.has_value());
    ASSERT_FALSE(avatars->empty());
    // Only the last pair is checked, so other avatars may come before the one from the game spec.
    EXPECT_EQ(avatars->back(), (std::pair<std::string, std::string>{"bob", "fox"}));
    // sync is declared after party and is destroyed first, so the pointer is cleared while the
    // controller still exists.
    party.SetLobbySync(nullptr);
}

}  // namespace
}  // namespace scrivora
