// The game-count unlocks: the countdown, ownership at ten games before any report, the ids
// still to report and the flags a report sets.
#include <gtest/gtest.h>

#include "catalogue/AvatarUnlockHelper.h"
#include "catalogue/CharacterObject.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora {
namespace {

// Runs the unlock helper against game counters over an in-memory store, so a test can set
// counters, ask for unlocks and read the flags back by key. The counters and the helper share that
// one store, which is declared first because members are initialised in declaration order.
// googletest builds a new fixture for each test, so counts and flags don't carry over.
class AvatarUnlockTest : public ::testing::Test {
protected:
    platform::MemoryKeyValueStore store;
    GamesPlayedTracker games{store};
    AvatarUnlockHelper unlocks{games, store};
    // Only the id is filled in, so the characters below differ in nothing else; name and
    // availability keep their defaults.
    static CharacterObject Character(const char* id) {
        CharacterObject c;
        c.PlayfabCatalogID = id;
        return c;
    }
    const CharacterObject mei = Character("20bc6b1d-9dc6-403f-9c3f-6509f054b1d9");
    const CharacterObject zoey = Character("1b5a9d9a-d4a8-4cb6-9507-fb69ae30c2ac");
    const CharacterObject wanderer = Character("33e1f96d-50d3-4595-9485-95d8443f9d97");
    const CharacterObject other = Character("2699d71d-815c-484e-9a25-77b51dddcbde");
};

TEST_F(AvatarUnlockTest, NineGamesLeaveOneTenUnlockAtOnce) {
    EXPECT_EQ(unlocks.GetGameCountUntilUnlock(&mei), 10);
    games.Set(GamesPlayedTracker::GamesFinished_Chain, 9);
    EXPECT_EQ(unlocks.GetGameCountUntilUnlock(&mei), 1);
    EXPECT_FALSE(unlocks.IsUnlockedLocally(&mei));
    EXPECT_TRUE(unlocks.GetCharsToRegisterOnServer().empty());
    games.AddOne(GamesPlayedTracker::GamesFinished_Chain);
    EXPECT_TRUE(unlocks.IsUnlockedLocally(&mei));
    EXPECT_EQ(unlocks.GetGameCountUntilUnlock(&mei), 0);
    // Going past the goal must stay at 0 and not turn into 10 - 25 = -15.
    games.Set(GamesPlayedTracker::GamesFinished_Chain, 25);
    EXPECT_EQ(unlocks.GetGameCountUntilUnlock(&mei), 0);
    // The other counters belong to the other characters; any other character counts 0.
    EXPECT_FALSE(unlocks.IsUnlockedLocally(&zoey));
    // A remaining count of 0 doesn't prove an unlock: for this character it goes together with
    // IsUnlockedLocally being false.
    EXPECT_EQ(unlocks.GetGameCountUntilUnlock(&other), 0);
    EXPECT_FALSE(unlocks.IsUnlockedLocally(&other));
    EXPECT_FALSE(unlocks.IsUnlockedLocally(nullptr));
}

TEST_F(AvatarUnlockTest, ReportsListPendingIdsInTableOrderAndFlagsStick) {
    // Sync is set before Chain, yet mei is expected first, so the order can't come from the order
    // of the updates.
    games.Set(GamesPlayedTracker::GamesFinished_Sync, 10);
    games.Set(GamesPlayedTracker::GamesFinished_Chain, 12);
    const std::vector<std::string> pending = unlocks.GetCharsToRegisterOnServer();
    EXPECT_EQ(pending, (std::vector<std::string>{mei.PlayfabCatalogID, wanderer.PlayfabCatalogID}));

    // Zoey unlocks while the report runs: only the reported ids are marked.
    games.Set(GamesPlayedTracker::GamesFinished_ML, 10);
    unlocks.TrackRegisteredChars(pending);
    EXPECT_EQ(store.GetInt("Zo_HasRegisteredLocalUnlock_Mei"), 1);
    EXPECT_EQ(store.GetInt("Zo_HasRegisteredLocalUnlock_Wanderer"), 1);
    EXPECT_FALSE(store.HasKey("Zo_HasRegisteredLocalUnlock_Zoey"));
    EXPECT_EQ(unlocks.GetCharsToRegisterOnServer(), (std::vector<std::string>{zoey.PlayfabCatalogID}));

    // The unknown id stands first to show that it doesn't keep the id after it from being marked.
    unlocks.TrackRegisteredChars({"not-a-game-count-id", zoey.PlayfabCatalogID});
    EXPECT_TRUE(unlocks.GetCharsToRegisterOnServer().empty());
}

TEST_F(AvatarUnlockTest, DumpStateNamesEveryCharacter) {
    games.Set(GamesPlayedTracker::GamesFinished_ML, 3);
    // Marked without a single game played, so the expected text shows that the sync state follows
    // the flag and not the count.
    unlocks.TrackRegisteredChars({wanderer.PlayfabCatalogID});
    testsupport::ScopedLogCapture capture;
    const std::string text = unlocks.DumpState();
    EXPECT_EQ(text,
              "Avatar Unlocks:\n[Mei] Games Played locally: '0'\tNot synced to server\n"
              "[Zoey] Games Played locally: '3'\tNot synced to server\n"
              "[Wanderer] Games Played locally: '0'\tSynced to server");
    EXPECT_EQ(capture.recorder->Entries().size(), 1u);
}

}  // namespace
}  // namespace scrivora
