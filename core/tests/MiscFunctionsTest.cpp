// Tests the timed-step factories on the stepped runtime: frame counts, game and real time, and
// empty actions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/MiscFunctions.h"
#include "platform/codec/ProtoFields.h"
#include "testsupport/core/LogCapture.h"
#include "testsupport/platform/SteppedRuntime.h"

namespace scrivora {
namespace {

using platform::StepHandle;

// Drives the timed-step factories frame by frame and compares how often, and in which frame, their
// actions ran. A factory only builds a step; handing it to the runner's StartStep starts it, and
// Frame or Frames then moves the runtime on. A frame lasts 0.1 s here, so 35 frames make 3.5 s.
// The actions raise a counter held by the fixture, which gtest builds anew for each test. The
// plain tests at the end need no runtime: they cover the number mappings, file names and protobuf
// helpers.
class MiscFunctionsTest : public ::testing::Test, protected testsupport::SteppedRuntime {
protected:
    int calls = 0;
    // Captures this, so copies of the action held by different steps all raise the same counter.
    MiscFunctions::Action count = [this] { ++calls; };
};

TEST_F(MiscFunctionsTest, WaitNFramesCountsEndsOfFrameFromTheStartingFrame) {
    // 0 and negative counts run inside the start call.
    runner->StartStep(MiscFunctions::WaitNFramesThenDo(0, count));
    runner->StartStep(MiscFunctions::WaitNFramesThenDo(-3, count));
    // One run from each start call, although no frame has been stepped yet.
    EXPECT_EQ(calls, 2);

    std::vector<std::int64_t> ranAt;
    // The steps have to start during an update: frame 1 is then in progress and its end still lies
    // ahead. A count of 1 therefore means the end of frame 1, the same moment as
    // WaitEndOfFrameThenDo, and a count of 2 the end of frame 2.
    runner->duringNextUpdate = [&] {
        runner->StartStep(MiscFunctions::WaitNFramesThenDo(1, [&] { ranAt.push_back(runtime.FrameCount()); }));
        runner->StartStep(MiscFunctions::WaitEndOfFrameThenDo([&] { ranAt.push_back(runtime.FrameCount()); }));
        runner->StartStep(MiscFunctions::WaitNFramesThenDo(2, [&] { ranAt.push_back(runtime.FrameCount()); }));
        // Unlike a count of 0, a count of 1 never runs inside the start call.
        EXPECT_TRUE(ranAt.empty());
    };
    Frame();
    EXPECT_EQ(ranAt, (std::vector<std::int64_t>{1, 1}));  // both at the end of frame 1
    Frame();
    EXPECT_EQ(ranAt, (std::vector<std::int64_t>{1, 1, 2}));
}

TEST_F(MiscFunctionsTest, WaitThenDoFollowsGameOrRealTime) {
    // Game time is stopped before either step starts. The second step passes true as its last
    // argument, which makes it count real time.
    runtime.SetTimeScale(0.0);
    runner->StartStep(MiscFunctions::WaitThenDo(2.0f, count));
    int realCalls = 0;
    runner->StartStep(MiscFunctions::WaitThenDo(
        2.0f, [&] { ++realCalls; }, true));
    // 19 frames are 1.9 s, just short of the 2 s wait, and two more make 2.1 s. Checking one frame
    // to either side keeps the test independent of float rounding at exactly 2 s.
    Frames(19);
    EXPECT_EQ(realCalls, 0);
    Frames(2);
    EXPECT_EQ(realCalls, 1);
    Frames(50);
    EXPECT_EQ(calls, 0);  // game time stands still at scale 0
    runtime.SetTimeScale(1.0);
    // The 71 frames at scale 0 used up none of the game-time wait, so it still needs its full 2 s;
    // 21 frames give 2.1 s.
    Frames(21);
    EXPECT_EQ(calls, 1);
}

TEST_F(MiscFunctionsTest, EmptyActionsFinishInsideTheStartCall) {
    std::vector<platform::TimedStep> steps;
    steps.push_back(MiscFunctions::WaitThenDo(5, {}));
    steps.push_back(MiscFunctions::WaitEndOfFrameThenDo({}));
    steps.push_back(MiscFunctions::WaitNFramesThenDo(4, {}));
    // This condition never turns true, so the step could not finish if it waited for it. A
    // finished handle shows that the empty action is noticed before any waiting.
    steps.push_back(MiscFunctions::WaitUntilThenDo([] { return false; }, {}));
    for (auto& step : steps) {
        StepHandle h = runner->StartStep(std::move(step));
        EXPECT_FALSE(h.IsRunning());
    }
}

TEST_F(MiscFunctionsTest, WaitUntilRunsInTheFrameTheConditionTurnsTrue) {
    bool ready = false;
    runner->StartStep(MiscFunctions::WaitUntilThenDo([&] { return ready; }, count));
    Frames(3);
    EXPECT_EQ(calls, 0);
    // The condition captured the flag by reference, so its next check, in the coming frame, sees
    // the change.
    ready = true;
    Frame();
    EXPECT_EQ(calls, 1);
}

TEST_F(MiscFunctionsTest, RepeatUntilChecksBeforeAndAfterEachRun) {
    // Already true: never runs.
    runner->StartStep(MiscFunctions::RepeatUntil(count, [] { return true; }));
    EXPECT_EQ(calls, 0);
    // Turns true inside the action: exactly one run, no pause.
    bool done = false;
    // The check before the run sees false and the one after it sees true. The step therefore ends
    // without its one-second pause and has finished by the time StartStep returns.
    StepHandle once = runner->StartStep(MiscFunctions::RepeatUntil(
        [&] {
            ++calls;
            done = true;
        },
        [&] { return done; }));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(once.IsRunning());
    // No condition: every second of real time until stopped, also at time scale 0.
    calls = 0;
    runtime.SetTimeScale(0.0);
    StepHandle forever = runner->StartStep(MiscFunctions::RepeatUntil(count, {}));
    EXPECT_EQ(calls, 1);
    // One run in the start call, then one each after about 1, 2 and 3 s, makes 4. The half second
    // on top keeps the check away from the moment of a run.
    Frames(35);  // 3.5 s
    EXPECT_EQ(calls, 4);
    forever.Stop();
    Frames(20);
    EXPECT_EQ(calls, 4);
}

TEST_F(MiscFunctionsTest, DeactivatingTheRunnerDropsThePendingAction) {
    runner->StartStep(MiscFunctions::WaitThenDo(0.5f, count));
    Frame();
    // Only 0.1 s of the 0.5 s wait has passed, so the action is still pending. Activating the
    // object again does not bring the step back: 20 more frames would be ample for it.
    object->SetActive(false);
    object->SetActive(true);
    Frames(20);
    EXPECT_EQ(calls, 0);
}

TEST_F(MiscFunctionsTest, StopTimedStepIfPresentClearsOnlyWithALiveRunner) {
    StepHandle h = runner->StartStep(MiscFunctions::WaitThenDo(1, count));
    MiscFunctions::StopTimedStepIfPresent(runner, h);
    // An empty record shows that the variable itself was cleared, which goes further than the step
    // having stopped.
    EXPECT_FALSE(h.Record().lock());
    Frames(20);
    EXPECT_EQ(calls, 0);

    StepHandle empty;
    MiscFunctions::StopTimedStepIfPresent(runner, empty);  // only clears
    EXPECT_FALSE(empty.Record().lock());

    auto* other = platform::SceneObject::Create("other");
    auto* otherRunner = other->AddComponent<testsupport::RunnerComponent>();
    // This step runs on the fixture's runner, so destroying the other object does not end it.
    StepHandle kept = runner->StartStep(MiscFunctions::WaitThenDo(1, count));
    // Taken while the component still exists: after DestroyImmediate the raw pointer must not be
    // used, while the handle can tell that its target is gone.
    platform::Handle<platform::Component> gone(otherRunner);
    platform::SceneObject::DestroyImmediate(other);
    MiscFunctions::StopTimedStepIfPresent(gone, kept);
    EXPECT_TRUE(kept.IsRunning());  // a destroyed runner leaves the variable as it is
    ComponentExt::SafeStopTimedStep(runner, kept);
    EXPECT_FALSE(kept.IsRunning());
    ComponentExt::SafeStopTimedStep(runner, StepHandle{});
}

// Appends a word per enable or disable callback to the caller's vector, so that tests can compare
// the order as well as the number of callbacks.
struct CountingComponent : platform::Component {
    explicit CountingComponent(std::vector<std::string>* t) : trace(t) {}
    std::vector<std::string>* trace;
    void OnEnabled() override { trace->push_back("enable"); }
    void OnDisabled() override { trace->push_back("disable"); }
};

TEST_F(MiscFunctionsTest, FlipFlopRunsDisableThenEnableHandlers) {
    std::vector<std::string> trace;
    auto* c = object->AddComponent<CountingComponent>(&trace);
    // Drops whatever was recorded while the component was being added, leaving only the callbacks
    // caused by FlipFlop.
    trace.clear();
    MiscFunctions::FlipFlop(static_cast<platform::Component*>(c));
    EXPECT_EQ(trace, (std::vector<std::string>{"disable", "enable"}));
    trace.clear();
    MiscFunctions::FlipFlop(object);
    EXPECT_EQ(trace, (std::vector<std::string>{"disable", "enable"}));
    // The cast gives the null pointer a type, which selects the scene object version; a null
    // object is ignored. The next call passes a component and switches off the object it sits on.
    MiscFunctions::SetActiveIfPresent(static_cast<platform::SceneObject*>(nullptr), false);
    MiscFunctions::SetActiveIfPresent(c, false);
    EXPECT_FALSE(object->ActiveSelf());
}

TEST(MiscFunctionsPlainTest, LinearMappingsAndFileNames) {
    // The arguments are value, maximum, minimum: (5 - 0) / (10 - 0) = 0.5, and DeNormalize
    // reverses it.
    EXPECT_FLOAT_EQ(MiscFunctions::Normalize(5, 10, 0), 0.5f);
    EXPECT_FLOAT_EQ(MiscFunctions::DeNormalize(0.5f, 10, 0), 5.0f);
    // Values outside the range are not clamped: (2 - 4) / (6 - 4) = -1.
    EXPECT_FLOAT_EQ(MiscFunctions::Normalize(2, 6, 4), -1.0f);
    // Equal bounds divide by zero, and the non-finite result goes back to the caller, who has to
    // keep the bounds apart.
    EXPECT_FALSE(std::isfinite(MiscFunctions::Normalize(1, 3, 3)));
    EXPECT_EQ(MiscFunctions::GetSupportedFilename("my drawing/v2.png"), "my drawingv2.png");
    // The explicit length is needed, since a string built from the bare literal would end at the
    // NUL and hold only "a".
    EXPECT_EQ(MiscFunctions::GetSupportedFilename(std::string("a\0b", 3)), "ab");
    EXPECT_EQ(MiscFunctions::GetSupportedFilename(""), "");
}

struct SmallRecord {
    std::int32_t number = 0;
    std::string text;
    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "number", &SmallRecord::number), Field(2, "text", &SmallRecord::text));
    }
};

TEST(MiscFunctionsPlainTest, ProtobufRoundTripAndEmptyAndDamagedInput) {
    testsupport::ScopedLogCapture log;
    SmallRecord in;
    in.number = -1;
    in.text = "hi";
    const auto bytes = MiscFunctions::GetProtobuf(in);
    // Protobuf widens a negative int32 to 64 bits, so -1 takes ten varint bytes after its tag. The
    // string follows as tag, length 2 and characters.
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x12,
                                                0x02, 'h', 'i'}));
    SmallRecord out;
    ASSERT_TRUE(MiscFunctions::Deserialize(bytes, out));
    EXPECT_EQ(out.number, -1);
    EXPECT_EQ(out.text, "hi");

    // All-default records encode to zero bytes, and zero bytes read back as one.
    EXPECT_TRUE(MiscFunctions::GetProtobuf(SmallRecord{}).empty());
    SmallRecord fromEmpty;
    // A value other than the default, so that reading 0 afterwards proves the target was reset and
    // not just left alone.
    fromEmpty.number = 7;
    EXPECT_TRUE(MiscFunctions::Deserialize({}, fromEmpty));
    EXPECT_EQ(fromEmpty.number, 0);
    EXPECT_TRUE(log.recorder->lines.empty());

    // The string field announces 5 bytes but only one follows.
    const std::vector<std::uint8_t> truncated{0x12, 0x05, 'h'};
    SmallRecord bad;
    bad.number = 9;
    EXPECT_FALSE(MiscFunctions::Deserialize(truncated, bad));
    // A failed read resets the target too: the earlier 9 is gone, so callers cannot count on
    // keeping old values.
    EXPECT_EQ(bad.number, 0);
    ASSERT_EQ(log.recorder->lines.size(), 1u);
    // Finding the text at position 0 is a starts-with test; the detail after the prefix is left
    // open.
    EXPECT_EQ(log.recorder->lines[0].rfind("Deserialization error: ", 0), 0u);
}

}  // namespace
}  // namespace scrivora
