// The per-match trackers on a stepped clock.
#include <gtest/gtest.h>

#include "match/MatchContext.h"
#include "platform/runtime/SceneObject.h"
#include "testsupport/platform/SteppedRuntime.h"

namespace scrivora {
namespace {

TEST(AnnouncedDisconnects, PromptTimeCountsClosedIntervals) {
    testsupport::SteppedRuntime frames;
    AnnouncedDisconnectTracker tracker([&] { return frames.runtime.UnscaledTime(); });
    auto at = [&](double seconds) {
        while (frames.runtime.UnscaledTime() + 1e-9 < seconds) frames.Frame(0.5);
    };
    frames.runtime.SetTimeScale(0);  // a paused match: unscaled time still runs
    at(10.0);
    tracker.PlayerAnnouncedDC("a", true);
    at(11.0);
    tracker.PlayerAnnouncedDC("a", true);  // a second opening changes nothing
    at(12.5);
    tracker.PlayerAnnouncedDC("a", false);
    tracker.PlayerAnnouncedDC("a", false);  // closing while closed changes nothing
    at(20.0);
    tracker.PlayerAnnouncedDC("a", true);
    EXPECT_FLOAT_EQ(tracker.GetSecondsWithDcPromptOpen("a"), 2.5f);  // the open interval is not counted
    at(21.0);
    tracker.PlayerAnnouncedDC("a", false);  // the player left with the prompt open
    EXPECT_FLOAT_EQ(tracker.GetSecondsWithDcPromptOpen("a"), 3.5f);
    EXPECT_FLOAT_EQ(tracker.GetSecondsWithDcPromptOpen("never"), 0.0f);
    tracker.Reset();
    EXPECT_FLOAT_EQ(tracker.GetSecondsWithDcPromptOpen("a"), 0.0f);
}

TEST(FocusListener, CountsLossesFromTheRuntimesPauseEvents) {
    testsupport::SteppedRuntime frames;
    FocusLossCounter counter;
    auto* listener = frames.object->AddComponent<GameFocusListener>();
    listener->counter = &counter;
    frames.Frame();
    frames.runtime.NotifyPause(true);
    frames.runtime.NotifyPause(true);
    EXPECT_EQ(counter.FocusLostCounter, 1);  // twice in a row counts once
    frames.runtime.NotifyPause(false);
    frames.runtime.NotifyPause(true);
    EXPECT_EQ(counter.FocusLostCounter, 2);
    counter.ResetCount();
    EXPECT_EQ(counter.FocusLostCounter, 0);
}

TEST(RoundTimes, PhasesByRoundAndTurn) {
    EXPECT_EQ(GameRoundTimeTracker::RoundKey(2, 5), 205u);
    GameRoundTimeTracker tracker;
    SyncedTimerState sixty(60, 0);
    SyncedTimerState ninety(90, 0);
    tracker.TrackNewRoundPhase(1, 1, sixty);
    tracker.TrackNewRoundPhase(1, 1, ninety);  // an existing key keeps its duration
    EXPECT_EQ(tracker.TimeData.at(101).TotalRoundTime, 60);
    sixty.SetElapsedGametimeInSec(45.0f);
    tracker.EndRoundPhase(1, 1, sixty);
    EXPECT_FLOAT_EQ(tracker.TimeData.at(101).TimeLeftWhenRoundEnded, 15.0f);
    EXPECT_FLOAT_EQ(tracker.TimeData.at(101).TimeSaved, 45.0f);
    // Ended after expiry: nothing left, all of it "saved"; a phase without record gets one.
    ninety.SetElapsedGametimeInSec(100.0f);
    tracker.EndRoundPhase(1, 2, ninety);
    EXPECT_FLOAT_EQ(tracker.TimeData.at(102).TimeLeftWhenRoundEnded, 0.0f);
    EXPECT_FLOAT_EQ(tracker.TimeData.at(102).TimeSaved, 90.0f);
    EXPECT_FLOAT_EQ(tracker.TotalTimeSaved(), 135.0f);

    MatchContext match;
    match.RoundTimes().TrackNewRoundPhase(1, 1, sixty);
    match.FocusLosses().FocusLostCounter = 3;
    match.AnnouncedDisconnects().PlayerAnnouncedDC("a", true);
    match.ResetTrackers();
    EXPECT_TRUE(match.RoundTimes().TimeData.empty());
    EXPECT_EQ(match.FocusLosses().FocusLostCounter, 0);
    EXPECT_TRUE(match.AnnouncedDisconnects().PlayersAnnouncedDisconnect.empty());
    EXPECT_FLOAT_EQ(GameRoundTimeTracker().TotalTimeSaved(), 0.0f);
}

}  // namespace
}  // namespace scrivora
