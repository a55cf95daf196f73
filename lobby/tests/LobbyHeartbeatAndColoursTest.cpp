// Tests the heartbeat's schedule on the stepped clock and the player colours.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "lobby/sync/LobbyHeartbeat.h"
#include "lobby/sync/LobbyPlayerLimit.h"
#include "lobby/sync/LobbySyncController.h"
#include "lobby/sync/PlayerColorTracker.h"
#include "lobby/tests/LobbySyncTestSupport.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/MemoryKeyValueStore.h"

namespace scrivora {
namespace {

using lobby_test::FakeMatchLink;

// Drives a heartbeat by hand against a fake link. Posts are recorded, not sent, and each one's
// success callback is stored at the same index in answers, so a request stays unanswered until a
// test calls Answer.
class LobbyHeartbeatTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lobby messages are declared before the link and the controller that use them are
        // built.
        lobby_test::DeclareLobbyMessagesForTests();
        link = std::make_shared<FakeMatchLink>("me", "me", std::vector<std::string>{"me", "bob"});
        GameSpec spec;
        spec.InMatch = false;
        controller = std::make_unique<LobbySyncController>(link, nullptr, true, spec);
        LobbyHeartbeatHooks hooks;
        // haveSync starts false, so the heartbeat sees no controller until a test sets it, even
        // though one already exists.
        hooks.sync = [this]() -> SyncController* { return haveSync ? controller.get() : nullptr; };
        hooks.lastRelay = [] {
            RelayServer relay;
            relay.Ip = "10.0.0.1";
            return std::optional<RelayServer>(relay);
        };
        hooks.localPlayerPresent = [] { return true; };
        hooks.lobbyPlayerLimit = [] { return 8; };
        // The error callback is dropped, so a post in these tests is either answered with success
        // or left open.
        hooks.post = [this](Language, const UpsertLobbyRequest& request, std::function<void(const TrackedLobby&)> ok,
                            std::function<void(AuthError)>) {
            posts.push_back(request);
            answers.push_back(std::move(ok));
        };
        heartbeat = std::make_unique<LobbyHeartbeat>(hooks);
    }

    // One frame of `dt` on the unscaled clock.
    void Frame(double dt) {
        // The clock moves first, so the time passed to Step already includes dt.
        clock.Advance(dt);
        heartbeat->Step(dt, clock.NowSeconds());
    }
    // Answers only the latest post, and needs at least one to have been made.
    void Answer(const std::string& roomCode) {
        TrackedLobby lobby;
        lobby.RoomCode = roomCode;
        answers.back()(lobby);
    }

    platform::ManualClock clock;
    std::shared_ptr<FakeMatchLink> link;
    std::unique_ptr<LobbySyncController> controller;
    std::unique_ptr<LobbyHeartbeat> heartbeat;
    bool haveSync = false;
    std::vector<UpsertLobbyRequest> posts;
    std::vector<std::function<void(const TrackedLobby&)>> answers;
};

// Fifteen seconds without a controller post nothing. Once it appears, a frame of 16 ms is enough,
// so the first post does not wait for the 10-second interval.
TEST_F(LobbyHeartbeatTest, FirstPostOnTheFirstFrameWithAController) {
    for (int i = 0; i < 30; ++i) Frame(0.5);
    EXPECT_TRUE(posts.empty());
    haveSync = true;
    Frame(0.016);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].RoomCode, "");
    EXPECT_EQ(posts[0].RelayHostIP, "10.0.0.1");
    EXPECT_EQ(posts[0].LobbyPlayerLimit, 8);
    EXPECT_TRUE(heartbeat->WaitingForLobbyCreation());
    Answer("QWER");
    // The answer's room code is written into the controller's own record, and the wait for
    // creation ends with it.
    EXPECT_EQ(controller->GameSpec->RoomCode, "QWER");
    EXPECT_FALSE(heartbeat->WaitingForLobbyCreation());
}

// The creation post goes out at 0.1 s, Force is called at 1.1, the second post follows at 5.1, the
// third at 15.11 and the fourth at 25.12.
TEST_F(LobbyHeartbeatTest, TimingTable) {
    haveSync = true;
    Frame(0.1);  // creation post, unanswered
    ASSERT_EQ(posts.size(), 1u);
    // Force within 5 s of the creation post: held back; after 5 s it goes.
    Frame(1.0);
    heartbeat->Force();
    Frame(1.0);
    EXPECT_EQ(posts.size(), 1u);
    // Force is not called again: the request made at 1.1 s is remembered and goes out once the gap
    // is over. This limit includes its end point, as exactly 5 seconds are enough, whereas the
    // regular interval needs more than 10.
    Frame(3.0);  // 5.0 s since the creation post
    EXPECT_EQ(posts.size(), 2u);
    // This answers the second post. The creation post is never answered, so an open request does
    // not block later ones.
    Answer("ABCD");
    // Exactly 10 s does not post, a little more does.
    Frame(5.0);
    Frame(5.0);
    EXPECT_EQ(posts.size(), 2u);
    Frame(0.01);
    ASSERT_EQ(posts.size(), 3u);
    EXPECT_EQ(posts[2].RoomCode, "ABCD");
    // During a match the host keeps posting, with the flag.
    controller->GameSpec->InMatch = true;
    Frame(10.01);
    ASSERT_EQ(posts.size(), 4u);
    EXPECT_TRUE(posts[3].MatchHasStarted);
}

// The host is looked up as the heartbeat runs, so changing hostId is all it takes to stop or start
// posting. Neither Force nor 30 seconds of waiting gets past the check.
TEST_F(LobbyHeartbeatTest, ANonHostNeverPosts) {
    link->hostId = "bob";
    haveSync = true;
    Frame(0.1);
    heartbeat->Force();
    for (int i = 0; i < 30; ++i) Frame(1.0);
    EXPECT_TRUE(posts.empty());
    // Promoted, it posts within 10 s.
    link->hostId = "me";
    for (int i = 0; i < 11; ++i) Frame(1.0);
    // Exactly one post in the 11 seconds: the time and the Force from before the promotion do not
    // pile up into extra ones.
    EXPECT_EQ(posts.size(), 1u);
}

TEST(LobbyPlayerLimit, ReadClampedWithDefault) {
    platform::MemoryKeyValueStore store;
    EXPECT_EQ(LobbyPlayerLimitSetting::Read(store), 16);
    // Values outside 4 to 16 are pulled to the nearer end, and a store without the key reads as
    // 16.
    for (auto [stored, read] : std::vector<std::pair<int, int>>{{2, 4}, {8, 8}, {40, 16}}) {
        store.SetInt("lobbylimit", stored);
        EXPECT_EQ(LobbyPlayerLimitSetting::Read(store), read);
    }
}

// The end is exclusive: Ids(0, 17) gives the 17 ids p0 to p16.
std::vector<std::string> Ids(int from, int to) {
    std::vector<std::string> ids;
    for (int i = from; i < to; ++i) ids.push_back("p" + std::to_string(i));
    return ids;
}

TEST(PlayerColours, SixteenSlotsThenMagenta) {
    PlayerColorTracker tracker(PlayerColorTracker::DefaultPalette(), 7);
    std::vector<std::string> ids = Ids(0, 17);
    // The call takes the full list of present users, so an id that is left out loses its slot.
    // Here 17 users meet 16 slots, and the last one, p16, goes without.
    tracker.UpdateRegisteredUsers(ids);
    std::set<std::size_t> slots;
    for (int i = 0; i < 16; ++i) slots.insert(*tracker.SlotOf(ids[i]));
    EXPECT_EQ(slots.size(), 16u);
    PlayerColour colour;
    ASSERT_TRUE(tracker.TryGetColorForUser("p16", true, colour));
    EXPECT_EQ(colour, PlayerColorTracker::Magenta);
    // A slot frees up: the magenta player keeps magenta while it stays.
    ids.erase(ids.begin());
    tracker.UpdateRegisteredUsers(ids);
    ASSERT_TRUE(tracker.TryGetColorForUser("p16", false, colour));
    EXPECT_EQ(colour, PlayerColorTracker::Magenta);
    // An unknown user returns false but still overwrites the output, so callers that ignore the
    // result get green.
    EXPECT_FALSE(tracker.TryGetColorForUser("nobody", true, colour));
    EXPECT_EQ(colour, PlayerColorTracker::Green);
}

TEST(PlayerColours, RejoinTakesAFreeSlot) {
    PlayerColorTracker tracker(PlayerColorTracker::DefaultPalette(), 3);
    tracker.UpdateRegisteredUsers(Ids(0, 16));
    const std::size_t old = *tracker.SlotOf("p0");
    tracker.UpdateRegisteredUsers(Ids(1, 16));
    tracker.UpdateRegisteredUsers(Ids(0, 16));
    EXPECT_EQ(tracker.SlotOf("p0"), old);  // the only free slot is the one it left
    EXPECT_EQ(tracker.RegisteredCount(), 16u);
}

// Slots 4 and 5 share a colour, so freeing has to go by slot number. Freeing by colour would
// release both when the holder of slot 4 leaves, and one newcomer would then share slot 5 with the
// player still in it.
TEST(PlayerColours, ARepeatedPaletteColourFreesOnlyTheLeaversSlot) {
    auto palette = PlayerColorTracker::DefaultPalette();
    palette[5] = palette[4];
    PlayerColorTracker tracker(palette, 11);
    // Sixteen users fill all sixteen slots, so the loop below is sure to find a holder of slot 4.
    tracker.UpdateRegisteredUsers(Ids(0, 16));
    std::string holder4;
    for (const std::string& id : Ids(0, 16))
        if (tracker.SlotOf(id) == 4u) holder4 = id;
    std::vector<std::string> rest;
    for (const std::string& id : Ids(0, 16))
        if (id != holder4) rest.push_back(id);
    tracker.UpdateRegisteredUsers(rest);
    rest.push_back("a");
    rest.push_back("b");
    tracker.UpdateRegisteredUsers(rest);
    std::set<std::size_t> slots;
    for (const std::string& id : rest)
        if (auto slot = tracker.SlotOf(id)) {
            // 15 remaining players and 2 newcomers make 17 ids. The one without a slot is skipped
            // by the if, and a failed insert means that two players share a slot.
            EXPECT_TRUE(slots.insert(*slot).second) << id;
        }
    EXPECT_EQ(slots.size(), 16u);  // one newcomer took slot 4, the other got magenta
}

}  // namespace
}  // namespace scrivora
