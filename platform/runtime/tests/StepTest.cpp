// Tests timed steps: the first segment inside Start, waits, stops and disabled components.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/AwaitCallback.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/RuntimeLog.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora::platform {
namespace {

// Adds nothing of its own; it serves as the owner whose state decides whether steps may start and
// go on.
class Runner : public Component {};

class StepTest : public ::testing::Test {
protected:
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    Runtime runtime{RuntimeConfig{}, clock};
    // Created after the runtime member, because Create without a runtime argument needs a current
    // one.
    SceneObject* object = SceneObject::Create("runner");
    Runner* runner = object->AddComponent<Runner>();
    std::vector<std::string> trace;

    void Frame(double seconds = 0.1) {
        clock->Advance(seconds);
        runtime.RunFrame();
    }
};

TEST_F(StepTest, FirstSegmentRunsInsideStartAndLaterSegmentsAfterWaits) {
    // A coroutine lambda reads its captures through the lambda object, not through copies in its
    // frame. The lambda must therefore outlive its steps, so the tests give it a name instead of
    // calling a temporary.
    auto step = [&]() -> TimedStep {
        trace.push_back("a");
        co_await NextFrame();
        trace.push_back("b@" + std::to_string(runtime.FrameCount()));
        co_await WaitFrames(2);
        trace.push_back("c@" + std::to_string(runtime.FrameCount()));
    };
    StepHandle handle = runner->StartStep(step());
    EXPECT_EQ(trace, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(handle.IsRunning());
    for (int i = 0; i < 4; ++i) Frame();
    // The first wait ends in frame 1, and waiting two frames from there ends in frame 3. The
    // fourth frame is a spare that shows nothing more happens.
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b@1", "c@3"}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(StepTest, GameTimeWaitsFreezeAtTimeScaleZeroWhileRealTimeWaitsGoOn) {
    bool gameDone = false;
    bool realDone = false;
    auto game = [&]() -> TimedStep {
        co_await WaitSeconds(1.0);
        gameDone = true;
    };
    auto real = [&]() -> TimedStep {
        co_await WaitRealSeconds(1.0);
        realDone = true;
    };
    runner->StartStep(game());
    runner->StartStep(real());
    runtime.SetTimeScale(0.0);
    // Twenty frames of 0.1 make about 2 real seconds, well past the wait of 1.0, while game time
    // stays at 0.
    for (int i = 0; i < 20; ++i) Frame(0.1);
    EXPECT_FALSE(gameDone);
    EXPECT_TRUE(realDone);
    EXPECT_DOUBLE_EQ(runtime.Time(), 0.0);
    runtime.SetTimeScale(1.0);
    // Nine frames bring game time to about 0.9. The last one adds 0.11 instead of 0.1, so the
    // total of 1.01 clears the limit despite rounding in the sums.
    for (int i = 0; i < 9; ++i) Frame(0.1);
    EXPECT_FALSE(gameDone);
    Frame(0.11);
    EXPECT_TRUE(gameDone);
}

TEST_F(StepTest, DisablingTheComponentStopsItsSteps) {
    int ticks = 0;
    auto step = [&]() -> TimedStep {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    };
    StepHandle a = runner->StartStep(step());
    StepHandle b = runner->StartStep(step());
    Frame();
    // Each of the two steps ticks once inside StartStep and once in the frame, which makes 4.
    EXPECT_EQ(ticks, 4);
    runner->SetEnabled(false);
    EXPECT_FALSE(a.IsRunning());
    EXPECT_FALSE(b.IsRunning());
    Frame();
    EXPECT_EQ(ticks, 4);
    // A disabled component cannot start steps.
    EXPECT_FALSE(runner->StartStep(step()).IsRunning());
    // Still 4, so the refused step did not even run its first segment.
    EXPECT_EQ(ticks, 4);
}

TEST_F(StepTest, NestedStepsRunInPlaceAndPassExceptionsUp) {
    auto inner = [&]() -> TimedStep {
        trace.push_back("inner");
        co_await NextFrame();
        throw std::runtime_error("boom");
    };
    auto outer = [&]() -> TimedStep {
        try {
            // Awaiting a step runs its first segment in place, so "inner" is recorded before any
            // frame. An exception that leaves the inner step comes out of this expression and can
            // be caught here.
            co_await inner();
        } catch (const std::runtime_error& e) {
            trace.push_back(std::string("caught ") + e.what());
        }
        co_await NextFrame();
        trace.push_back("outer end");
    };
    runner->StartStep(outer());
    EXPECT_EQ(trace, (std::vector<std::string>{"inner"}));
    Frame();
    Frame();
    // Frame 1 resumes the inner step, which throws, and the outer one catches it in that same
    // frame. Its own wait then ends in frame 2.
    EXPECT_EQ(trace, (std::vector<std::string>{"inner", "caught boom", "outer end"}));
}

TEST_F(StepTest, AnEscapingExceptionIsLoggedAndEndsOnlyThatStep) {
    std::vector<std::string> errors;
    auto previous = RuntimeLog::SetSink([&](RuntimeLogLevel level, std::string_view text) {
        if (level == RuntimeLogLevel::Error) errors.emplace_back(text);
    });
    int survivor = 0;
    auto failing = [&]() -> TimedStep {
        co_await NextFrame();
        throw std::runtime_error("broken step");
    };
    auto counting = [&]() -> TimedStep {
        for (;;) {
            ++survivor;
            co_await NextFrame();
        }
    };
    StepHandle bad = runner->StartStep(failing());
    runner->StartStep(counting());
    // The failing step throws in the first frame. The second frame shows that it is not resumed
    // again and that no further error is logged.
    Frame();
    Frame();
    RuntimeLog::SetSink(previous);
    EXPECT_FALSE(bad.IsRunning());
    // One count inside StartStep and one in each of the two frames.
    EXPECT_EQ(survivor, 3);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("broken step"), std::string::npos);
}

TEST_F(StepTest, StopByHandleAndWaitForAnotherStep) {
    auto forever = [&]() -> TimedStep {
        for (;;) co_await NextFrame();
    };
    StepHandle worker = runner->StartStep(forever());
    auto waiter = [&]() -> TimedStep {
        co_await worker;
        trace.push_back("worker ended @" + std::to_string(runtime.FrameCount()));
    };
    runner->StartStep(waiter());
    Frame();
    Frame();
    EXPECT_TRUE(trace.empty());
    // Stopping the worker does not resume the waiter on the spot. The waiter notices in the next
    // frame, number 3.
    worker.Stop();
    EXPECT_FALSE(worker.IsRunning());
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"worker ended @3"}));
}

TEST_F(StepTest, EndOfFrameAndPredicates) {
    bool flag = false;
    auto step = [&]() -> TimedStep {
        co_await EndOfFrame();
        trace.push_back("end@" + std::to_string(runtime.FrameCount()));
        co_await EndOfFrame();  // awaited at the end of a frame: the next frame's end
        trace.push_back("end@" + std::to_string(runtime.FrameCount()));
        // The flag is still false in frame 3 and is set before frame 4, so the wait ends there.
        // The next predicate is already true, so "no wait" follows in the same frame.
        co_await WaitUntil([&] { return flag; });
        trace.push_back("flag@" + std::to_string(runtime.FrameCount()));
        co_await WaitUntil([] { return true; });  // already true: no wait
        trace.push_back("no wait");
    };
    runner->StartStep(step());
    Frame();
    Frame();
    Frame();
    flag = true;
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"end@1", "end@2", "flag@4", "no wait"}));
}

TEST_F(StepTest, StepStoppingItselfEndsAtItsNextWait) {
    // Declared ahead of the lambda that captures it, and assigned once StartStep returns. The step
    // must therefore pass its first wait before it uses the handle, which is still empty during
    // the first segment.
    StepHandle self;
    auto step = [&]() -> TimedStep {
        co_await NextFrame();
        // A step that stops itself is not cut off here; it runs on to its next co_await and is not
        // resumed after that.
        self.Stop();
        trace.push_back("after stop");
        co_await NextFrame();
        trace.push_back("never");
    };
    self = runner->StartStep(step());
    Frame();
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"after stop"}));
}

TEST_F(StepTest, CallbackWaitResumesWithTheValueOrIsDroppedWithItsStep) {
    StepResumer<int> pending;
    bool dropped = false;
    auto step = [&]() -> TimedStep {
        // The start function stores a copy of the resumer, so code outside the step can complete
        // the wait later.
        int value = co_await AwaitCallback<int>([&](StepResumer<int> r) { pending = r; });
        trace.push_back("got " + std::to_string(value));
        value = co_await AwaitCallback<int>([&](StepResumer<int> r) {
            // Runs when the wait is abandoned, which here happens when the component is disabled.
            r.OnDropped([&] { dropped = true; });
            pending = r;
        });
        trace.push_back("never");
    };
    runner->StartStep(step());
    EXPECT_TRUE(pending.IsPending());
    // Posting only queues the callback; the step goes on when the next frame works through the
    // queue.
    runtime.Queue().Post([&] { pending.Resume(7); });
    EXPECT_TRUE(trace.empty());
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"got 7"}));
    // The step has moved on to its second wait, so pending now holds that wait's resumer.
    EXPECT_TRUE(pending.IsPending());
    runner->SetEnabled(false);
    EXPECT_TRUE(dropped);
    EXPECT_FALSE(pending.IsPending());
    // Resuming a dropped wait reports false and does not run the step, so the value 8 goes
    // nowhere.
    EXPECT_FALSE(pending.Resume(8));
    EXPECT_EQ(trace, (std::vector<std::string>{"got 7"}));
}

TEST_F(StepTest, CallbackCompletedInsideTheStartFunctionDoesNotSuspend) {
    bool pendingAfterResume = true;
    bool secondResume = true;
    auto step = [&]() -> TimedStep {
        co_await AwaitCallback<>([&](StepResumer<> r) {
            // Resumes before the step has suspended. The wait then completes without suspending,
            // and the step ends inside StartStep with no frame run.
            r.Resume();
            pendingAfterResume = r.IsPending();
            secondResume = r.Resume();
        });
        trace.push_back("went on");
    };
    StepHandle handle = runner->StartStep(step());
    EXPECT_EQ(trace, (std::vector<std::string>{"went on"}));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_FALSE(pendingAfterResume);
    // A resumer works once: after the first Resume it is no longer pending, and a second call
    // returns false.
    EXPECT_FALSE(secondResume);
}

TEST_F(StepTest, DestroyingTheObjectStopsItsSteps) {
    auto forever = [&]() -> TimedStep {
        for (;;) co_await WaitSeconds(0.05);
    };
    StepHandle handle = runner->StartStep(forever());
    SceneObject::Destroy(object);
    EXPECT_TRUE(handle.IsRunning());  // deferred to the end of the frame
    Frame();
    EXPECT_FALSE(handle.IsRunning());
    // The step is removed from the runtime's count as well, not merely reported as stopped through
    // its handle.
    EXPECT_EQ(runtime.Steps().RunningCount(), 0u);
}

TEST_F(StepTest, RunToCompletionFinishesInPlaceAndIsBoundedInTime) {
    StepResumer<int> pending;
    auto step = [&]() -> TimedStep {
        co_await NextFrame();
        co_await WaitSeconds(30.0);
        const int v = co_await AwaitCallback<int>([&](StepResumer<int> r) {
            pending = r;
            // No frame runs in this test, so the queue must be worked through by
            // RunStepToCompletion itself; otherwise this wait would not end.
            runtime.Queue().Post([r] { r.Resume(5); });
        });
        trace.push_back("done " + std::to_string(v));
    };
    // The step waits 30 game seconds yet finishes under a limit of 5.0, so such waits are not used
    // up against the limit.
    EXPECT_TRUE(runtime.RunStepToCompletion(step(), 5.0));
    EXPECT_EQ(trace, (std::vector<std::string>{"done 5"}));
    // The frame wait was satisfied without running a frame, so the frame counter has not moved.
    EXPECT_EQ(runtime.FrameCount(), 0);

    auto stuck = [&]() -> TimedStep {
        co_await WaitUntil([] { return false; });
        trace.push_back("never");
    };
    const double before = clock->NowSeconds();
    EXPECT_FALSE(runtime.RunStepToCompletion(stuck(), 2.0));
    // Nothing else advances the manual clock here, so the bounded run moves it by itself and gives
    // up after 2.0 seconds.
    EXPECT_NEAR(clock->NowSeconds() - before, 2.0, 1e-9);
    // A step that ran out of time is removed rather than left to go on in later frames.
    EXPECT_EQ(runtime.Steps().RunningCount(), 0u);
}

}  // namespace
}  // namespace scrivora::platform
