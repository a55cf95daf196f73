// The Chain player's round counter over the framework's counter: text, timer and expiry.
#include <gtest/gtest.h>

#include "match/MatchContext.h"
#include "modes/chain/widgets/ChainRoundInfoDisplay.h"
#include "platform/ui/Label.h"
#include "testsupport/platform/SteppedRuntime.h"

namespace scrivora {
namespace {

// Drives the adapter over a real display and timer on stepped frames, in one sequence whose steps
// build on each other. The expiry counter is shared by both timer runs, so its value after the
// second run shows whether the removed action fired.
TEST(ChainRoundInfoDisplay, WritesTheRoundAndRunsTheTimerUntilItsActionIsRemoved) {
    testsupport::SteppedRuntime run;
    auto* object = platform::SceneObject::Create("RoundInfo");
    auto* display = object->AddComponent<RoundInfoDisplay>(SmartTextFn{});
    display->RoundText = object->AddComponent<platform::Label>();
    display->Timer = platform::SceneObject::Create("Timer", object)->AddComponent<Timer>();
    ChainRoundInfoDisplay adapter(*display);

    adapter.SetRound(2, 5);
    EXPECT_EQ(display->RoundText->Text(), "2/5");

    int expired = 0;
    adapter.StartTimer(SyncedTimerState(3, 0), [&] { ++expired; });
    run.Frames(40);
    EXPECT_EQ(expired, 1);

    adapter.StartTimer(SyncedTimerState(3, 0), [&] { ++expired; });
    // Removed before any frame runs, so the count must stay at the 1 left by the first timer.
    adapter.RemoveTimerAction();
    run.Frames(40);
    EXPECT_EQ(expired, 1);

    adapter.Deactivate();
    EXPECT_FALSE(object->ActiveSelf());
    adapter.Show();
    EXPECT_TRUE(object->ActiveSelf());
    // The adapter outlives the display here, leaving its handle to resolve to null.
    platform::SceneObject::DestroyImmediate(object);
    adapter.SetRound(1, 1);  // a destroyed counter: nothing happens
}

}  // namespace
}  // namespace scrivora
