// Tests the frame loop on a manual clock: times, the time scale, bounded fixed steps and posted
// work.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "platform/runtime/MainThread.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora::platform {
namespace {

// Runs whole frames of a Runtime on a clock moved by hand, so that times and call counts can be
// predicted. A test typically advances the clock, calls RunFrame and reads the runtime's times or
// what a small component or a posted action recorded. The fixture gives each test a fresh clock
// and runtime. Only the queue test uses other threads, and it joins them before its final checks.
class FixedCounter : public Component {
public:
    int fixedSteps = 0;
    double lastDelta = -1;

protected:
    void OnFixedUpdate() override { ++fixedSteps; }
    void OnUpdate() override { lastDelta = GetRuntime().DeltaTime(); }
};

class FrameLoopTest : public ::testing::Test {
protected:
    // Starting at 100 shows that times count from the runtime's start and not from the clock's
    // zero. Declared before the runtime, which takes the clock in its initializer.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(100.0);
    Runtime runtime{RuntimeConfig{}, clock};
};

TEST_F(FrameLoopTest, TimesFollowTheClockAndTheTimeScale) {
    clock->Advance(0.1);
    runtime.RunFrame();
    EXPECT_EQ(runtime.FrameCount(), 1);
    EXPECT_NEAR(runtime.DeltaTime(), 0.1, 1e-9);
    runtime.SetTimeScale(0.5);
    clock->Advance(0.2);
    runtime.RunFrame();
    // 0.2 s at scale 0.5 is a game delta of 0.1, so game time is 0.1 + 0.1 = 0.2 while real time
    // is 0.1 + 0.2 = 0.3.
    EXPECT_NEAR(runtime.DeltaTime(), 0.1, 1e-9);
    EXPECT_NEAR(runtime.UnscaledDeltaTime(), 0.2, 1e-9);
    EXPECT_NEAR(runtime.Time(), 0.2, 1e-9);
    EXPECT_NEAR(runtime.UnscaledTime(), 0.3, 1e-9);
    // A negative scale becomes 0, so game time can stand still but not run backwards.
    runtime.SetTimeScale(-3);
    EXPECT_EQ(runtime.TimeScale(), 0.0);
    // A stall moves game time by one bounded step only; real time keeps the truth.
    runtime.SetTimeScale(1);
    clock->Advance(30.0);
    runtime.RunFrame();
    EXPECT_DOUBLE_EQ(runtime.DeltaTime(), runtime.Config().maxDeltaSeconds);
    EXPECT_NEAR(runtime.UnscaledDeltaTime(), 30.0, 1e-9);
    // The full stall is counted here: 0.1 + 0.2 + 30 = 30.3.
    EXPECT_NEAR(runtime.RealtimeSinceStartup(), 30.3, 1e-9);
}

TEST_F(FrameLoopTest, FixedStepsFollowGameTimeAndAreBoundedPerFrame) {
    auto* counter = SceneObject::Create("c")->AddComponent<FixedCounter>();
    for (int i = 0; i < 5; ++i) {  // five frames of 4 ms make one 20 ms step
        clock->Advance(0.004);
        runtime.RunFrame();
    }
    EXPECT_EQ(counter->fixedSteps, 1);
    clock->Advance(0.1);
    runtime.RunFrame();
    // 0.1 s holds five periods of 20 ms, on top of the one step already made.
    EXPECT_EQ(counter->fixedSteps, 6);
    clock->Advance(0.3);  // 15 periods, capped at 8
    runtime.RunFrame();
    EXPECT_EQ(counter->fixedSteps, 6 + runtime.Config().maxFixedStepsPerFrame);
    runtime.SetTimeScale(0);
    clock->Advance(0.1);
    runtime.RunFrame();
    // At scale 0 game time stands still and adds no step. The unchanged count also shows that the
    // periods cut off by the cap are not made up in a later frame.
    EXPECT_EQ(counter->fixedSteps, 6 + runtime.Config().maxFixedStepsPerFrame);
}

TEST_F(FrameLoopTest, MainThreadQueueFedFromSeveralThreadsRunsEverythingOnTheMainThread) {
    constexpr int kThreads = 4;
    constexpr int kPostsPerThread = 500;
    std::atomic<int> ran{0};
    std::atomic<int> offMainThread{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            EXPECT_FALSE(MainThread::IsCurrent());
            for (int i = 0; i < kPostsPerThread; ++i) {
                // The action refers to the test's local counters, so the test must not end before
                // it has run; the loop below waits for all 4 * 500 = 2000 actions.
                runtime.Queue().Post([&] {
                    ++ran;
                    if (!MainThread::IsCurrent()) ++offMainThread;
                });
            }
        });
    }
    // Frames drain while the producers are still posting.
    while (ran.load() < kThreads * kPostsPerThread) {
        runtime.RunFrame();
        if (ran.load() < kThreads * kPostsPerThread) std::this_thread::yield();
    }
    for (auto& t : threads) t.join();
    // With the producers joined, one more frame would take the count past 2000 if an action were
    // still queued or ran twice.
    runtime.RunFrame();
    EXPECT_EQ(ran.load(), kThreads * kPostsPerThread);
    EXPECT_EQ(offMainThread.load(), 0);
    EXPECT_TRUE(MainThread::IsCurrent());
}

TEST_F(FrameLoopTest, ActionsPostedByActionsRunNextFrame) {
    int order = 0;
    int inner = -1;
    runtime.Queue().Post([&] {
        order = 1;
        runtime.Queue().Post([&] { inner = order; });
    });
    runtime.RunFrame();
    // Still -1, so the inner action did not run in the same drain. It reads order when it runs and
    // not when it is posted, which is why it later sees 2 and not 1.
    EXPECT_EQ(inner, -1);
    order = 2;
    runtime.RunFrame();
    EXPECT_EQ(inner, 2);
}

TEST_F(FrameLoopTest, ARunFrameFromInsideAFrameIsIgnored) {
    class Reenters : public Component {
    protected:
        // Were the inner call honoured, each update would start another frame without end; the two
        // outer calls must give a count of exactly 2.
        void OnUpdate() override { GetRuntime().RunFrame(); }
    };
    SceneObject::Create("r")->AddComponent<Reenters>();
    runtime.RunFrame();
    runtime.RunFrame();
    EXPECT_EQ(runtime.FrameCount(), 2);
}

TEST_F(FrameLoopTest, AQuitHandlerCanRefuse) {
    bool allow = false;
    int quitting = 0;
    runtime.Quitting.Subscribe([&] { ++quitting; });
    runtime.AddQuitHandler([&] { return allow; });
    EXPECT_FALSE(runtime.RequestQuit());
    EXPECT_FALSE(runtime.QuitAccepted());
    allow = true;
    EXPECT_TRUE(runtime.RequestQuit());
    // One refused and one accepted request give a count of 1, so a refusal raises no event. A
    // further request is accepted again without a second event.
    EXPECT_EQ(quitting, 1);
    EXPECT_TRUE(runtime.RequestQuit());
    EXPECT_EQ(quitting, 1);
}

TEST_F(FrameLoopTest, RunPacesFramesOnTheClockUntilQuit) {
    runtime.SetTargetFrameRate(50);
    runtime.Queue().Post([] {});
    class QuitAfter : public Component {
    protected:
        void OnUpdate() override {
            // Asked for during frame 10, the quit lets that frame finish and keeps an eleventh
            // from starting.
            if (GetRuntime().FrameCount() == 10) GetRuntime().RequestQuit();
        }
    };
    SceneObject::Create("q")->AddComponent<QuitAfter>();
    runtime.Run();  // the manual clock jumps instead of sleeping
    EXPECT_EQ(runtime.FrameCount(), 10);
    // The first frame runs without a wait, so ten frames at 50 per second have nine gaps of 0.02
    // s, 0.18 s in all.
    EXPECT_NEAR(runtime.UnscaledTime(), 9 * 0.02, 1e-9);
}

TEST_F(FrameLoopTest, PauseAndFocusEventsFireOnChangesOnly) {
    std::vector<bool> pauses;
    std::vector<bool> focus;
    runtime.ApplicationPaused.Subscribe([&](bool p) { pauses.push_back(p); });
    runtime.ApplicationFocusChanged.Subscribe([&](bool f) { focus.push_back(f); });
    runtime.NotifyPause(true);
    runtime.NotifyPause(true);
    runtime.NotifyPause(false);
    // This first call already raises an event, so a new runtime counts as focused.
    runtime.NotifyFocus(false);
    runtime.NotifyFocus(true);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace scrivora::platform
