// The phase timer's two clocks and the shared mode state's operations, on a fixed wall
// clock.
#include <gtest/gtest.h>

#include "net/party/ModeState.h"
#include "net/party/SyncedTimerState.h"
#include "net/party/tests/PartyTestSupport.h"

namespace scrivora::party_test {
namespace {

// Checks the timer's arithmetic and the mode state's bookkeeping against a wall clock that the
// tests set by hand. The fixture installs a time source that reads the member now, so a test moves
// time by assigning to it; timers built before and after such a change get different creation
// stamps. The source and the dump switch are static, so TearDown puts both back.
class SyncedStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Captures this and reads now at each call, so later assignments take effect at once. It
        // must not stay installed after the test object is gone, which is why TearDown replaces
        // it.
        SyncedTimerState::SetUtcNowSource([this] { return double(SyncedTimerState::CustomEpochUnixSeconds) + now; });
    }
    void TearDown() override {
        SyncedTimerState::SetUtcNowSource({});
        ModeState::SetDumpAlways(false);
    }
    double now = 1000.0;  // seconds since the custom epoch
};

TEST_F(SyncedStateTest, EpochNowRoundsToTheNearestSecondHalvesToEven) {
    // The pairs around .5 tell the rounding modes apart: 1000.5 goes down to 1000 and 1001.5 up to
    // 1002, both even. Rounding halves away from zero would give 1001 for the first and -1 for
    // -0.5.
    const std::pair<double, std::int32_t> cases[] = {{1000.4, 1000}, {1000.5, 1000}, {1000.6, 1001},
                                                     {1001.5, 1002}, {-0.5, 0},      {-1.5, -2}};
    for (const auto& [seconds, expected] : cases) {
        now = seconds;
        EXPECT_EQ(SyncedTimerState::EpochNow(), expected) << seconds;
    }
    SyncedTimerState::SetUtcNowSource({});
    EXPECT_GT(SyncedTimerState::EpochNow(), 150'000'000);  // the system clock is past 2025
}

TEST_F(SyncedStateTest, GameClockConstructorsAndConversions) {
    // The second argument is in seconds and stored in milliseconds: 5 becomes 5000, which leaves
    // 30 - 5 = 25 seconds. The creation stamp comes from the clock and is not moved back by those
    // 5 seconds.
    SyncedTimerState timer(30, 5);
    EXPECT_EQ(timer.ElapsedGametimeInMs, 5000);
    EXPECT_FLOAT_EQ(timer.DistanceToExpiry(), 25.0f);
    EXPECT_EQ(timer.CreatedAtEpoch, 1000);

    // 1.0009 s is 1000.9 ms and is cut to 1000; rounding would give 1001.
    timer.SetElapsedGametimeInSec(1.0009f);
    EXPECT_EQ(timer.ElapsedGametimeInMs, 1000);
    timer.SetElapsedGametimeInSec(2.5f);
    EXPECT_EQ(timer.ElapsedGametimeInMs, 2500);
    EXPECT_FLOAT_EQ(timer.ElapsedGametimeInSec(), 2.5f);
    timer.SetElapsedGametimeInSec(1e30f);  // saturates instead of overflowing
    EXPECT_EQ(timer.ElapsedGametimeInMs, std::numeric_limits<std::int32_t>::max());
}

TEST_F(SyncedStateTest, RealClockNeverRunsBackwards) {
    SyncedTimerState timer;
    now = 1004.0;
    EXPECT_EQ(timer.ElapsedRealtimeInSec(), 4);
    timer.CreatedAtEpoch = 2000;  // a sender with a fast clock
    EXPECT_EQ(timer.ElapsedRealtimeInSec(), 0);
    // 1004 minus the smallest 32-bit value is 2147484652, more than an int32 can hold, so the
    // result stops at 2147483647.
    timer.CreatedAtEpoch = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(timer.ElapsedRealtimeInSec(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(timer.ToString(),
              "TimerState [CreatedAtEpoch: -2147483648, RuntimeInSec: 0, ElapsedGametimeInSec: 0.00, "
              "ElapsedRealtimeInSec: 2147483647]");
}

TEST_F(SyncedStateTest, AlphaIsClampedAndZeroForAnEmptySpan) {
    // Start and end are equal, so dividing by the span would be 0 / 0; the result is fixed at 0
    // instead.
    EXPECT_EQ(SyncedTimerState::Alpha(1000, 1000), 0.0f);
    EXPECT_EQ(SyncedTimerState::Alpha(1010, 1020), 0.0f);  // not started
    EXPECT_EQ(SyncedTimerState::Alpha(900, 990), 1.0f);    // over
    now = 1000.5;
    // (1000.5 - 995) / 10 = 0.55. The fraction of the clock counts here; going through EpochNow
    // would round to 1000 and give 0.5.
    EXPECT_FLOAT_EQ(SyncedTimerState::Alpha(995, 1005), 0.55f);
    EXPECT_FLOAT_EQ(SyncedTimerState::ElapsedF(995), 5.5f);
}

TEST_F(SyncedStateTest, PrependAndClone) {
    SyncedTimerState timer(30, 2);
    // The lead-in takes over the present start, 1000, and the timer itself moves 3 seconds later
    // to 1003, so one begins where the other ends. The second result is the same timer, not a
    // copy.
    auto [leadIn, self] = timer.Prepend(3);
    EXPECT_EQ(self, &timer);
    EXPECT_EQ(leadIn->RuntimeInSeconds, 3);
    EXPECT_EQ(leadIn->ElapsedGametimeInMs, 0);
    EXPECT_EQ(leadIn->CreatedAtEpoch, 1000);
    EXPECT_EQ(timer.CreatedAtEpoch, 1003);

    now = 1010.0;
    // Without a restart the copy keeps the creation stamp, whatever the clock says. With true only
    // the stamp is renewed; elapsed time and runtime are carried over.
    EXPECT_EQ(timer.Clone(false)->CreatedAtEpoch, 1003);
    const auto fresh = timer.Clone(true);
    EXPECT_EQ(fresh->CreatedAtEpoch, 1010);
    EXPECT_EQ(fresh->ElapsedGametimeInMs, 2000);
    EXPECT_EQ(fresh->RuntimeInSeconds, 30);
}

TEST_F(SyncedStateTest, ScoresAndRegisteredPlayers) {
    FixtureModeState state;
    state.IncreaseScoreBy(4, 10);
    state.IncreaseScoreBy(4, 10);
    EXPECT_EQ(state.ScoreFromIndex(4), 20);
    EXPECT_EQ(state.ScoreFromIndex(7), 0);

    state.PlayerIdsRegisteredAfterStart = {"A", "B", "C"};
    state.BootedPlayerIds = {"B"};
    EXPECT_EQ(state.RegisteredAndNotBootedPlayerIds(), (std::vector<std::string>{"A", "C"}));
}

TEST_F(SyncedStateTest, DisconnectedPlayersShowTheirNamesOrQuestionMarks) {
    FixtureModeState state;
    EXPECT_FALSE(state.IsWaitingForReconnect());
    state.ReconnectingIDs = {"gone", "known"};
    EXPECT_TRUE(state.IsWaitingForReconnectOfId("known"));
    const auto lookup = [](const std::string& id) -> std::optional<std::string> {
        if (id == "known") return "Nick";
        return std::nullopt;
    };
    EXPECT_EQ(state.GetCurrentDisconnectedPlayers(lookup), "??, Nick");
}

TEST_F(SyncedStateTest, CloneIsADeepCopy) {
    FixtureModeState live;
    live.Round = 3;
    live.ReconnectingIDs.insert("a");
    live.Timer = std::make_shared<SyncedTimerState>(30, 0);
    const std::unique_ptr<FixtureModeState> backup = live.Clone<FixtureModeState>();
    ASSERT_NE(backup, nullptr);
    EXPECT_EQ(backup->Round, 3);

    // The changes come after the copy and touch a set, the scores and the object behind the timer
    // pointer. The last is the critical one: copying only the pointer would make the backup's
    // timer show 9000 too.
    live.ReconnectingIDs.insert("b");
    live.IncreaseScoreBy(1, 5);
    live.Timer->ElapsedGametimeInMs = 9000;
    EXPECT_EQ(backup->ReconnectingIDs.size(), 1u);
    EXPECT_EQ(backup->ScoreFromIndex(1), 0);
    ASSERT_NE(backup->Timer, nullptr);
    EXPECT_NE(backup->Timer.get(), live.Timer.get());
    EXPECT_EQ(backup->Timer->ElapsedGametimeInMs, 0);
}

TEST_F(SyncedStateTest, DumpedOnlyOnErrorsUnlessAskedToAlways) {
    FixtureModeState state;
    state.Round = 4;
    EXPECT_EQ(state.Dumped(false), "");
    const std::string dump = state.Dumped(true);
    // rfind with position 0 matches only at the start of the text. The class name and colon come
    // before the JSON, so they are cut off before parsing.
    ASSERT_EQ(dump.rfind("FixtureModeState: {", 0), 0u) << dump;
    auto json = platform::ParseJson(dump.substr(std::string("FixtureModeState: ").size()));
    ASSERT_TRUE(json.has_value());
    EXPECT_EQ((*json)["Round"], 4);
    EXPECT_TRUE((*json)["Timer"].is_null());
    // Overrides the false argument for every mode state, since the switch is static; TearDown
    // turns it off again.
    ModeState::SetDumpAlways(true);
    EXPECT_NE(state.Dumped(false), "");
}

}  // namespace
}  // namespace scrivora::party_test
